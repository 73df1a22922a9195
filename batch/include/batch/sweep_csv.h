#pragma once
// A previewed sweep as comma-separated text for spreadsheets: a header line,
// then one line per point in sweep order. Numbers are the shortest text that
// reads back as the same double, with "." whatever the locale; an undefined
// value is an empty field, an infinite one "inf".

#include <string>

#include "batch/sweep_preview.h"

namespace lobeset {

// "frequency Hz,SWR,return loss dB,R Ohm,X Ohm,|Z| Ohm,S11 real,S11 imaginary".
std::string SweepCsvHeader();

std::string SweepCsv(const SweepPreview& preview);

}  // namespace lobeset
