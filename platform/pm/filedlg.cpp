// The standard file dialog: title, OK button text, a start directory and a file name or pattern.
#include <QApplication>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTreeView>

#include <cstring>

#include "platform/os/files.h"
#include "platform/pm/automationstate.h"
#include "platform/pm/core.h"
#include "platform/pm/modal.h"
#include "platform/pm/pmdialog.h"
#include "platform/pm/pmstddlg.h"
#include "platform/pm/qtext.h"
#include "platform/text/cp932.h"

using namespace pm::detail;

namespace {

const char* kindOf(ULONG fl) { return (fl & FDS_SAVEAS_DIALOG) ? "save" : "open"; }

// The detail view's columns in the program's language: the size in bytes, the kind of entry
// from its extension, the time of the last change as numbers. (The toolkit's own texts come in
// English units, MIME names and month names, whatever its translation.)
class DetailTexts : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  enum Column { Name, Size, Type, Modified };

  QVariant data(const QModelIndex& index, int role) const override {
    auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || !files || index.column() == Name)
      return QIdentityProxyModel::data(index, role);
    QFileInfo info = files->fileInfo(mapToSource(index));
    switch (index.column()) {
      case Size:
        if (info.isDir()) return QString();
        return QLocale(QLocale::Japanese).toString(info.size()) + QString::fromUtf16(u" バイト");
      case Type:
        if (info.isDir()) return QString::fromUtf16(u"フォルダー");
        if (info.suffix().isEmpty()) return QString::fromUtf16(u"ファイル");
        return info.suffix().toUpper() + QString::fromUtf16(u" ファイル");
      case Modified:
        return info.lastModified().toString(QStringLiteral("yyyy/MM/dd HH:mm"));
      default:
        return QIdentityProxyModel::data(index, role);
    }
  }
};

// The detail columns show their whole texts; the name takes the rest of the width.
void fitDetailColumns(QFileDialog& dialog) {
  auto* view = dialog.findChild<QTreeView*>();
  if (!view) return;
  QHeaderView* header = view->header();
  header->setStretchLastSection(false);
  header->setSectionResizeMode(DetailTexts::Name, QHeaderView::Stretch);
  for (int c : {DetailTexts::Size, DetailTexts::Type, DetailTexts::Modified})
    header->setSectionResizeMode(c, QHeaderView::ResizeToContents);
}

void finish(PFILEDLG fd, LONG ret, LONG src) {
  fd->lReturn = ret;
  fd->lSRC = src;
}

HWND runFileDialog(HWND owner, PFILEDLG fd) {
  std::string start(fd->szFullFile, strnlen(fd->szFullFile, CCHMAXPATH));
  std::string title = fd->pszTitle ? fd->pszTitle : "";
  if (automationOn()) {
    recordModal({pm::automation::ModalKind::FileDialog, fd->usDlgId, title, start, fd->fl, owner});
    Answer answer;
    if (!takeAnswer(pm::automation::ModalKind::FileDialog,
                    std::string(kindOf(fd->fl)) + " \"" + title + "\"", answer)) {
      finish(fd, DID_ERROR, FDS_ERR_INVALID_DIALOG);
      setError(PMERR_MODAL_NOT_ANSWERED);
      return 0;
    }
    if (answer.cancel) {
      finish(fd, DID_CANCEL, FDS_SUCCESSFUL);
      return 1;
    }
    if (answer.text.size() >= CCHMAXPATH) {
      finish(fd, DID_ERROR, FDS_ERR_PATH_TOO_LONG);
      return 0;
    }
    std::strcpy(fd->szFullFile, answer.text.c_str());
    finish(fd, DID_OK, FDS_SUCCESSFUL);
    return 1;
  }
  // The start: the directory up to the last '/', and a name that may be a pattern, both as the
  // disk names them.
  std::string startUtf8;
  const QString qstart =
      systemPath(start.c_str(), startUtf8) ? QString::fromStdString(startUtf8) : toQ(start);
  const qsizetype slash = qstart.lastIndexOf(QLatin1Char('/'));
  const QString dir = qstart.left(slash + 1);
  QString qname = qstart.mid(slash + 1);
  QWidget* parent = nullptr;
  if (WindowPtr of = findWindow(frameOf(owner))) parent = of->widget;
  QFileDialog dialog(parent);
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  // The system's dialog asks nothing about an existing file: the program asks its own question
  // (replace or append, or a refusal), and a second one in front of it would be the toolkit's.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  dialog.setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
  dialog.setProxyModel(new DetailTexts(&dialog));
  fitDetailColumns(dialog);
  bool save = fd->fl & FDS_SAVEAS_DIALOG;
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // The open form takes a typed name that does not exist yet too: the program decides what a
  // missing file means (the log document asks whether to start a new log).
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setWindowTitle(title.empty() ? QString::fromUtf16(save ? u"名前を付けて保存" : u"開く")
                                      : toQ(title));
  if (fd->pszOKButton) dialog.setLabelText(QFileDialog::Accept, toQ(fd->pszOKButton).remove(QLatin1Char('~')));
  dialog.setDirectory(dir.isEmpty() ? QDir::currentPath() : dir);
  // "*.*" names every file, those without an extension too, as the file system's search does.
  if (qname == QLatin1String("*.*")) qname = QStringLiteral("*");
  if (qname.contains(QLatin1Char('*')) || qname.contains(QLatin1Char('?')))
    dialog.setNameFilter(qname);
  else if (!qname.isEmpty())
    dialog.selectFile(qname);
  for (;;) {
    if (runDialogModally(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
      finish(fd, DID_CANCEL, FDS_SUCCESSFUL);
      return 1;
    }
    QString chosen = dialog.selectedFiles().front();
    // Strictly: a name on the disk that holds one of the characters standing for a byte
    // without a character names no file the program could open.
    std::string sjis;
    QString refusal;
    if (!cp932::fromUtf16(std::u16string_view(reinterpret_cast<const char16_t*>(chosen.utf16()),
                                              static_cast<size_t>(chosen.size())),
                          sjis)) {
      refusal = QString::fromUtf16(u"このファイル名はシフトJISで表せないため使えません:\n");
    } else if (sjis.size() >= CCHMAXPATH) {
      refusal = QString::fromUtf16(u"このファイル名はフォルダーを含めて長すぎるため使えません"
                                   u"（%1 バイト，最大 %2 バイト）:\n")
                    .arg(sjis.size())
                    .arg(CCHMAXPATH - 1);
    } else {
      std::strcpy(fd->szFullFile, sjis.c_str());
      finish(fd, DID_OK, FDS_SUCCESSFUL);
      return 1;
    }
    // A name the program cannot hold is refused, with its reason; the user chooses again.
    refusal += chosen;
    std::string notice;
    fromQ(refusal, notice);
    automationNotice(notice);
    QMessageBox::warning(&dialog, dialog.windowTitle(), refusal);
  }
}

}  // namespace

