#include "convert_lobeset_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <algorithm>

#include "conversion/batch.h"
#include "conversion/batch_outputs.h"
#include "conversion/conversion_notices.h"
#include "conversion/document.h"
#include "conversion/folder_listing.h"
#include "desktop/form/archive_name_model.h"
#include "desktop/form/batch_event_pump.h"
#include "desktop/form/dialog_units.h"

namespace lobeset::ui {

namespace {

std::string FileSystemBytes(const QString& path) { return QFile::encodeName(path).toStdString(); }

// A folder dialog opens where its field points, so that Browse... refines
// the choice; with the field empty, where the user last went.
QString DialogStartFolder(const QLineEdit& field, const QString& lastChosen) {
  const QString typed = field.text().trimmed();
  return typed.isEmpty() ? lastChosen : typed;
}

// The status bar's text after a batch: the result, the first file that a
// later archive of the batch overwrote, and the first archive with points
// that could not be computed (names as the file system's bytes).
QString ResultText(const BatchResult& result, const std::vector<BatchJob>& jobs,
                   const std::vector<std::string>& pointNotices) {
  return QFile::decodeName(QByteArray::fromStdString(BatchStatusText(result, jobs, pointNotices)));
}

// Every failure is shown in a warning box as it comes. Converted entries are
// deselected as they finish, so a warning box raised later in the batch
// shows the progress behind it.
class FormBatchObserver final : public BatchObserver {
 public:
  FormBatchObserver(std::function<void(const QString&)> warn, std::function<void(std::size_t)> converted,
                    std::function<void(std::size_t, std::size_t)> progress, const OutputFormat& format)
      : m_warn(std::move(warn)), m_converted(std::move(converted)), m_progress(std::move(progress)), m_format(format) {}

  // Told in the status bar afterwards, not in a box: the archive converted.
  void OnPointsNotComputed(std::size_t, const BatchJob& job, std::uint64_t notComputed, std::uint64_t pointCount,
                           bool kindNamed) override {
    m_pointNotices.push_back(NotComputedPointsNotice(job.name, notComputed, pointCount, kindNamed, m_format));
  }
  const std::vector<std::string>& pointNotices() const { return m_pointNotices; }

  void OnFailure(std::size_t jobIndex, const BatchJob&, FailureStage, const std::string& message) override {
    m_failedJob = jobIndex;
    m_anyFailed = true;
    m_warn(QString::fromUtf8(message));
  }

  void OnProgress(std::size_t done, std::size_t total) override {
    const std::size_t job = done - 1;
    if (!(m_anyFailed && m_failedJob == job)) m_converted(job);
    m_progress(done, total);
  }

