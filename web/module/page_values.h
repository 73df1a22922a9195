#pragma once
// Values of a previewed sweep as the page gets them (plain JavaScript
// objects); src/lobeset_core.js describes their fields.

#include <emscripten/val.h>

#include <cstddef>
#include <span>
#include <string>

#include "preview/preview_texts.h"
#include "preview/sweep_preview.h"

namespace lobeset::web {

// {index, frequencyMHz, R, X, s11Re, s11Im, gamma, swr, returnLossDb}
emscripten::val PointObject(const PreviewPoint& point, std::size_t index);

// [{first, last, lowMHz, highMHz}]
emscripten::val BandsArray(std::span<const SwrBand> bands);

// {frequency, swr, returnLoss, impedance, magnitude, element, q, parallel, parallelElement}
emscripten::val ReadoutObject(const texts::PointReadout& readout);

// A previewed sweep as the page shows it, its points thinned for `columns`
// pixel columns (0: the default): src/lobeset_core.js's Sweep, without id.
emscripten::val PreviewObject(const SweepPreview& preview, const std::string& description, int columns);

}  // namespace lobeset::web
