#include "profile/preview_session.h"

#include <cmath>
#include <span>

#include "base/atomic_file.h"
#include "base/byte_source.h"
#include "base/utf8.h"
#include "profile/ini_text.h"
#include "touchstone/number_text.h"

namespace lobeset {
namespace {

constexpr char kPreviewedKey[] = "previewed";
constexpr char kPinnedKeyStem[] = "pinned-";
constexpr char kMarkersKey[] = "markers";
constexpr char kWindowKey[] = "window";
constexpr char kSwrLimitKey[] = "swr-limit";
constexpr char kSwrScaleKey[] = "swr-scale";
constexpr char kBandPlanKey[] = "band-plan";
constexpr char kLinear[] = "linear";
constexpr char kLogarithmic[] = "log";

std::string PinnedKey(std::size_t position) { return kPinnedKeyStem + std::to_string(position + 1); }

Status TooLarge() {
  return Status::BadText(0, "A session file holds at most " + std::to_string(kMaxSessionFileBytes) + " bytes.");
}

std::string Refusal(std::string_view key, std::string_view what) {
  return "The session's \"" + std::string(key) + "\" is " + std::string(what) + ".";
}

// A path or a plan's key: UTF-8 of a bounded length, with no control
// character (which no INI line of the settings library keeps as written).
bool IsStorableText(std::string_view text) {
  if (text.empty() || text.size() > kMostSessionTextBytes) return false;
  while (!text.empty()) {
    const auto first = static_cast<unsigned char>(text.front());
    if (first < 0x20 || first == 0x7F) return false;
    const std::size_t length = Utf8CharacterLength(text);
    if (length == 0) return false;
    text.remove_prefix(length);
  }
  return true;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The numbers of a text separated by blanks, each all of its word; nullopt
// when a word is no finite number or there are more than `most`.
std::optional<std::vector<double>> Numbers(std::string_view text, std::size_t most) {
  std::vector<double> numbers;
  while (true) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    if (text.empty()) return numbers;
    std::size_t end = 0;
    while (end < text.size() && !IsBlank(text[end])) ++end;
    const std::string_view word = text.substr(0, end);
    if (numbers.size() == most || NumberPrefix(word) != word) return std::nullopt;
    const double value = ParseNumber(word);
    if (!std::isfinite(value)) return std::nullopt;
    numbers.push_back(value);
    text.remove_prefix(end);
  }
}

std::string NumberText(double value) {
  char buffer[kShortestBufferSize];
  return {buffer, AppendShortest(buffer, value)};
}

std::string NumbersText(std::span<const double> values) {
  std::string text;
  for (const double value : values) {
    if (!text.empty()) text += ' ';
    text += NumberText(value);
  }
  return text;
}

// Reads one key into `into` with `read`, or notes why it was refused.
template <typename Read>
void ReadKey(const SessionTextLookup& lookup, const std::string& key, std::string_view what,
             ReadPreviewSessionResult& result, Read read) {
  const std::optional<std::string> text = lookup(key);
  if (!text) return;
  if (!read(*text)) result.refused.push_back(Refusal(key, what));
}

}  // namespace

ReadPreviewSessionResult ReadPreviewSession(const SessionTextLookup& lookup) {
  ReadPreviewSessionResult result;
  PreviewSession& session = result.session;
  const auto path = [](std::string& into) {
    return [&into](const std::string& text) {
      if (!IsStorableText(text)) return false;
      into = text;
      return true;
    };
  };
  ReadKey(lookup, kPreviewedKey, "not a file's path", result, path(session.previewed));
  for (std::size_t i = 0; i < kMostSessionPins; ++i) {
    std::string pinned;
    ReadKey(lookup, PinnedKey(i), "not a file's path", result, path(pinned));
    if (!pinned.empty()) session.pinned.push_back(std::move(pinned));
  }
  ReadKey(lookup, kMarkersKey, "not up to 64 frequencies in MHz", result, [&session](const std::string& text) {
    std::optional<std::vector<double>> mhz = Numbers(text, kMostSessionMarkers);
    if (!mhz) return false;
    for (const double f : *mhz)
      if (f < 0) return false;
    session.markersMHz = std::move(*mhz);
    return true;
  });
  ReadKey(lookup, kWindowKey, "not two frequencies in MHz, the lower first", result,
          [&session](const std::string& text) {
            const std::optional<std::vector<double>> mhz = Numbers(text, 2);
            if (!mhz || mhz->size() != 2 || (*mhz)[0] < 0 || (*mhz)[0] >= (*mhz)[1]) return false;
            session.window = SessionWindow{(*mhz)[0], (*mhz)[1]};
            return true;
          });
  ReadKey(lookup, kSwrLimitKey, "not an SWR above 1", result, [&session](const std::string& text) {
    const std::optional<std::vector<double>> swr = Numbers(text, 1);
    if (!swr || swr->size() != 1 || !((*swr)[0] > 1)) return false;
    session.swrLimit = (*swr)[0];
    return true;
  });
  ReadKey(lookup, kSwrScaleKey, "neither \"linear\" nor \"log\"", result, [&session](const std::string& text) {
    if (text != kLinear && text != kLogarithmic) return false;
    session.swrLogarithmic = text == kLogarithmic;
    return true;
  });
  ReadKey(lookup, kBandPlanKey, "not a band plan's name", result, path(session.bandPlan));
  return result;
}

std::vector<std::pair<std::string, std::string>> PreviewSessionTexts(const PreviewSession& session) {
  std::vector<std::pair<std::string, std::string>> texts;
  if (!session.previewed.empty()) texts.emplace_back(kPreviewedKey, session.previewed);
  for (std::size_t i = 0; i < session.pinned.size() && i < kMostSessionPins; ++i)
    texts.emplace_back(PinnedKey(i), session.pinned[i]);
  if (!session.markersMHz.empty()) {
    const std::size_t count = std::min(session.markersMHz.size(), kMostSessionMarkers);
    texts.emplace_back(kMarkersKey, NumbersText(std::span(session.markersMHz).first(count)));
  }
  if (session.window) {
    const double window[] = {session.window->lowMHz, session.window->highMHz};
    texts.emplace_back(kWindowKey, NumbersText(window));
  }
  if (session.swrLimit) texts.emplace_back(kSwrLimitKey, NumberText(*session.swrLimit));
  if (session.swrLogarithmic) texts.emplace_back(kSwrScaleKey, *session.swrLogarithmic ? kLogarithmic : kLinear);
  if (!session.bandPlan.empty()) texts.emplace_back(kBandPlanKey, session.bandPlan);
  return texts;
}

std::vector<std::string> PreviewSessionKeys() {
  std::vector<std::string> keys{kPreviewedKey};
  for (std::size_t i = 0; i < kMostSessionPins; ++i) keys.push_back(PinnedKey(i));
  for (const char* key : {kMarkersKey, kWindowKey, kSwrLimitKey, kSwrScaleKey, kBandPlanKey}) keys.emplace_back(key);
  return keys;
}

std::string SessionFileText(const PreviewSession& session) {
  std::string text = "[" + std::string(kSessionSection) + "]\n";
  for (const auto& [key, value] : PreviewSessionTexts(session)) text += key + "=" + IniQuotedText(value) + "\n";
  return text;
}

Result<PreviewSession> ReadSessionFileText(std::string_view bytes) {
  if (bytes.size() > kMaxSessionFileBytes) return TooLarge();
  const IniContent content = ParseIniText(bytes);
  if (!content.complete) return Status::BadText(0, "This is no session file: some of its lines are no settings.");
  bool anyKey = false;
  const std::string group = std::string(kSessionSection) + "/";
  const ReadPreviewSessionResult read = ReadPreviewSession([&](std::string_view key) {
    std::optional<std::string> text = StoredText(content, group + std::string(key));
    anyKey = anyKey || text.has_value();
    return text;
  });
  if (!anyKey) return Status::BadText(0, "This is no session file: it holds no [Session] group.");
  if (!read.refused.empty()) return Status::BadText(0, read.refused.front());
  return read.session;
}

Result<PreviewSession> ReadSessionFile(const std::string& path) {
  Result<FileByteSource> source = FileByteSource::Open(path);
  if (!source.ok()) return std::move(source).status();
  // Refused before anything is read or allocated.
  if (source->Size() > kMaxSessionFileBytes) return TooLarge();
  std::string bytes(static_cast<std::size_t>(source->Size()), '\0');
  if (Status read = source->ReadAt(0, std::span(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size()));
      !read.ok()) {
    return read;
  }
  return ReadSessionFileText(bytes);
}

Status WriteSessionFile(const std::string& path, const PreviewSession& session) {
  Result<AtomicFileWriter> writer = AtomicFileWriter::Create(path);
  if (!writer.ok()) return std::move(writer).status();
  const std::string text = SessionFileText(session);
  if (Status written = writer->Write(text); !written.ok()) return written;
  return writer->Commit();
}

}  // namespace lobeset
