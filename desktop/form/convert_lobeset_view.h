#pragma once
// The conversion form: the input folder and its archive names, the output
// folder, and Convert. It reads and updates its controls; listing the folder
// and converting are the conversion library's (core/conversion).

#include <QScrollArea>
#include <cstddef>
#include <string>
#include <vector>

#include "desktop/form/prompts.h"

class QCheckBox;
class QLineEdit;
class QListView;
class QPushButton;

namespace lobeset {
class CconvertLobesetDoc;
}

namespace lobeset::ui {

class ArchiveNameModel;

// A scroll area around a fixed-size form, so that a frame smaller than the
// form scrolls it. Controls are named after their ids (IDC_FILE_LIST, ...).
class CconvertLobesetView : public QScrollArea {
  Q_OBJECT

 public:
  // `document` is loaded with each archive of a batch; it must outlive the view.
  explicit CconvertLobesetView(CconvertLobesetDoc& document, QWidget* parent = nullptr);

  void setPrompts(Prompts prompts);

  // The folder each folder dialog chose last, which the window keeps
  // between runs. A dialog opens at the folder in its field, else there.
  struct ChosenFolders {
    QString input;
    QString output;
  };
  [[nodiscard]] const ChosenFolders& lastChosenFolders() const { return m_lastChosen; }
  void setLastChosenFolders(ChosenFolders folders) { m_lastChosen = std::move(folders); }

  // Appends the names in `folder` that contain ".lobeset", in sorted place;
  // entries already listed keep their selection.
  void FillFileList(const QString& folder);

  // What Browse... does with the folder it was given: the folder becomes
  // the input folder (and the output folder when that is empty), and its
  // archives are listed.
  void listFolder(const QString& folder);

  // Shrinks the window that holds the form until the whole form just shows;
  // a window already smaller keeps its size and the form scrolls.
  void OnInitialUpdate();

  // The form with this area's frame: what the window must show.
  QSize sizeHint() const override;

 protected:
  // Arrow keys in the list move the preview to the entry under the cursor.
  bool eventFilter(QObject* watched, QEvent* event) override;

 signals:
  // The result of a batch, for the main window's status bar.
  void statusMessage(const QString& text);
  // One entry was selected alone or double-clicked: the archive's path, as
  // a conversion would read it (file-system bytes).
  void previewRequested(const std::string& archivePath);
  // The list was emptied with Clear, or another folder is being listed:
  // whatever was previewed from it is no longer in view.
  void listReplaced();
  // While Convert runs: the form is disabled, and after each archive the
  // window repaints (input waits until the batch ends).
  void batchStarted(std::size_t total);
  void batchProgress(std::size_t done, std::size_t total);
  void batchFinished();

 private slots:
  void OnBrowseInput();
  void OnBrowseOutput();
  void OnClearList();
  void OnSelectAll();
  void OnConvert();
  void OnSelectionChanged();

 private:
  void createControls();
  QLineEdit* createFolderField(const char* id);
  QPushButton* createButton(const QString& text, const char* id);
  void createLabel(const QString& text, const QRect& geometry, QWidget* buddy);

  [[nodiscard]] std::vector<int> selectedRows() const;
  void selectRows(const std::vector<int>& sortedRows);
  void deselectRow(int row);
  [[nodiscard]] std::string archivePath(int row) const;

  CconvertLobesetDoc& m_document;
  Prompts m_prompts;
  ArchiveNameModel* m_names = nullptr;
  QWidget* m_form = nullptr;
  QLineEdit* m_inputFolder = nullptr;
  QLineEdit* m_outputFolder = nullptr;
  QCheckBox* m_selectAll = nullptr;
  QListView* m_fileList = nullptr;
  bool m_converting = false;
  ChosenFolders m_lastChosen;
};

}  // namespace lobeset::ui
