#pragma once
// Writes sweep archives, for fixtures, samples, benchmarks and fuzz seeds.
// Every archive in this project is made with it.

#include <cstdint>
#include <string>
#include <vector>

#include "impedance/instrument_kind.h"
#include "impedance/point_record.h"

namespace lobeset::tools {

struct ArchivePoint {
  std::uint32_t frequency = 0;
  Payload payload{};
  std::uint32_t reserved = 0;  // written as is; readers ignore it
};

enum class CountForm { Shortest, Long };  // Long: 0xFFFF, then a 32-bit count
enum class TextEncoding { Narrow, Utf16 };
// Which length prefix the description gets: the shortest that holds it, or
// a wider one (readers accept every form).
enum class LengthForm { Shortest, Bits16, Bits32, Bits64 };

struct ArchiveContents {
  std::vector<ArchivePoint> points;
  std::string description;  // narrow bytes; for Utf16 read as UTF-8 and encoded
  CountForm countForm = CountForm::Shortest;
  TextEncoding encoding = TextEncoding::Narrow;
  LengthForm lengthForm = LengthForm::Shortest;
  std::vector<std::uint8_t> trailing{};  // bytes after the description
};

std::vector<std::uint8_t> EncodeArchive(const ArchiveContents& contents);

// Just the count prefix, or just a string with its length prefix.
void AppendCount(std::vector<std::uint8_t>& out, std::uint32_t count, CountForm form);
void AppendString(std::vector<std::uint8_t>& out, const std::string& text, TextEncoding encoding, LengthForm form);

// Writes bytes to a file; false when it cannot be written completely.
bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

// Payloads of the three families.
Payload DirectImpedancePayload(double r, double x);
struct GainPhaseSet {
  std::int32_t mag1, scale1, phase1, mag2, scale2, phase2;
};
Payload GainPhasePayload(const GainPhaseSet& a, const GainPhaseSet& b);
Payload PowerPayload(std::int32_t reading1, std::int32_t reading2, std::int32_t reading3, std::int32_t scaleCount = 0);

// "Instrument: <display name>; <rest>", as the analyzer software writes it.
std::string DescriptionNaming(InstrumentKind kind, const std::string& rest = "Date: 2020-05-27");

// A plausible sweep for `kind`: `count` points from startHz to stopHz of an
// antenna resonant near the middle (direct-impedance kinds), or detector
// counts that vary smoothly (the other families). For direct-impedance
// kinds, `resonances` may ask for 0 (the reactance stays above zero, the
// SWR still dips in the middle) or 2 (the reactance crosses zero at a third
// and at two thirds of the span) instead.
std::vector<ArchivePoint> SyntheticSweep(InstrumentKind kind, std::uint32_t count, std::uint32_t startHz,
                                         std::uint32_t stopHz, int resonances = 1);

}  // namespace lobeset::tools
