#pragma once
// The layouts a sweep can be written in. The default is the Touchstone file
// every earlier release wrote (MHz, S11 as real and imaginary parts, four
// decimals); every other choice is asked for.

#include <optional>
#include <string_view>

#include "line/feed_line.h"

namespace lobeset {

enum class FileKind { Touchstone, Csv };
enum class TouchstoneData { RealImaginary, MagnitudeAngle, DecibelAngle };  // RI, MA, DB
enum class NetworkParameter { S, Z };
enum class FrequencyUnit { Hz, KHz, MHz, GHz };

struct OutputFormat {
  FileKind file = FileKind::Touchstone;
  TouchstoneData data = TouchstoneData::RealImaginary;
  NetworkParameter parameter = NetworkParameter::S;
  FrequencyUnit unit = FrequencyUnit::MHz;
  // Comment lines after the header: description, source, analyzer,
  // calibration values, converter version (Touchstone only).
  bool metadata = false;
  // A feed line taken out of every point's impedance, or put in, at the
  // point's frequency, before anything is computed from it.
  std::optional<FeedLineChange> feedLine;

  bool operator==(const OutputFormat&) const = default;
  // The data lines are the default file's: RI, S, MHz, fixed decimals, the
  // impedances as measured.
  [[nodiscard]] bool HasDefaultDataLines() const {
    return file == FileKind::Touchstone && data == TouchstoneData::RealImaginary && parameter == NetworkParameter::S &&
           unit == FrequencyUnit::MHz && !feedLine;
  }
};

// ".s1p" or ".csv".
std::string_view FileExtension(FileKind file);

// The names used on the command line and in the settings: "touchstone",
// "csv"; "ri", "ma", "db"; "s", "z"; "hz", "khz", "mhz", "ghz". Parsing
// ignores case; an unknown name gives nothing.
std::string_view NameOf(FileKind value);
std::string_view NameOf(TouchstoneData value);
std::string_view NameOf(NetworkParameter value);
std::string_view NameOf(FrequencyUnit value);
std::optional<FileKind> FileKindNamed(std::string_view name);
std::optional<TouchstoneData> TouchstoneDataNamed(std::string_view name);
std::optional<NetworkParameter> NetworkParameterNamed(std::string_view name);
std::optional<FrequencyUnit> FrequencyUnitNamed(std::string_view name);

}  // namespace lobeset
