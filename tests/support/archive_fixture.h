#pragma once
// Archive specs in one call, with the writer's defaults for the rest.

#include <string>
#include <utility>
#include <vector>

#include "tests/support/archive_writer.h"

namespace lobeset::testing {

inline tools::ArchiveContents Archive(std::vector<tools::ArchivePoint> points, std::string description,
                                      tools::CountForm countForm = tools::CountForm::Shortest,
                                      tools::TextEncoding encoding = tools::TextEncoding::Narrow,
                                      tools::LengthForm lengthForm = tools::LengthForm::Shortest) {
  tools::ArchiveContents contents;
  contents.points = std::move(points);
  contents.description = std::move(description);
  contents.countForm = countForm;
  contents.encoding = encoding;
  contents.lengthForm = lengthForm;
  return contents;
}

}  // namespace lobeset::testing
