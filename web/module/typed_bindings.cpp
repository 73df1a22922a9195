// What the user types beside the page's plots, read by the core as the
// desktop reads it: a marker's frequency and the SWR the bands are at.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <optional>
#include <string>

#include "page_session.h"
#include "preview/typed_values.h"

using emscripten::val;

namespace lobeset::web {
namespace {

// {mhz (null when refused), refusal} for a marker typed as `text` on sweep
// `id`, in MHz when it names no unit; null for a sweep not kept.
val TypedMarkerAt(int id, const std::string& text) {
  const ViewedSweep* sweep = TheSession().viewed.Find(id);
  if (!sweep) return val::null();
  const TypedMarker typed = TypedMarkerOn(text, 0, sweep->preview.points);
  val result = val::object();
  result.set("mhz", typed.mhz ? val(*typed.mhz) : val::null());
  result.set("refusal", typed.refusal);
  return result;
}

// {limit (null when refused), refusal} for a typed band limit.
val TypedLimit(const std::string& text) {
  const std::optional<double> limit = TypedSwrLimit(text);
  val result = val::object();
  result.set("limit", limit ? val(*limit) : val::null());
  result.set("refusal", limit ? std::string() : std::string(kSwrLimitRefusal));
  return result;
}

}  // namespace
}  // namespace lobeset::web

EMSCRIPTEN_BINDINGS(lobeset_typed) {
  emscripten::function("typedMarker", &lobeset::web::TypedMarkerAt);
  emscripten::function("typedSwrLimit", &lobeset::web::TypedLimit);
}
