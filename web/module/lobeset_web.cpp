#include "lobeset_web.h"

#include <emscripten/emscripten.h>

#include <array>
#include <type_traits>
#include <new>
#include <string>
#include <vector>

#include "calibration_keys.h"
#include "convert/archive_streaming.h"
#include "convert/batch.h"
#include "convert/file_error.h"
#include "convert/folder_listing.h"
#include "convert/instrument_detection.h"
#include "convert/status.h"
#include "convert/sweep_archive.h"
#include "convert/sweep_preview.h"
#include "impedance/calibration.h"

using namespace lobeset;

struct LobesetSession {
  InstrumentKind kind = 0;
  CalibrationValues values = EffectiveDefaults();
  std::string text;  // the last value text handed out
};

struct LobesetConversion {
  std::string message;  // empty when converted
  InstrumentKind kind = 0;
  bool kindNamed = false;
};

struct LobesetSweep {
  Status status;
  std::string message;
  std::string description;
  SweepPreview preview;
  std::vector<std::array<double, 4>> bands;
};

// The page reads the points as rows of eight doubles.
static_assert(sizeof(PreviewPoint) == 8 * sizeof(double) && std::is_standard_layout_v<PreviewPoint>);

namespace {

std::string& ScratchText() {
  static std::string text;
  return text;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE LobesetSession* lobeset_session_new(void) { return new (std::nothrow) LobesetSession; }
EMSCRIPTEN_KEEPALIVE void lobeset_session_free(LobesetSession* session) { delete session; }
EMSCRIPTEN_KEEPALIVE int lobeset_session_kind(const LobesetSession* session) { return session->kind; }

EMSCRIPTEN_KEEPALIVE int lobeset_calibration_count(void) { return static_cast<int>(web::CalibrationKeys().size()); }

EMSCRIPTEN_KEEPALIVE const char* lobeset_calibration_key(int index) {
  return web::CalibrationKeys()[static_cast<std::size_t>(index)].key.c_str();
}

EMSCRIPTEN_KEEPALIVE int lobeset_calibration_is_integer(int index) {
  return web::CalibrationKeys()[static_cast<std::size_t>(index)].IsInteger() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int lobeset_session_set_calibration(LobesetSession* session, const char* key, const char* text) {
  for (const web::CalibrationKey& record : web::CalibrationKeys()) {
    if (record.key != key) continue;
    web::ApplyStoredText(session->values, record,
                         text ? std::optional<std::string_view>(text) : std::nullopt);
    return 1;
  }
  return 0;
}

EMSCRIPTEN_KEEPALIVE void lobeset_session_reset_calibration(LobesetSession* session) {
  session->values = EffectiveDefaults();
}

EMSCRIPTEN_KEEPALIVE const char* lobeset_session_calibration_text(const LobesetSession* session, int index) {
  ScratchText() = web::ValueText(session->values, web::CalibrationKeys()[static_cast<std::size_t>(index)]);
  return ScratchText().c_str();
}

EMSCRIPTEN_KEEPALIVE LobesetConversion* lobeset_session_convert(LobesetSession* session, const char* inputPath,
                                                                const char* outputPath) {
  auto* conversion = new (std::nothrow) LobesetConversion;
  if (conversion == nullptr) return nullptr;
  const StreamedConversion converted = ConvertArchiveStreaming(
      inputPath, outputPath,
      [session](std::optional<InstrumentKind> named) { return named.value_or(session->kind); }, session->values);
  // As the desktop's document: only an archive read completely that names
  // a kind makes it current.
  if (converted.readStatus.ok() && converted.namedKind) session->kind = *converted.namedKind;
  conversion->kind = converted.kindUsed;
  conversion->kindNamed = converted.namedKind.has_value();
  if (!converted.readStatus.ok()) {
    conversion->message = Message(converted.readStatus);
  } else if (!converted.writeStatus.ok()) {
    conversion->message = Message(converted.writeStatus);
  }
  return conversion;
}

EMSCRIPTEN_KEEPALIVE int lobeset_conversion_ok(const LobesetConversion* c) { return c->message.empty() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE const char* lobeset_conversion_message(const LobesetConversion* c) { return c->message.c_str(); }
EMSCRIPTEN_KEEPALIVE int lobeset_conversion_kind(const LobesetConversion* c) { return c->kind; }
EMSCRIPTEN_KEEPALIVE int lobeset_conversion_kind_named(const LobesetConversion* c) { return c->kindNamed ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE void lobeset_conversion_free(LobesetConversion* c) { delete c; }

EMSCRIPTEN_KEEPALIVE LobesetSweep* lobeset_session_open(const LobesetSession* session, const char* path) {
  auto* sweep = new (std::nothrow) LobesetSweep;
  if (sweep == nullptr) return nullptr;
  try {
    SweepArchive archive = ReadSweepArchive(path);
    sweep->status = std::move(archive.status);
    if (sweep->status.ok()) {
      if (archive.description) sweep->description = archive.description->substr(0, archive.description->find('\0'));
      sweep->preview = ComputeSweepPreview(archive.points, archive.description, session->kind, session->values);
      for (const SwrBand& band : sweep->preview.swrBands) {
        sweep->bands.push_back({static_cast<double>(band.first), static_cast<double>(band.last), band.lowMHz,
                                band.highMHz});
      }
    }
  } catch (const std::bad_alloc&) {
    // The points of a preview are held in memory; an archive too large for
    // the page's is refused as the desktop refuses one too large for the
    // machine's.
    sweep->status = Status::Failure(ErrorCode::FailedToOpenDocument);
    sweep->preview = {};
    sweep->bands = {};
  }
  sweep->message = Message(sweep->status);
  return sweep;
}

EMSCRIPTEN_KEEPALIVE int lobeset_sweep_ok(const LobesetSweep* s) { return s->status.ok() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE const char* lobeset_sweep_message(const LobesetSweep* s) { return s->message.c_str(); }
EMSCRIPTEN_KEEPALIVE const char* lobeset_sweep_description(const LobesetSweep* s) { return s->description.c_str(); }
EMSCRIPTEN_KEEPALIVE int lobeset_sweep_kind(const LobesetSweep* s) { return s->preview.kind; }
EMSCRIPTEN_KEEPALIVE int lobeset_sweep_kind_named(const LobesetSweep* s) { return s->preview.kindNamedByArchive ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE double lobeset_sweep_reference_ohms(const LobesetSweep* s) { return s->preview.referenceOhms; }
EMSCRIPTEN_KEEPALIVE std::size_t lobeset_sweep_point_count(const LobesetSweep* s) { return s->preview.points.size(); }
EMSCRIPTEN_KEEPALIVE const double* lobeset_sweep_points(const LobesetSweep* s) {
  return reinterpret_cast<const double*>(s->preview.points.data());
}
EMSCRIPTEN_KEEPALIVE long lobeset_sweep_minimum_index(const LobesetSweep* s) {
  return s->preview.minimumSwrIndex ? static_cast<long>(*s->preview.minimumSwrIndex) : -1;
}
EMSCRIPTEN_KEEPALIVE std::size_t lobeset_sweep_band_count(const LobesetSweep* s) { return s->bands.size(); }
EMSCRIPTEN_KEEPALIVE const double* lobeset_sweep_band(const LobesetSweep* s, std::size_t band) {
  return s->bands[band].data();
}
EMSCRIPTEN_KEEPALIVE void lobeset_sweep_free(LobesetSweep* s) { delete s; }

EMSCRIPTEN_KEEPALIVE const char* lobeset_kind_name(int kind) {
  ScratchText() = DisplayName(kind);
  return ScratchText().c_str();
}

EMSCRIPTEN_KEEPALIVE int lobeset_compare_names(const char* a, const char* b) {
  if (ArchiveNameLess(a, b)) return -1;
  return ArchiveNameLess(b, a) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* lobeset_output_name(const char* entryName) {
  ScratchText() = OutputFileName(entryName);
  return ScratchText().c_str();
}

EMSCRIPTEN_KEEPALIVE const char* lobeset_file_error_message(int cause, const char* path) {
  const FileErrorCause fileCause = cause == 1   ? FileErrorCause::FileNotFound
                                   : cause == 2 ? FileErrorCause::AccessDenied
                                                : FileErrorCause::Generic;
  ScratchText() = FileErrorText(fileCause, path);
  return ScratchText().c_str();
}

EMSCRIPTEN_KEEPALIVE const char* lobeset_batch_result_text(int anyFailed) {
  return anyFailed ? kBatchFailedText.data() : kBatchSucceededText.data();
}

}  // extern "C"
