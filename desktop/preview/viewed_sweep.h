#pragma once
// A read sweep as the preview's view shows it: through a feed line, against
// a reference impedance. The state hands every sweep to the plots, tables
// and readouts through here, so they all show the same view.

#include <QString>
#include <memory>

#include "preview/preview_view.h"

namespace lobeset::ui {

struct LoadedPreview;

// `sweep`, or the sweep as read that it was viewed from, as `view` shows it:
// that sweep itself when the view leaves it as measured (or it holds no
// points), else a new one with its curves drawn again.
std::shared_ptr<const LoadedPreview> ViewedSweep(const std::shared_ptr<const LoadedPreview>& sweep,
                                                 const PreviewView& view);

// What the preview says about the view of `sweep`: where it is shown and
// through which line, and whether a long sweep's envelope makes it
// approximate; empty when it shows the sweep as measured.
QString ViewText(const LoadedPreview& sweep);

}  // namespace lobeset::ui
