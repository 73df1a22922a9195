#pragma once
// The preview of points made up by a test, computed as the program computes
// one: from an archive that holds them, read from memory.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "base/byte_source.h"
#include "preview/sweep_preview.h"
#include "tests/support/archive_writer.h"

namespace lobeset::testing {

// An absent description stands for a zero-length archive, which holds no
// points either.
inline SweepPreview PreviewOfArchive(std::span<const CLobeSet> points, const std::optional<std::string>& description,
                                     InstrumentKind kindIfUnnamed, const CalibrationValues& values) {
  std::vector<std::uint8_t> bytes;
  if (description) {
    tools::ArchiveContents contents;
    for (const CLobeSet& point : points) contents.points.push_back({point.m_frequency, point.m_payload});
    contents.description = *description;
    bytes = tools::EncodeArchive(contents);
  } else if (!points.empty()) {
    ADD_FAILURE() << "an archive with points has a description";
  }
  Result<SweepPreview> preview = LoadSweepPreview(MemoryByteSource(bytes), kindIfUnnamed, values);
  if (!preview.ok()) {
    ADD_FAILURE() << Message(preview.status());
    return {};
  }
  return std::move(preview).value();
}

}  // namespace lobeset::testing
