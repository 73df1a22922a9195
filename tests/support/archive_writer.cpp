#include "archive_writer.h"

#include <cmath>
#include <cstring>
#include <fstream>

#include "base/platform.h"

namespace lobeset::tools {
namespace {

void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put64(std::vector<std::uint8_t>& out, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void PutAt32(Payload& p, std::size_t offset, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[offset + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
void PutAtDouble(Payload& p, std::size_t offset, double d) {
  std::uint64_t v;
  std::memcpy(&v, &d, sizeof v);
  for (int i = 0; i < 8; ++i) p[offset + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// UTF-8 to UTF-16 code units; an invalid byte becomes U+FFFD.
std::vector<std::uint16_t> ToUtf16(const std::string& text) {
  std::vector<std::uint16_t> units;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    std::uint32_t cp = 0xFFFD;
    std::size_t len = 1;
    if (c < 0x80) {
      cp = c;
    } else if ((c >> 5) == 6 && i + 1 < text.size()) {
      cp = (c & 0x1Fu) << 6 | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
      len = 2;
    } else if ((c >> 4) == 14 && i + 2 < text.size()) {
      cp = (c & 0x0Fu) << 12 | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu) << 6 |
           (static_cast<unsigned char>(text[i + 2]) & 0x3Fu);
      len = 3;
    } else if ((c >> 3) == 30 && i + 3 < text.size()) {
      cp = (c & 0x07u) << 18 | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu) << 12 |
           (static_cast<unsigned char>(text[i + 2]) & 0x3Fu) << 6 | (static_cast<unsigned char>(text[i + 3]) & 0x3Fu);
      len = 4;
    }
    i += len;
    if (cp >= 0x10000) {
      cp -= 0x10000;
      units.push_back(static_cast<std::uint16_t>(0xD800 + (cp >> 10)));
      units.push_back(static_cast<std::uint16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      units.push_back(static_cast<std::uint16_t>(cp));
    }
  }
  return units;
}

void AppendLength(std::vector<std::uint8_t>& out, std::uint64_t length, LengthForm form) {
  if (form == LengthForm::Shortest) {
    if (length < 0xFF)
      form = LengthForm::Shortest;
    else if (length < 0xFFFE)  // 0xFFFE would read as the UTF-16 marker
      form = LengthForm::Bits16;
    else if (length < 0xFFFFFFFF)
      form = LengthForm::Bits32;
    else
      form = LengthForm::Bits64;
  }
  switch (form) {
    case LengthForm::Shortest:
      out.push_back(static_cast<std::uint8_t>(length));
      return;
    case LengthForm::Bits16:
      out.push_back(0xFF);
      Put16(out, static_cast<std::uint16_t>(length));
      return;
    case LengthForm::Bits32:
      out.push_back(0xFF);
      Put16(out, 0xFFFF);
      Put32(out, static_cast<std::uint32_t>(length));
      return;
    case LengthForm::Bits64:
      out.push_back(0xFF);
      Put16(out, 0xFFFF);
      Put32(out, 0xFFFFFFFF);
      Put64(out, length);
      return;
  }
}

}  // namespace

void AppendCount(std::vector<std::uint8_t>& out, std::uint32_t count, CountForm form) {
  if (form == CountForm::Shortest && count < 0xFFFF) {
    Put16(out, static_cast<std::uint16_t>(count));
  } else {
    Put16(out, 0xFFFF);
    Put32(out, count);
  }
}

void AppendString(std::vector<std::uint8_t>& out, const std::string& text, TextEncoding encoding, LengthForm form) {
  if (encoding == TextEncoding::Narrow) {
    AppendLength(out, text.size(), form);
    out.insert(out.end(), text.begin(), text.end());
    return;
  }
  const auto units = ToUtf16(text);
  out.push_back(0xFF);
  Put16(out, 0xFFFE);
  AppendLength(out, units.size(), form);
  for (auto u : units) Put16(out, u);
}

std::vector<std::uint8_t> EncodeArchive(const ArchiveContents& contents) {
  std::vector<std::uint8_t> out;
  out.reserve(6 + contents.points.size() * 56 + contents.description.size() * 2 + 16 + contents.trailing.size());
  AppendCount(out, static_cast<std::uint32_t>(contents.points.size()), contents.countForm);
  for (const auto& p : contents.points) {
    Put32(out, p.reserved);
    Put32(out, p.frequency);
    out.insert(out.end(), p.payload.begin(), p.payload.end());
  }
  AppendString(out, contents.description, contents.encoding, contents.lengthForm);
  out.insert(out.end(), contents.trailing.begin(), contents.trailing.end());
  return out;
}

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream file(platform::PathFromUtf8(path), std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  file.close();
  return static_cast<bool>(file);
}

Payload DirectImpedancePayload(double r, double x) {
  Payload p{};
  PutAtDouble(p, 0, r);
  PutAtDouble(p, 8, x);
  return p;
}

Payload GainPhasePayload(const GainPhaseSet& a, const GainPhaseSet& b) {
  Payload p{};
  std::size_t offset = 0;
  for (const auto* set : {&a, &b}) {
    for (std::int32_t v : {set->mag1, set->scale1, set->phase1, set->mag2, set->scale2, set->phase2}) {
      PutAt32(p, offset, static_cast<std::uint32_t>(v));
      offset += 4;
    }
  }
  return p;
}

Payload PowerPayload(std::int32_t reading1, std::int32_t reading2, std::int32_t reading3, std::int32_t scaleCount) {
  Payload p{};
  PutAt32(p, 0, static_cast<std::uint32_t>(reading1));
  PutAt32(p, 4, static_cast<std::uint32_t>(reading2));
  PutAt32(p, 8, static_cast<std::uint32_t>(reading3));
  PutAt32(p, 12, static_cast<std::uint32_t>(scaleCount));
  return p;
}

std::string DescriptionNaming(InstrumentKind kind, const std::string& rest) {
  return "Instrument: " + std::string(DisplayName(kind)) + ";" + (rest.empty() ? "" : " " + rest);
}

std::vector<ArchivePoint> SyntheticSweep(InstrumentKind kind, std::uint32_t count, std::uint32_t startHz,
                                         std::uint32_t stopHz, int resonances) {
  std::vector<ArchivePoint> points(count);
  const double span = static_cast<double>(stopHz) - static_cast<double>(startHz);
  const double centre = static_cast<double>(startHz) + span / 2;
  for (std::uint32_t i = 0; i < count; ++i) {
    const double t = count > 1 ? static_cast<double>(i) / (count - 1) : 0.5;
    const double f = static_cast<double>(startHz) + span * t;
    ArchivePoint& p = points[i];
    p.frequency = static_cast<std::uint32_t>(std::llround(f));
    p.reserved = 0x5EED0000u + i;  // the analyzer software leaves arbitrary values here
    // A series RLC antenna with radiation resistance 45 ohms resonant at the
    // centre frequency and a Q of about 12.
    const double detune = f / centre - centre / f;
    const double r = 45.0;
    const double u = span > 0 ? (f - static_cast<double>(startHz)) / span : 0.5;  // 0 to 1 across the span
    // Two resonances: zeros at u = 1/3 and 2/3, 540 ohms at the ends. None: a
    // parabola 30 ohms above zero in the middle, where the SWR dips to 1.9.
    const double x = resonances == 1   ? 45.0 * 12.0 * detune
                     : resonances == 2 ? 540.0 * 4.5 * (u - 1.0 / 3) * (u - 2.0 / 3)
                                       : 30.0 + 540.0 * 4 * (u - 0.5) * (u - 0.5);
    switch (FamilyOf(kind)) {
      case FormulaFamily::DirectImpedance:
        p.payload = DirectImpedancePayload(r, x);
        break;
      case FormulaFamily::GainPhase: {
        const auto phase = static_cast<std::int32_t>(300 + 300 * t);
        const GainPhaseSet a{510 + static_cast<std::int32_t>(20 * t), 1023, phase + 60, 500, 1023, phase};
        const GainPhaseSet b{511, 1023, 1000, 501, 1023, 934};
        p.payload = GainPhasePayload(a, b);
        break;
      }
      case FormulaFamily::PowerDetector: {
        const auto dip = static_cast<std::int32_t>(2000 * std::fabs(t - 0.5));
        if (kind == 1)
          p.payload = PowerPayload(700, 640 + dip / 40, 720, 1024);
        else
          p.payload = PowerPayload(40000, 37000 + dip, 41000);
        break;
      }
    }
  }
  return points;
}

}  // namespace lobeset::tools