 private:
  std::function<void(const QString&)> m_warn;
  std::function<void(std::size_t)> m_converted;
  std::function<void(std::size_t, std::size_t)> m_progress;
  OutputFormat m_format;
  std::vector<std::string> m_pointNotices;
  std::size_t m_failedJob = 0;
  bool m_anyFailed = false;
};

}  // namespace

CconvertLobesetView::CconvertLobesetView(CconvertLobesetDoc& document, QWidget* parent)
    : QScrollArea(parent), m_document(document), m_prompts(DesktopPrompts()) {
  setFocusPolicy(Qt::NoFocus);
  setWidgetResizable(false);
  createControls();
  setWidget(m_form);
}

void CconvertLobesetView::setPrompts(Prompts prompts) { m_prompts = std::move(prompts); }

QLineEdit* CconvertLobesetView::createFolderField(const char* id) {
  auto* field = new QLineEdit(m_form);
  field->setObjectName(QString::fromLatin1(id));
  // Files dropped anywhere on the window are opened by the window; a field
  // would paste their names instead.
  field->setAcceptDrops(false);
  return field;
}

QPushButton* CconvertLobesetView::createButton(const QString& text, const char* id) {
  auto* button = new QPushButton(text, m_form);
  button->setObjectName(QString::fromLatin1(id));
  button->setAutoDefault(false);
  return button;
}

void CconvertLobesetView::createLabel(const QString& text, const QRect& geometry, QWidget* buddy) {
  auto* label = new QLabel(text, m_form);
  label->setGeometry(geometry);
  label->setBuddy(buddy);
}

void CconvertLobesetView::createControls() {
  m_form = new QWidget;
  m_form->setObjectName(QStringLiteral("IDD_CONVERTLOBESET_FORM"));
  const DialogUnits units(m_form->font());
  m_form->setFixedSize(units.size(252, 242));

  // Created in tab order; the labels take no focus.
  m_inputFolder = createFolderField("IDC_INPUT_FOLDER");
  m_inputFolder->setGeometry(units.rect(7, 19, 180, 14));
  QPushButton* browseInput = createButton(tr("Browse..."), "IDC_BROWSE_INPUT");
  browseInput->setGeometry(units.rect(195, 19, 50, 14));
  m_selectAll = new QCheckBox(tr("Select All"), m_form);
  m_selectAll->setObjectName(QStringLiteral("IDC_SELECT_ALL"));
  m_selectAll->setGeometry(units.rect(7, 175, 45, 10));
  m_outputFolder = createFolderField("IDC_OUTPUT_FOLDER");
  m_outputFolder->setGeometry(units.rect(5, 202, 180, 14));
  QPushButton* browseOutput = createButton(tr("Browse..."), "IDC_BROWSE_OUTPUT");
  browseOutput->setGeometry(units.rect(195, 202, 50, 14));
  QPushButton* convert = createButton(tr("Convert"), "IDC_CONVERT");
  convert->setAutoDefault(true);  // Enter on a focused Convert converts, as Space does
  convert->setGeometry(units.rect(195, 221, 50, 14));
  QPushButton* clear = createButton(tr("Clear"), "IDC_CLEAR");
  clear->setGeometry(units.rect(195, 54, 50, 14));

  m_names = new ArchiveNameModel(this);
  m_fileList = new QListView(m_form);
  m_fileList->setObjectName(QStringLiteral("IDC_FILE_LIST"));
  m_fileList->setModel(m_names);
  m_fileList->setSelectionMode(QAbstractItemView::MultiSelection);  // a click toggles its entry
  m_fileList->setUniformItemSizes(true);                            // keeps 100,000 names fast to lay out
  m_fileList->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_fileList->setGeometry(units.rect(7, 54, 178, 118));

  createLabel(tr("Input files"), units.rect(7, 41, 33, 8), m_fileList);
  createLabel(tr("Output folder"), units.rect(7, 190, 168, 8), m_outputFolder);
  createLabel(tr("Input folder"), units.rect(7, 7, 39, 8), m_inputFolder);
  // Keep the template's tab order: the list comes after Clear.
  setTabOrder(clear, m_fileList);

  connect(browseInput, &QPushButton::clicked, this, &CconvertLobesetView::OnBrowseInput);
  connect(clear, &QPushButton::clicked, this, &CconvertLobesetView::OnClearList);
  connect(browseOutput, &QPushButton::clicked, this, &CconvertLobesetView::OnBrowseOutput);
  connect(convert, &QPushButton::clicked, this, &CconvertLobesetView::OnConvert);
  connect(m_selectAll, &QCheckBox::clicked, this, &CconvertLobesetView::OnSelectAll);
  connect(m_fileList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &CconvertLobesetView::OnSelectionChanged);
  m_fileList->installEventFilter(this);
  connect(m_fileList, &QListView::doubleClicked, this,
          [this](const QModelIndex& index) { emit previewRequested(archivePath(index.row())); });
}

QSize CconvertLobesetView::sizeHint() const {
  const int frame = 2 * frameWidth();
  return m_form->size() + QSize(frame, frame);
}

void CconvertLobesetView::OnInitialUpdate() {
  QWidget* frame = window();
  updateGeometry();
  // The frame's size hint is what it needs around this view's hint.
  const QSize needed = frame == this ? sizeHint() : frame->sizeHint();
  frame->resize(frame->size().boundedTo(needed));
}

void CconvertLobesetView::OnBrowseInput() {
  const QString folder = m_prompts.chooseFolder(window(), tr("Select Input Folder"),
                                                DialogStartFolder(*m_inputFolder, m_lastChosen.input));
  if (folder.isEmpty()) return;
  m_lastChosen.input = folder;
  listFolder(folder);
}

void CconvertLobesetView::listFolder(const QString& folder) {
  m_inputFolder->setText(folder);
  emit listReplaced();
  FillFileList(folder);
  if (m_outputFolder->text().isEmpty()) m_outputFolder->setText(folder);
}

void CconvertLobesetView::OnBrowseOutput() {
  const QString folder = m_prompts.chooseFolder(window(), tr("Select Output Folder"),
                                                DialogStartFolder(*m_outputFolder, m_lastChosen.output));
  if (folder.isEmpty()) return;
  m_lastChosen.output = folder;
  m_outputFolder->setText(folder);
}

void CconvertLobesetView::FillFileList(const QString& folder) {
  std::vector<std::string> found = ListArchiveNames(FileSystemBytes(folder));
  if (found.empty()) return;
  const std::vector<int> selected = selectedRows();
  const std::vector<int> newRowOfOld = m_names->insertSorted(std::move(found));
  std::vector<int> reselect;
  reselect.reserve(selected.size());
  for (int row : selected) reselect.push_back(newRowOfOld[static_cast<std::size_t>(row)]);
  selectRows(reselect);  // the merge keeps old rows in order, so still sorted
}

void CconvertLobesetView::OnClearList() {
  m_names->assign({});
  emit listReplaced();
}

void CconvertLobesetView::OnSelectAll() {
  const int count = m_names->rowCount();
  if (!m_selectAll->isChecked() || count == 0) {
    m_fileList->clearSelection();
    return;
  }
  m_fileList->selectionModel()->select(QItemSelection(m_names->index(0), m_names->index(count - 1)),
                                       QItemSelectionModel::Select);
}

void CconvertLobesetView::OnConvert() {
  // An empty field would make every output path start at the root folder.
  if (m_outputFolder->text().isEmpty()) {
    m_prompts.warn(window(), tr("Please select an output folder."));
    return;
  }
  const std::vector<int> rows = selectedRows();
  std::vector<std::string> names;
  names.reserve(rows.size());
  for (int row : rows) names.push_back(m_names->name(row));
  const std::vector<BatchJob> jobs =
      PlanFolderBatch(FileSystemBytes(m_inputFolder->text()), FileSystemBytes(m_outputFolder->text()), names,
                      FileExtension(m_document.Session().Format().file));

  // The batch runs here, with one worker on the UI thread, so that failure
  // boxes come one at a time and in order; between archives the pump
  // repaints the window.
  BatchResult result;
  std::vector<std::string> pointNotices;
  {
    m_converting = true;
    // Disabling moves the focus away; it returns to where it was.
    const QPointer<QWidget> focused = QApplication::focusWidget();
    m_form->setEnabled(false);
    emit batchStarted(jobs.size());
    BatchEventPump pump(window());
    FormBatchObserver observer([this](const QString& text) { m_prompts.warn(window(), text); },
                               [this, &rows](std::size_t job) { deselectRow(rows[job]); },
                               [this, &pump](std::size_t done, std::size_t total) {
                                 emit batchProgress(done, total);
                                 pump.pump(done, total);
                               },
                               m_document.Session().Format());
    result = RunBatch(jobs, m_document.Session(), 1, observer);
    pointNotices = observer.pointNotices();
    m_form->setEnabled(true);
    if (focused) focused->setFocus();
    m_converting = false;
  }

  m_names->assign(std::move(result.failedNames));
  m_selectAll->setChecked(false);
  emit statusMessage(ResultText(result, jobs, pointNotices));
  emit batchFinished();
}

void CconvertLobesetView::OnSelectionChanged() {
  // Entries deselected one by one during a batch are no request.
  if (m_converting) return;
  const std::vector<int> rows = selectedRows();
  if (rows.size() == 1) emit previewRequested(archivePath(rows.front()));
}

bool CconvertLobesetView::eventFilter(QObject* watched, QEvent* event) {
  // On release the list has already moved its cursor; in this list the keys
  // move the cursor without touching the selection.
  if (watched == m_fileList && event->type() == QEvent::KeyRelease && !m_converting) {
    switch (static_cast<QKeyEvent*>(event)->key()) {
      case Qt::Key_Up:
      case Qt::Key_Down:
      case Qt::Key_PageUp:
      case Qt::Key_PageDown:
      case Qt::Key_Home:
      case Qt::Key_End:
        if (const QModelIndex current = m_fileList->currentIndex(); current.isValid())
          emit previewRequested(archivePath(current.row()));
        break;
      default:
        break;
    }
  }
  return QScrollArea::eventFilter(watched, event);
}

std::string CconvertLobesetView::archivePath(int row) const {
  return PlanFolderBatch(FileSystemBytes(m_inputFolder->text()), {}, {m_names->name(row)}).front().inputPath;
}

std::vector<int> CconvertLobesetView::selectedRows() const {
  std::vector<int> rows;
  for (const QItemSelectionRange& range : m_fileList->selectionModel()->selection()) {
    for (int row = range.top(); row <= range.bottom(); ++row) rows.push_back(row);
  }
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}

void CconvertLobesetView::selectRows(const std::vector<int>& sortedRows) {
  QItemSelection selection;
  for (std::size_t first = 0; first < sortedRows.size();) {
    std::size_t last = first;
    while (last + 1 < sortedRows.size() && sortedRows[last + 1] == sortedRows[last] + 1) ++last;
    selection.select(m_names->index(sortedRows[first]), m_names->index(sortedRows[last]));
    first = last + 1;
  }
  if (!selection.isEmpty()) m_fileList->selectionModel()->select(selection, QItemSelectionModel::Select);
}

void CconvertLobesetView::deselectRow(int row) {
  m_fileList->selectionModel()->select(m_names->index(row), QItemSelectionModel::Deselect);
}

}  // namespace lobeset::ui
