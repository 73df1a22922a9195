#pragma once
// What the desktop preview's impedance plot draws, between runs: a key of
// the group "PreviewView" (settings/preview_view_profile.h),
//
//   [PreviewView]
//   impedance-plot=z-phase   rx | z-phase | q   (impedance_views.h)
//
// A missing key, or one that names no view, is R and X.

#include "preview/impedance_views.h"

namespace lobeset {

class ProfileStore;

[[nodiscard]] ImpedanceView LoadImpedanceView(const ProfileStore& store);

// Writes the key when the profile reads as another view; a profile that
// could not be read completely is left as it is.
void SaveImpedanceView(ProfileStore& profile, ImpedanceView view);

}  // namespace lobeset