HWND WinFileDlg(HWND, HWND hwndOwner, PFILEDLG pfild) {
  if (!pfild) {
    setError(PMERR_INVALID_PARAMETERS);
    return 0;
  }
  return callOnMain<HWND>([&] { return runFileDialog(hwndOwner, pfild); }, 0, 0);
}

BOOL PmPressFileDialogButton(ULONG button) {
  return callOnMain<BOOL>([&]() -> BOOL {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* dialog = qobject_cast<QFileDialog*>(w);
      if (!dialog || !dialog->isVisible()) continue;
      QAbstractButton* target = nullptr;
      // A question the dialog shows in front of itself takes the click: Yes or No.
      for (QMessageBox* box : dialog->findChildren<QMessageBox*>()) {
        if (box->isVisible())
          target = box->button(button == DID_OK ? QMessageBox::Yes : QMessageBox::No);
      }
      if (auto* buttons = dialog->findChild<QDialogButtonBox*>(); buttons && !target) {
        for (QAbstractButton* b : buttons->buttons()) {
          QDialogButtonBox::ButtonRole role = buttons->buttonRole(b);
          if ((button == DID_OK && role == QDialogButtonBox::AcceptRole) ||
              (button == DID_CANCEL && role == QDialogButtonBox::RejectRole))
            target = b;
        }
      }
      if (!target) return FALSE;
      // Clicked from the dialog's own loop, as a real click comes, not inside the caller.
      QMetaObject::invokeMethod(target, &QAbstractButton::click, Qt::QueuedConnection);
      return TRUE;
    }
    return FALSE;
  });
}

ULONG PmQueryFileDialogRow(const char* name, char* buffer, ULONG size) {
  return callOnMain<ULONG>([&]() -> ULONG {
    if (!buffer || !size || !name) return 0;
    buffer[0] = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* dialog = qobject_cast<QFileDialog*>(w);
      if (!dialog || !dialog->isVisible()) continue;
      auto* view = dialog->findChild<QTreeView*>();
      QAbstractItemModel* model = view ? view->model() : nullptr;
      if (!model) return 0;
      QString wanted = toQ(name);
      QModelIndex root = view->rootIndex();
      for (int row = 0; row < model->rowCount(root); ++row) {
        if (model->index(row, 0, root).data().toString() != wanted) continue;
        // Each column's text as the view draws it: elided to the column's width.
        QString line;
        const int margin = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
        for (int c = 1; c < model->columnCount(root); ++c) {
          QString text = model->index(row, c, root).data().toString();
          int width = view->header()->sectionSize(c) - margin;
          if (c > 1) line += QLatin1Char('\t');
          line += view->fontMetrics().elidedText(text, Qt::ElideMiddle, width);
        }
        std::string sjis;
        if (!fromQ(line, sjis)) return 0;
        size_t n = std::min<size_t>(sjis.size(), size - 1u);
        std::memcpy(buffer, sjis.data(), n);
        buffer[n] = 0;
        return static_cast<ULONG>(n);
      }
      return 0;
    }
    return 0;
  });
}
