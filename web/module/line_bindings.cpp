// What the page's feed line panel, distance view and matching helper ask of
// the module, bound with embind: the cables the core knows, the view every
// kept sweep is shown through (viewed_sweeps.h), the distance response of
// the previewed sweep and the networks that match it at a marker. Every
// value and text is the core's, or the desktop's words around it.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/status.h"
#include "line/cable_presets.h"
#include "matching/matching.h"
#include "matching/matching_text.h"
#include "page_session.h"
#include "page_values.h"
#include "preview/preview_view.h"
#include "preview/sweep_reflections.h"
#include "time_domain/distance_response.h"
#include "touchstone/number_text.h"

using emscripten::val;

namespace lobeset::web {
namespace {

constexpr double kHzPerMHz = 1e6;

// A response of millions of samples is drawn on a few thousand pixel
// columns: per slice only its lowest and highest sample go to the page.
constexpr std::size_t kDistanceSlices = 2000;

std::string Fixed(double value, int decimals) {
  char buffer[64];
  return std::string(buffer, FormatFixed(buffer, value, decimals));
}

std::string Metres(double metres, int decimals) { return Fixed(metres, decimals) + " m"; }

template <typename T>
val TypedArray(const char* type, const std::vector<T>& values) {
  return val::global(type).new_(emscripten::typed_memory_view(values.size(), values.data()));
}

double Number(const val& object, const char* name) {
  const val value = object[name];
  return value.isNumber() ? value.as<double>() : std::nan("");
}

// A string field, or "" when there is none.
std::string Text(const val& object, const char* name) {
  const val value = object[name];
  return value.isString() ? value.as<std::string>() : std::string();
}

bool Flag(const val& object, const char* name) { return object[name].isTrue(); }

// The cables of the panel's list, in the core's order: {key, name,
// velocityFactor, z0Ohms, lossDbPer100m, lossFrequencyMHz}.
val CablePresetList() {
  val list = val::array();
  for (const CablePreset& cable : CablePresets()) {
    val entry = val::object();
    entry.set("key", std::string(cable.key));
    entry.set("name", std::string(cable.displayName));
    entry.set("velocityFactor", cable.velocityFactor);
    entry.set("z0Ohms", cable.z0Ohms);
    entry.set("lossDbPer100m", cable.lossDbPer100m);
    entry.set("lossFrequencyMHz", cable.lossFrequencyHz / kHzPerMHz);
    list.call<void>("push", entry);
  }
  return list;
}

std::string EndName(LineEnd end) { return end == LineEnd::Analyzer ? "analyzer" : "antenna"; }

// {cable (the preset's key, "" for custom), lengthMetres, velocityFactor,
// z0Ohms, lossDbPer100m, lossFrequencyMHz, measuredAt, shownAt ("analyzer"
// or "antenna"), referenceOhms (null: the sweep's own)}.
val ViewObject(const PreviewView& view) {
  val object = val::object();
  std::string cable;
  for (const CablePreset& preset : CablePresets())
    if (view.line.cableName == preset.displayName) cable = preset.key;
  object.set("cable", cable);
  object.set("lengthMetres", view.line.lengthMetres);
  object.set("velocityFactor", view.line.velocityFactor);
  object.set("z0Ohms", view.line.z0Ohms);
  object.set("lossDbPer100m", view.line.lossDbPer100m);
  object.set("lossFrequencyMHz", view.line.lossFrequencyHz / kHzPerMHz);
  object.set("measuredAt", EndName(view.measuredAt));
  object.set("shownAt", EndName(view.shownAt));
  object.set("referenceOhms", view.referenceOhms ? val(*view.referenceOhms) : val::null());
  return object;
}

// The view an object of ViewObject's form asks for: a preset's own figures
// (not their rounding in the page's fields) for a cable it names; nothing
// when a figure is no line's (a length below 0, a velocity factor outside
// (0, 1], an impedance, a loss frequency or a reference not above 0, a
// loss below 0).
std::optional<PreviewView> ViewOf(const val& object) {
  PreviewView view;
  const double length = Number(object, "lengthMetres");
  const std::optional<CablePreset> preset = CablePresetNamed(Text(object, "cable"));
  if (preset) {
    view.line = LineOfCable(*preset, length);
  } else {
    view.line = {length,
                 Number(object, "velocityFactor"),
                 Number(object, "z0Ohms"),
                 Number(object, "lossDbPer100m"),
                 Number(object, "lossFrequencyMHz") * kHzPerMHz,
                 {}};
  }
  const FeedLine& line = view.line;
  if (!(line.lengthMetres >= 0) || !(line.velocityFactor > 0 && line.velocityFactor <= 1) || !(line.z0Ohms > 0) ||
      !(line.lossDbPer100m >= 0) || !(line.lossFrequencyHz > 0) || !std::isfinite(line.lengthMetres) ||
      !std::isfinite(line.z0Ohms) || !std::isfinite(line.lossDbPer100m) || !std::isfinite(line.lossFrequencyHz)) {
    return std::nullopt;
  }
  view.measuredAt = Text(object, "measuredAt") == "antenna" ? LineEnd::Antenna : LineEnd::Analyzer;
  view.shownAt = Text(object, "shownAt") == "antenna" ? LineEnd::Antenna : LineEnd::Analyzer;
  const val reference = object["referenceOhms"];
  if (!reference.isNull() && !reference.isUndefined()) {
    const double ohms = Number(object, "referenceOhms");
    if (!(ohms > 0) || !std::isfinite(ohms)) return std::nullopt;
    view.referenceOhms = ohms;
  }
  return view;
}

val PreviewViewObject() { return ViewObject(TheSession().viewed.View()); }

// Shows every kept sweep through the view `asked` (ViewObject's form) and
// returns {ok, view (the one in effect), sweeps: the kept ones of `ids` as
// the preview shows them, each with its id and frequency span, thinned for
// `columns`}. A view of figures no line has, or one there is no room for,
// changes nothing: ok is false.
val SetPreviewView(const val& asked, const val& ids, int columns) {
  ViewedSweeps& viewed = TheSession().viewed;
  val result = val::object();
  const std::optional<PreviewView> view = ViewOf(asked);
  bool ok = view.has_value();
  try {
    if (view) viewed.SetView(*view);
  } catch (const std::bad_alloc&) {
    ok = false;
  }
  result.set("ok", ok);
  result.set("view", ViewObject(viewed.View()));
  val sweeps = val::array();
  for (const int id : emscripten::vecFromJSArray<int>(ids)) {
    const ViewedSweep* sweep = viewed.Find(id);
    if (!sweep) continue;
    try {
      val shown = PreviewObject(sweep->preview, std::string(), columns);
      shown.set("id", id);
      if (!sweep->byFrequency.empty()) {
        shown.set("lowMHz", sweep->preview.points[sweep->byFrequency.front()].frequencyMHz);
        shown.set("highMHz", sweep->preview.points[sweep->byFrequency.back()].frequencyMHz);
      }
      sweeps.call<void>("push", shown);
    } catch (const std::bad_alloc&) {
      result.set("ok", false);
    }
  }
  result.set("sweeps", sweeps);
  return result;
}

val Failed(const std::string& message) {
  val result = val::object();
  result.set("ok", false);
  result.set("message", message);
  return result;
}

// Per slice of `values` its lowest and highest sample, in order, with their
// distances: the curve draws the same on the page's pixel columns.
void Thin(std::span<const double> metres, std::span<const double> values, std::vector<double>& keptMetres,
          std::vector<double>& keptValues) {
  const std::size_t n = values.size();
  const auto keep = [&](std::size_t i) {
    keptMetres.push_back(metres[i]);
    keptValues.push_back(values[i]);
  };
  if (n <= 2 * kDistanceSlices) {
    for (std::size_t i = 0; i < n; ++i) keep(i);
    return;
  }
  for (std::size_t s = 0; s < kDistanceSlices; ++s) {
    const std::size_t begin = n * s / kDistanceSlices;
    const std::size_t end = n * (s + 1) / kDistanceSlices;
    const auto [low, high] = std::minmax_element(values.begin() + begin, values.begin() + end);
    const auto first = static_cast<std::size_t>(std::min(low, high) - values.begin());
    const auto second = static_cast<std::size_t>(std::max(low, high) - values.begin());
    keep(first);
    if (second != first) keep(second);
  }
}

// The distance response of sweep `id` as the preview shows it, for options
// {mode: "lowPass" | "bandPass", step, kaiser, kaiserBeta, velocityFactor}:
// {ok, message (why there is none), step (whether the values are the step
// response: low-pass only), metres and values (from the reference plane on,
// thinned), figures ("Resolution 0.123 m, range 45.6 m"), rangeMetres,
// reflections: [{distanceMetres, distance, returnLoss, impedance ("rises",
// "falls"; "" band-pass)}], strongest first}.
val DistanceOf(int id, const val& asked) {
  const ViewedSweep* sweep = TheSession().viewed.Find(id);
  if (!sweep || sweep->preview.points.empty()) return Failed("No sweep is previewed.");
  // An envelope keeps a long sweep's extremes, not its even steps.
  if (!sweep->preview.sweepIndex.empty())
    return Failed("This sweep is too long to be held whole; the distance view needs every point.");
  DistanceOptions options;
  options.mode = Text(asked, "mode") == "bandPass" ? DistanceMode::BandPass : DistanceMode::LowPass;
  options.window.shape = Flag(asked, "kaiser") ? WindowShape::Kaiser : WindowShape::Rectangular;
  options.window.kaiserBeta = Number(asked, "kaiserBeta");
  options.velocityFactor = Number(asked, "velocityFactor");
  if (!(options.window.kaiserBeta >= 0 && options.window.kaiserBeta <= 20))
    return Failed("The Kaiser window's β goes from 0 to 20.");
  if (!(options.velocityFactor > 0 && options.velocityFactor <= 1))
    return Failed("The velocity factor must be above 0 and at most 1.");
  try {
    const SweepReflections reflections = ReflectionsOf(sweep->preview);
    const Result<DistanceResponse> computed =
        ComputeDistanceResponse(reflections.frequenciesHz, reflections.s11, options);
    if (!computed.ok()) return Failed(Message(computed.status()));
    const DistanceResponse& response = *computed;
    const bool lowPass = response.mode == DistanceMode::LowPass;
    const bool step = lowPass && Flag(asked, "step");
    const std::vector<double>& values = step ? response.step : response.impulse;
    // Before the reference plane lie only the window's spread and what folded back.
    const auto plane =
        static_cast<std::size_t>(std::find_if(response.distanceMetres.begin(), response.distanceMetres.end(),
                                              [](double metres) { return metres >= 0; }) -
                                 response.distanceMetres.begin());
    std::vector<double> metres;
    std::vector<double> kept;
    Thin(std::span(response.distanceMetres).subspan(plane), std::span(values).subspan(plane), metres, kept);
    val result = val::object();
    result.set("ok", true);
    result.set("message", std::string());
    result.set("step", step);
    result.set("lowPass", lowPass);
    result.set("metres", TypedArray("Float64Array", metres));
    result.set("values", TypedArray("Float64Array", kept));
    result.set("figures",
               "Resolution " + Metres(response.resolutionMetres, 3) + ", range " + Metres(response.rangeMetres, 1));
    result.set("resolutionMetres", response.resolutionMetres);
    result.set("rangeMetres", response.rangeMetres);
    val peaks = val::array();
    for (const ReflectionPeak& peak : response.reflections) {
      val row = val::object();
      row.set("distanceMetres", peak.distanceMetres);
      row.set("value", values[peak.sample]);
      row.set("distance", Metres(peak.distanceMetres, 3));
      row.set("returnLoss", Fixed(peak.returnLossDb, 2) + " dB");
      row.set("impedance", lowPass ? std::string(peak.impulse >= 0 ? "rises" : "falls") : std::string());
      peaks.call<void>("push", row);
    }
    result.set("reflections", peaks);
    return result;
  } catch (const std::bad_alloc&) {
    return Failed(Message(Status::Failure(ErrorCode::FailedToOpenDocument)));
  }
}

val Row(const std::string& network, const SweepResponse& response, const MatchRequest& request) {
  val row = val::object();
  row.set("network", network);
  row.set("swr", ResponseText(response, request));
  return row;
}

// The networks that match point `index` of sweep `id` as the preview shows
// it to its reference, stubs and transformers cut from line of
// `velocityFactor`, bands at `swrLimit`: {heading, outcome (why there are
// none; "" when there are), rows: {ideal, e12, e24}: each [{network, swr}],
// the L networks with those parts, then the stubs and the transformers;
// text (the whole answer, as copied)}; null for a point not on the sweep.
val MatchAt(int id, double index, double velocityFactor, double swrLimit) {
  const ViewedSweep* sweep = TheSession().viewed.Find(id);
  if (!sweep || !(index >= 0 && index < static_cast<double>(sweep->preview.points.size()))) return val::null();
  const SweepPreview& preview = sweep->preview;
  const PreviewPoint& point = preview.points[static_cast<std::size_t>(index)];
  MatchRequest request;
  request.frequencyHz = point.frequencyMHz * kHzPerMHz;
  request.load = {point.R, point.X};
  request.z0 = preview.referenceOhms;
  request.velocityFactor = velocityFactor;
  request.swrLimit = swrLimit;
  std::vector<double> hz;
  std::vector<std::complex<double>> ohms;
  hz.reserve(preview.points.size());
  ohms.reserve(preview.points.size());
  for (const PreviewPoint& p : preview.points) {
    hz.push_back(p.frequencyMHz * kHzPerMHz);
    ohms.emplace_back(p.R, p.X);
  }
  const MatchingAnswer answer = MatchLoad(request, {hz, ohms});
  val rows = val::object();
  const auto list = [&](auto network, auto response) {
    val entries = val::array();
    for (const LNetworkSolution& s : answer.lNetworks)
      entries.call<void>("push", Row(LNetworkText(s.*network), s.*response, request));
    for (const StubSolution& s : answer.stubs) entries.call<void>("push", Row(StubText(s), s.response, request));
    for (const QuarterWaveSolution& s : answer.transformers)
      entries.call<void>("push", Row(QuarterWaveText(s), s.response, request));
    return entries;
  };
  rows.set("ideal", list(&LNetworkSolution::ideal, &LNetworkSolution::idealResponse));
  rows.set("e12", list(&LNetworkSolution::e12, &LNetworkSolution::e12Response));
  rows.set("e24", list(&LNetworkSolution::e24, &LNetworkSolution::e24Response));
  val result = val::object();
  result.set("heading", MatchingHeading(request));
  result.set("outcome", MatchOutcomeText(answer.outcome));
  result.set("rows", rows);
  result.set("text", MatchingText(answer, request));
  return result;
}

}  // namespace
}  // namespace lobeset::web

EMSCRIPTEN_BINDINGS(lobeset_line) {
  using namespace lobeset::web;
  emscripten::function("cablePresets", &CablePresetList);
  emscripten::function("previewView", &PreviewViewObject);
  emscripten::function("setPreviewView", &SetPreviewView);
  emscripten::function("distanceResponse", &DistanceOf);
  emscripten::function("matchAt", &MatchAt);
}
