#pragma once
// Values of a previewed sweep as the page gets them (plain JavaScript
// objects); src/lobeset_core.js describes their fields.

#include <emscripten/val.h>

#include <cstddef>

#include "preview/preview_texts.h"
#include "preview/sweep_preview.h"

namespace lobeset::web {

// {index, frequencyMHz, R, X, s11Re, s11Im, gamma, swr, returnLossDb}
emscripten::val PointObject(const PreviewPoint& point, std::size_t index);

// {frequency, swr, returnLoss, impedance, magnitude, element, q, parallel, parallelElement}
emscripten::val ReadoutObject(const texts::PointReadout& readout);

}  // namespace lobeset::web
