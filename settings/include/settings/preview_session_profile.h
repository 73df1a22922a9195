#pragma once
// The preview's session between runs (profile/preview_session.h) in the
// group "Session" of the user's settings profile. The band plan is kept in
// "Bands" already and is left out here.

#include "profile/preview_session.h"

namespace lobeset {

class ProfileStore;

[[nodiscard]] ReadPreviewSessionResult LoadPreviewSession(const ProfileStore& store);

// Writes the keys whose stored text differs and removes those the session
// no longer holds; a profile that could not be read completely is left as
// it is.
void SavePreviewSession(ProfileStore& profile, const PreviewSession& session);

}  // namespace lobeset
