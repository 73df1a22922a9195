// The form's file list with many names: listing a folder, Select All, the
// rebuild after Convert, and the deselection of converted entries.
//
//   file_list_bench [--benchmark_filter=...]   (runs on QT_QPA_PLATFORM=offscreen)
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QListView>
#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "conversion/document.h"
#include "conversion/session.h"
#include "desktop/form/archive_name_model.h"
#include "desktop/form/convert_lobeset_view.h"

namespace {

constexpr int kNames = 100000;

std::vector<std::string> ManyNames() {
  std::vector<std::string> names;
  names.reserve(kNames);
  // Not in sorted order: a hash of the index makes the prefix.
  for (int i = 0; i < kNames; ++i) {
    const unsigned key = static_cast<unsigned>(i) * 2654435761u;
    names.push_back("sweep_" + std::to_string(key % 1000003) + "_" + std::to_string(i) + ".lobeset");
  }
  return names;
}

const QString& FolderOfManyArchives() {
  static QTemporaryDir dir;
  static bool filled = false;
  if (!filled) {
    for (const std::string& name : ManyNames()) std::ofstream(dir.path().toStdString() + "/" + name);
    filled = true;
  }
  static const QString path = dir.path();
  return path;
}

// Listing a folder of 100,000 archives into an empty form, with the list's
// layout done as it is before the first paint.
void BM_FillFileList(benchmark::State& state) {
  const QString& folder = FolderOfManyArchives();
  lobeset::ConversionSession session;
  lobeset::CconvertLobesetDoc document(session);
  for (auto _ : state) {
    state.PauseTiming();
    lobeset::ui::CconvertLobesetView view(document);
    auto* list = view.findChild<QListView*>(QStringLiteral("IDC_FILE_LIST"));
    state.ResumeTiming();
    view.FillFileList(folder);
    list->doItemsLayout();
    benchmark::DoNotOptimize(list->model()->rowCount());
  }
  state.SetItemsProcessed(state.iterations() * kNames);
}
BENCHMARK(BM_FillFileList)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Appending the same folder again to a fully selected list: the merge and
// carrying the selection over.
void BM_FillFileListKeepingSelection(benchmark::State& state) {
  const QString& folder = FolderOfManyArchives();
  lobeset::ConversionSession session;
  lobeset::CconvertLobesetDoc document(session);
  for (auto _ : state) {
    state.PauseTiming();
    lobeset::ui::CconvertLobesetView view(document);
    view.FillFileList(folder);
    view.findChild<QCheckBox*>(QStringLiteral("IDC_SELECT_ALL"))->click();
    state.ResumeTiming();
    view.FillFileList(folder);
  }
  state.SetItemsProcessed(state.iterations() * kNames);
}
BENCHMARK(BM_FillFileListKeepingSelection)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Select All on and off with 100,000 listed names.
void BM_SelectAll(benchmark::State& state) {
  lobeset::ConversionSession session;
  lobeset::CconvertLobesetDoc document(session);
  lobeset::ui::CconvertLobesetView view(document);
  view.FillFileList(FolderOfManyArchives());
  auto* selectAll = view.findChild<QCheckBox*>(QStringLiteral("IDC_SELECT_ALL"));
  for (auto _ : state) {
    selectAll->click();
    selectAll->click();
  }
  state.SetItemsProcessed(state.iterations() * 2 * kNames);
}
BENCHMARK(BM_SelectAll)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The list rebuilt from 100,000 failed names after a batch.
void BM_RebuildFromFailedNames(benchmark::State& state) {
  const std::vector<std::string> failed = ManyNames();
  lobeset::ui::ArchiveNameModel model;
  QListView list;
  list.setUniformItemSizes(true);
  list.setSelectionMode(QAbstractItemView::MultiSelection);
  list.setModel(&model);
  for (auto _ : state) {
    model.assign(failed);
    list.doItemsLayout();
  }
  state.SetItemsProcessed(state.iterations() * kNames);
}
BENCHMARK(BM_RebuildFromFailedNames)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A batch deselects each converted entry as it finishes: 100,000 single
// deselections from a full selection, in list order.
void BM_DeselectConvertedEntries(benchmark::State& state) {
  lobeset::ui::ArchiveNameModel model;
  model.assign(ManyNames());
  QListView list;
  list.setUniformItemSizes(true);
  list.setSelectionMode(QAbstractItemView::MultiSelection);
  list.setModel(&model);
  for (auto _ : state) {
    state.PauseTiming();
    list.selectAll();
    state.ResumeTiming();
    for (int row = 0; row < kNames; ++row) {
      list.selectionModel()->select(model.index(row), QItemSelectionModel::Deselect);
    }
  }
  state.SetItemsProcessed(state.iterations() * kNames);
}
BENCHMARK(BM_DeselectConvertedEntries)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
