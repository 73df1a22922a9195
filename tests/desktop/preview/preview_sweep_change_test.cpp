// Previewing one sweep after another of a very different span: every axis
// change keeps the number of ticks the chart lays out small, in every state
// along the way, and each preview is painted. A narrow sweep followed by a
// wide one used to leave the narrow tick interval on the wide range, and the
// window spun in the chart's axis layout.

#include <gtest/gtest.h>

#include <QChart>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QValueAxis>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "desktop/preview/axis_ticks.h"
#include "desktop/preview/sweep_charts.h"
#include "desktop/preview/sweep_preview_widget.h"
#include "impedance/calibration.h"
#include "tests/support/archive_writer.h"

namespace lobeset::ui {
namespace {

constexpr InstrumentKind kQz16 = 5;

struct Span {
  const char* name;
  std::uint32_t points;
  std::uint32_t startHz;
  std::uint32_t stopHz;
};

// From one hertz to the widest frequency an archive can hold, and sweeps
// without a span at all.
constexpr Span kSpans[] = {
    {"1 Hz at 7.1 MHz", 11, 7'100'000, 7'100'001},
    {"7.100-7.110 MHz", 201, 7'100'000, 7'110'000},
    {"1-30 MHz", 201, 1'000'000, 30'000'000},
    {"135.7-137.8 kHz", 101, 135'700, 137'800},
    {"0.1-600 MHz", 401, 100'000, 600'000'000},
    {"1 kHz-4.29 GHz", 401, 1'000, 4'294'967'295u},
    {"one point at 4.29 GHz", 1, 4'294'967'295u, 4'294'967'295u},
    {"all points at 145 MHz", 30, 145'000'000, 145'000'000},
};

// Every state the axis passes through, as ticks asked for.
class TickWatch {
 public:
  void watch(QValueAxis* axis) {
    const auto record = [this, axis] { m_most = std::max(m_most, TicksAsked(*axis)); };
    QObject::connect(axis, &QValueAxis::rangeChanged, record);
    QObject::connect(axis, &QValueAxis::tickIntervalChanged, record);
    QObject::connect(axis, &QValueAxis::tickAnchorChanged, record);
    QObject::connect(axis, &QValueAxis::tickTypeChanged, record);
  }
  double most() const { return m_most; }
  void reset() { m_most = 0; }

 private:
  double m_most = 0;
};

// Ends the test run with a message if a step does not finish: a frozen
// window would otherwise hang the suite. Generous on purpose; it measures
// nothing.
class HangGuard {
 public:
  explicit HangGuard(std::string step) : m_step(std::move(step)), m_thread([this] { run(); }) {}
  ~HangGuard() {
    {
      std::lock_guard lock(m_mutex);
      m_done = true;
    }
    m_wake.notify_one();
    m_thread.join();
  }

 private:
  void run() {
    std::unique_lock lock(m_mutex);
    if (m_wake.wait_for(lock, std::chrono::seconds(60), [this] { return m_done; })) return;
    std::fprintf(stderr, "hung for a minute: %s\n", m_step.c_str());
    std::abort();
  }
  std::string m_step;
  std::mutex m_mutex;
  std::condition_variable m_wake;
  bool m_done = false;
  std::thread m_thread;
};

TEST(AxisTicks, EveryStateBetweenTwoRangesAsksForFewTicks) {
  const AxisRange ranges[] = {{7.1 - 5e-8, 7.1 + 1.05e-6},
                              {7.0995, 7.1105},
                              {-0.45, 31.45},
                              {0.1356, 0.1379},
                              {-30, 630},
                              {-214, 4509},
                              {4290, 4299},
                              {-1e6, 1e6},
                              {1, 1 + 1e-9}};
  for (const AxisRange& from : ranges) {
    for (const AxisRange& to : ranges) {
      QValueAxis axis;
      SetAxisRange(&axis, from);
      TickWatch watch;
      watch.watch(&axis);
      SetAxisRange(&axis, to);
      EXPECT_LE(watch.most(), kMostTicks) << from.low << ".." << from.high << " then " << to.low << ".." << to.high;
      EXPECT_GE(TicksAsked(axis), 3) << to.low << ".." << to.high;
      EXPECT_EQ(axis.min(), to.low);
      EXPECT_EQ(axis.max(), to.high);
    }
  }
}

TEST(AxisTicks, LabelsTellNeighbouringTicksApart) {
  struct Case {
    double span;
    double interval;
    int decimals;
  } const cases[] = {{29, 10, 0}, {20, 5, 0}, {0.01, 0.002, 3}, {1e-6, 2e-7, 7}, {4300, 1000, 0}, {0.5, 0.1, 1}};
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(TickInterval(c.span), c.interval) << c.span;
    EXPECT_EQ(TickDecimals(TickInterval(c.span)), c.decimals) << c.span;
  }
}

TEST(PreviewSweepChange, EveryPairOfSpansIsPaintedWithFewTicks) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  std::vector<std::string> paths;
  for (const Span& span : kSpans) {
    tools::ArchiveContents contents;
    contents.points = tools::SyntheticSweep(kQz16, span.points, span.startHz, span.stopHz);
    contents.description = tools::DescriptionNaming(kQz16);
    paths.push_back(QFile::encodeName(folder.filePath(QString::fromLatin1(span.name))).toStdString());
    ASSERT_TRUE(tools::WriteFile(paths.back(), tools::EncodeArchive(contents)));
  }

  SweepPreviewWidget widget;
  widget.resize(900, 700);
  widget.show();
  TickWatch watch;
  std::vector<QValueAxis*> axes;
  for (QChartView* view : {static_cast<QChartView*>(widget.findChild<SwrChartView*>()),
                           static_cast<QChartView*>(widget.findChild<ImpedanceChartView*>())}) {
    ASSERT_NE(view, nullptr);
    for (QAbstractAxis* axis : view->chart()->axes()) {
      axes.push_back(qobject_cast<QValueAxis*>(axis));
      ASSERT_NE(axes.back(), nullptr);
      watch.watch(axes.back());
    }
  }

  const auto previewAndPaint = [&](std::size_t index, const std::string& step) {
    HangGuard guard(step);
    QSignalSpy shown(&widget, &SweepPreviewWidget::previewShown);
    widget.showArchive(paths[index], kQz16, EffectiveDefaults());
    ASSERT_TRUE(shown.wait(20'000)) << step;
    widget.repaint();  // synchronous: every axis is laid out and drawn
    ASSERT_TRUE(widget.isShowingPlots()) << step << ": " << widget.messageText().toStdString();
    EXPECT_EQ(widget.preview()->points.size(), kSpans[index].points) << step;
  };
  for (std::size_t from = 0; from < std::size(kSpans); ++from) {
    for (std::size_t to = 0; to < std::size(kSpans); ++to) {
      if (from == to) continue;
      const std::string step = std::string(kSpans[from].name) + " then " + kSpans[to].name;
      previewAndPaint(from, step);
      watch.reset();
      previewAndPaint(to, step);
      EXPECT_LE(watch.most(), kMostTicks) << step;
      for (QValueAxis* axis : axes) {
        EXPECT_LE(TicksAsked(*axis), kMostTicks) << step << ", " << axis->titleText().toStdString();
        EXPECT_LT(axis->min(), axis->max()) << step << ", " << axis->titleText().toStdString();
      }
    }
  }
}

}  // namespace
}  // namespace lobeset::ui
