// The standard file dialog: title, OK button text, a start directory and a file name or pattern.
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include <cstring>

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
  // The start: the directory up to the last '/', and a name that may be a pattern.
  size_t slash = start.rfind('/');
  std::string dir = slash == std::string::npos ? "" : start.substr(0, slash + 1);
  std::string name = slash == std::string::npos ? start : start.substr(slash + 1);
  QWidget* parent = nullptr;
  if (WindowPtr of = findWindow(frameOf(owner))) parent = of->widget;
  QFileDialog dialog(parent);
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  // The system's dialog asks nothing about an existing file: the program asks its own question
  // (replace or append, or a refusal), and a second one in front of it would be the toolkit's.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  dialog.setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
  bool save = fd->fl & FDS_SAVEAS_DIALOG;
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // The open form takes a typed name that does not exist yet too: the program decides what a
  // missing file means (the log document asks whether to start a new log).
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setWindowTitle(title.empty() ? QString::fromUtf16(save ? u"名前を付けて保存" : u"開く")
                                      : toQ(title));
  if (fd->pszOKButton) dialog.setLabelText(QFileDialog::Accept, toQ(fd->pszOKButton).remove(QLatin1Char('~')));
  dialog.setDirectory(dir.empty() ? QDir::currentPath() : toQ(dir));
  QString qname = toQ(name);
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
    std::string sjis;
    if (fromQ(chosen, sjis) && sjis.size() < CCHMAXPATH) {
      std::strcpy(fd->szFullFile, sjis.c_str());
      finish(fd, DID_OK, FDS_SUCCESSFUL);
      return 1;
    }
    // A name the program cannot hold is refused; the user chooses again.
    QMessageBox::warning(&dialog, dialog.windowTitle(),
                         QString::fromUtf16(u"このファイル名はシフトJISで表せないため使えません:\n") + chosen);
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
