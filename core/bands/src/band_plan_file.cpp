#include "bands/band_plan_file.h"

#include "base/byte_source.h"

namespace lobeset {

Result<BandPlan> LoadBandPlan(const std::string& plan) {
  if (const std::optional<IaruRegion> region = BuiltInPlanKey(plan)) return BuiltInBandPlan(*region);
  Result<FileByteSource> source = FileByteSource::Open(plan);
  if (!source.ok()) return std::move(source).status();
  if (source->Size() > kMaxBandPlanFileBytes)
    return Status::BadText(0, "A band plan file holds at most " + std::to_string(kMaxBandPlanFileBytes) + " bytes.");
  std::string text(static_cast<std::size_t>(source->Size()), '\0');
  if (Status s = source->ReadAt(0, {reinterpret_cast<std::uint8_t*>(text.data()), text.size()}); !s.ok()) return s;
  return ParseBandPlan(text, plan);
}

}  // namespace lobeset
