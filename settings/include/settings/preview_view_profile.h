#pragma once
// How the desktop's preview looks at sweeps, between runs: the feed line,
// which end of it a sweep was measured at and is shown at, and the
// reference impedance of the plots. It lives in the group "PreviewView" of
// the user's settings profile, never among the calibration values in
// "Params":
//
//   [PreviewView]
//   line=rg-58:12.5          as lobeset2s1p --remove-line takes it
//   measured-at=analyzer     analyzer | antenna
//   shown-at=antenna         analyzer | antenna
//   reference=75             ohms; no key: the calibration's Rswr
//
// A missing key, or one that names no choice, leaves DefaultPreviewView's
// (the sweep shown as measured, against the calibration's reference). The converted files
// never depend on it.

#include <string_view>

#include "preview/preview_view.h"

namespace lobeset {

class ProfileStore;

inline constexpr std::string_view kPreviewViewSection = "PreviewView";

[[nodiscard]] PreviewView LoadPreviewView(const ProfileStore& store);

// Writes the keys whose stored text differs, at once, unless the profile
// reads as `view` already; a profile that could not be read completely is
// left as it is.
void SavePreviewView(ProfileStore& profile, const PreviewView& view);

}  // namespace lobeset
