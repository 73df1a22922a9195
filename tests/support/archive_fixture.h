#pragma once
// Archive specs in one call, with the writer's defaults for the rest.

#include <string>
#include <utility>
#include <vector>

#include "tools/archive_writer.h"

namespace lobeset::testing {

inline tools::ArchiveContents Archive(std::vector<tools::ArchivePoint> points, std::string description,
                                  tools::CountForm countForm = tools::CountForm::Shortest,
                                  tools::TextEncoding encoding = tools::TextEncoding::Narrow,
                                  tools::LengthForm lengthForm = tools::LengthForm::Shortest) {
  tools::ArchiveContents archiveSpec;
  archiveSpec.points = std::move(points);
  archiveSpec.description = std::move(description);
  archiveSpec.countForm = countForm;
  archiveSpec.encoding = encoding;
  archiveSpec.lengthForm = lengthForm;
  return archiveSpec;
}

}  // namespace lobeset::testing
