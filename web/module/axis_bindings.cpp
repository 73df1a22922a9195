// The value axes of the page's frequency plots fitted by the core's rules
// (preview/value_axes.h) to every drawn sweep inside the frequency window:
// the plots ask for a range while they draw and cannot wait for the worker,
// so the page asks for these whenever the window or the drawn sweeps change
// and draws with the last ones given.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <utility>
#include <vector>

#include "page_session.h"
#include "preview/value_axes.h"

using emscripten::val;

namespace lobeset::web {
namespace {

// {swr, returnLoss, resistance, reactance}, each [low, high], fitted to the
// sweeps of `ids` that are kept between `low` and `high` MHz.
val FitAxes(const val& ids, double low, double high) {
  std::vector<const std::vector<PreviewPoint>*> sweeps;
  for (const int id : emscripten::vecFromJSArray<int>(ids)) {
    if (const ViewedSweep* sweep = TheSession().viewed.Find(id)) sweeps.push_back(&sweep->preview.points);
  }
  constexpr std::pair<const char*, ValueAxis> kDrawn[] = {{"swr", ValueAxis::kSwr},
                                                          {"returnLoss", ValueAxis::kReturnLoss},
                                                          {"resistance", ValueAxis::kResistance},
                                                          {"reactance", ValueAxis::kReactance}};
  val result = val::object();
  for (const auto& [name, axis] : kDrawn) {
    const AxisRange fitted = FitAxisToSweeps(axis, sweeps, AxisRange{low, high});
    val range = val::array();
    range.call<void>("push", fitted.low);
    range.call<void>("push", fitted.high);
    result.set(name, range);
  }
  return result;
}

}  // namespace
}  // namespace lobeset::web

EMSCRIPTEN_BINDINGS(lobeset_axes) { emscripten::function("fitAxes", &lobeset::web::FitAxes); }
