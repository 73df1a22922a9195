#pragma once
// Reading a Touchstone v1 file back: the S11 of a one-port (.s1p) or of a
// two-port (.s2p, its first pair of each row) file, whatever tool wrote it.
//
// The reader takes what the format allows: "!" comments anywhere, blank
// lines, any whitespace between numbers, the option line
//   # <Hz|kHz|MHz|GHz> <S|Y|Z> <RI|MA|DB> R <ohms>
// in any case and order, with each missing field at its default
// (# GHz S MA R 50); lines after the first option line that start with "#"
// are ignored, as readers of the format always have. Z and Y values are
// normalised to the reference R and turned into S11 against it. In a
// two-port file the rows hold nine numbers; the noise parameters that may
// follow start with a frequency not above the previous row's, and end the
// network data.
//
// A file is read whole: files over kMaxTouchstoneFileBytes are refused
// before anything is allocated, and a sweep never has more points than the
// file has lines.

#include <complex>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/byte_source.h"
#include "base/result.h"

namespace lobeset {

enum class TouchstonePorts { One, Two };

struct TouchstoneSweep {
  std::vector<double> frequenciesHz;      // in file order
  std::vector<std::complex<double>> s11;  // one per frequency, against referenceOhms
  double referenceOhms = 50;              // the file's R
};

inline constexpr std::uint64_t kMaxTouchstoneFileBytes = 256ull << 20;

// The sweep in `text`, the whole content of a file with `ports` ports.
// A line the reader refuses fails with ErrorCode::BadText, naming the line.
[[nodiscard]] Result<TouchstoneSweep> ReadTouchstoneText(std::string_view text, TouchstonePorts ports);

// The same from `source`; refused when it is larger than kMaxTouchstoneFileBytes.
[[nodiscard]] Result<TouchstoneSweep> ReadTouchstone(const ByteSource& source, TouchstonePorts ports);

// The file at `path`: a name ending in ".s2p" (any case) is read as a
// two-port file, anything else as a one-port file.
[[nodiscard]] Result<TouchstoneSweep> ReadTouchstoneFile(const std::string& path);

// The ports a file of that name has, by its extension.
TouchstonePorts PortsOfFileName(std::string_view path);

// Whether a file of that name is read as a Touchstone file rather than as an
// archive: its name ends in ".s1p" or ".s2p" (any case).
bool IsTouchstoneFileName(std::string_view path);

// `s11` measured against `fromOhms`, seen against `toOhms`: the same load,
// another reference. An open circuit (S11 = 1) stays one.
std::complex<double> S11AgainstReference(std::complex<double> s11, double fromOhms, double toOhms);

}  // namespace lobeset
