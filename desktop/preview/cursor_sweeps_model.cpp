#include "cursor_sweeps_model.h"

#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>

#include "desktop/preview/chart_palette.h"
#include "desktop/preview/preview_loader.h"
#include "desktop/preview/preview_state.h"

namespace lobeset::ui {
namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

QPixmap Swatch(const QColor& colour) {
  QPixmap swatch(12, 12);
  swatch.fill(colour);
  return swatch;
}

}  // namespace

CursorSweepsModel::CursorSweepsModel(const PreviewState* state, QObject* parent)
    : QAbstractTableModel(parent), m_state(state) {
  for (auto signal : {&PreviewState::shownChanged, &PreviewState::pinsChanged, &PreviewState::cursorChanged,
                      &PreviewState::unitChanged})
    connect(state, signal, this, &CursorSweepsModel::refresh);
  refresh();
}

// Rebuilt whole on each change: a few rows, each a binary search and a readout.
void CursorSweepsModel::refresh() {
  beginResetModel();
  m_rows.clear();
  m_frequency.clear();
  const SweepPreview* previewed = m_state->sweep();
  const std::optional<std::size_t> cursor = m_state->cursor();
  if (previewed && cursor) {
    const std::shared_ptr<const LoadedPreview>& shown = m_state->shown();
    const double mhz = previewed->points[*cursor].frequencyMHz;
    const int decimals = shown->frequencyDecimals;
    const FrequencyUnit unit = m_state->unit();
    const texts::FrequencyScale scale{unit.name, unit.exponent};
    const ChartPalette palette = ChartPaletteFor(QGuiApplication::palette());
    const auto add = [&](const std::shared_ptr<const LoadedPreview>& sweep, const QString& name, const QColor& colour) {
      const OrderedSweep ordered{sweep->preview.points, sweep->order.indices(), sweep->preview.referenceOhms};
      m_rows.push_back({sweep, colour, sweep == shown,
                        texts::CompareSweepAt(name.toStdString(), ordered, sweep->preview, mhz, decimals, scale)});
    };
    // The previewed sweep is drawn in the plots' own colours even when pinned.
    for (const PreviewState::DrawnSweep& drawn : m_state->drawnSweeps())
      add(drawn.sweep, drawn.name, drawn.sweep == shown ? palette.swr : CurveColour(drawn.pinColour, palette));
    m_frequency = Text(texts::FrequencyText(mhz, decimals, scale));
  }
  if (m_rows.size() < 2) {
    m_rows.clear();
    m_frequency.clear();
  }
  endResetModel();
}

QString CursorSweepsModel::tableText() const {
  if (m_rows.empty()) return {};
  std::vector<texts::ComparedSweep> rows;
  for (const Row& row : m_rows) rows.push_back(row.compared);
  return Text(texts::ComparedTable(m_frequency.toStdString(), rows));
}

int CursorSweepsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int CursorSweepsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumns; }

QVariant CursorSweepsModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
  const Row& row = m_rows[static_cast<std::size_t>(index.row())];
  const int column = index.column();
  if (column == kSweep) {
    if (role == Qt::DisplayRole) return Text(row.compared.name);
    if (role == Qt::DecorationRole) return QIcon(Swatch(row.colour));
    if (role == Qt::ToolTipRole && row.previewed) return tr("The previewed sweep");
    if (role == Qt::FontRole && row.previewed) {
      QFont bold;
      bold.setBold(true);
      return bold;
    }
    return {};
  }
  if (role != Qt::DisplayRole) return {};
  const std::optional<texts::PointReadout>& r = row.compared.readout;
  if (!r) return column == kSwr ? Text(row.compared.absent) : QString();
  switch (column) {
    case kSwr:
      return Text(r->swr);
    case kReturnLoss:
      return Text(r->returnLoss);
    case kImpedance:
      return Text(r->impedance);
    case kMagnitude:
      return Text(r->magnitude);
    case kElement:
      return Text(r->element);
    case kQ:
      return Text(r->q);
    default:
      return {};
  }
}

QVariant CursorSweepsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kColumns) return {};
  if (section == kSweep) return Text(texts::ComparedSweepHeader(m_frequency.toStdString()));
  return Text(texts::ComparedColumns()[static_cast<std::size_t>(section - 1)]);
}

}  // namespace lobeset::ui
