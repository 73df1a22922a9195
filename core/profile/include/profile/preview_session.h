#pragma once
// What the desktop's preview keeps between runs and in session files: the
// archive previewed and those pinned, by path; the markers, by frequency;
// the frequency window; the SWR limit and scale; and, in session files, the
// key of the band plan chosen. The settings profile holds it in the group
// "Session", never among the calibration values in "Params"; a session file
// is an INI file of that one group:
//
//   [Session]
//   previewed=/home/me/sweeps/dipole.lobeset
//   pinned-1=/home/me/sweeps/before.lobeset    up to pinned-8, in pinning order
//   markers=7.05 14.2 21.3                     MHz, up to 64
//   window=6.9 7.4                             MHz, the lower first
//   swr-limit=2.5                              above 1
//   swr-scale=log                              linear | log
//   band-plan=iaru1                            a built-in plan's key or a plan file
//
// Every key is optional; unknown keys are ignored. Texts are UTF-8 without
// control characters, of at most kMostSessionTextBytes bytes.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/result.h"

namespace lobeset {

inline constexpr std::string_view kSessionSection = "Session";
inline constexpr std::size_t kMostSessionPins = 8;
inline constexpr std::size_t kMostSessionMarkers = 64;
inline constexpr std::size_t kMostSessionTextBytes = 4096;
// A session file of a few paths and numbers; anything larger is refused unread.
inline constexpr std::uint64_t kMaxSessionFileBytes = 64 * 1024;

struct SessionWindow {
  double lowMHz;
  double highMHz;
  friend bool operator==(const SessionWindow&, const SessionWindow&) = default;
};

struct PreviewSession {
  std::string previewed;            // file-system path; empty: none
  std::vector<std::string> pinned;  // in pinning order
  std::vector<double> markersMHz;   // in the markers' order
  std::optional<SessionWindow> window;
  std::optional<double> swrLimit;
  std::optional<bool> swrLogarithmic;
  std::string bandPlan;  // empty: none chosen
  friend bool operator==(const PreviewSession&, const PreviewSession&) = default;
};

// The stored text of a key of the group (the key without "Session/");
// nullopt when there is none.
using SessionTextLookup = std::function<std::optional<std::string>(std::string_view key)>;

struct ReadPreviewSessionResult {
  PreviewSession session;            // the values that were valid
  std::vector<std::string> refused;  // one sentence per key whose value was not
};

[[nodiscard]] ReadPreviewSessionResult ReadPreviewSession(const SessionTextLookup& lookup);

// The keys and texts of what `session` holds, in the order above; keys of
// values it does not hold are left out.
[[nodiscard]] std::vector<std::pair<std::string, std::string>> PreviewSessionTexts(const PreviewSession& session);

// Every key the group can hold, so that a save can remove those no longer held.
[[nodiscard]] std::vector<std::string> PreviewSessionKeys();

// The session as a session file's text, which ReadSessionFileText and the
// settings library read back as the same values.
[[nodiscard]] std::string SessionFileText(const PreviewSession& session);

// A session file's text: refused (ErrorCode::BadText, the reason as detail)
// when it is larger than kMaxSessionFileBytes, when a line is no setting,
// when it has no key of the group, or when any value of the group is not
// valid.
[[nodiscard]] Result<PreviewSession> ReadSessionFileText(std::string_view bytes);

// The same from the file at `path` (a regular file only; opening never
// blocks), and the file written whole or not at all.
[[nodiscard]] Result<PreviewSession> ReadSessionFile(const std::string& path);
[[nodiscard]] Status WriteSessionFile(const std::string& path, const PreviewSession& session);

}  // namespace lobeset
