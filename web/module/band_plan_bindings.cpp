// A previewed sweep measured against a built-in band plan (IARU Region 1,
// 2 or 3): the plan's bands in its span, to shade on the plots, and the
// coverage and trim texts lobeset2s1p --summary --bands prints.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <optional>
#include <string>
#include <vector>

#include "bands/band_figures.h"
#include "bands/band_plan.h"
#include "page_session.h"
#include "preview/sweep_numbers.h"

using emscripten::val;

namespace lobeset::web {
namespace {

// {name, heading, bands: [{name, lowMHz, highMHz, text}]} for sweep `id`
// against the plan of `key` ("iaru1", "iaru2", "iaru3") at SWR `limit`;
// null for another key or a sweep not kept.
val BandPlanOf(int id, const std::string& key, double limit) {
  const ViewedSweep* sweep = TheSession().viewed.Find(id);
  const std::optional<IaruRegion> region = BuiltInPlanKey(key);
  if (!sweep || !region) return val::null();
  const BandPlan plan = BuiltInBandPlan(*region);
  const SweepNumbers numbers = ComputeSweepNumbers(sweep->preview, limit);
  const std::vector<BandFigures> figures = FiguresOfBands(sweep->preview, numbers, plan);
  val bands = val::array();
  for (const BandFigures& band : figures) {
    val entry = val::object();
    entry.set("name", band.coverage.band.name);
    entry.set("lowMHz", band.coverage.band.lowMHz);
    entry.set("highMHz", band.coverage.band.highMHz);
    entry.set("text", BandLineText(band, limit, sweep->decimals));
    bands.call<void>("push", entry);
  }
  val result = val::object();
  result.set("name", plan.name);
  result.set("heading", sweep->preview.points.empty() ? std::string() : BandsHeadingText(plan, !figures.empty()));
  result.set("bands", bands);
  return result;
}

}  // namespace
}  // namespace lobeset::web

EMSCRIPTEN_BINDINGS(lobeset_band_plans) { emscripten::function("bandPlanOf", &lobeset::web::BandPlanOf); }
