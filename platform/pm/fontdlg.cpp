// The font dialog: family, size, bold and italic, as logical font attributes. With a printer
// presentation space it offers the scalable fonts and measures them in the printer's pels.
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLineEdit>

#include <algorithm>
#include <cstring>

#include "platform/pm/automationstate.h"
#include "platform/pm/core.h"
#include "platform/pm/modal.h"
#include "platform/pm/paint.h"
#include "platform/pm/pmdialog.h"
#include "platform/pm/pmstddlg.h"
#include "platform/pm/qtext.h"

using namespace pm::detail;

namespace {

// Lets the user choose a font and describes it in the caller's FONTDLG. WinFontDlg rejects a null
// structure and passes the rest to runFontDialog through callOnMain. The choice comes from an
// automation answer or from a QFontDialog, and both end in store, so the caller gets the same
// fields either way. A cancelled or unanswered dialog changes only lReturn in the structure.
void store(PFONTDLG fd, const std::string& face, int points, bool bold, bool italic) {
  std::memset(&fd->fAttrs, 0, sizeof fd->fAttrs);
  fd->fAttrs.usRecordLength = sizeof fd->fAttrs;
  // The memset above leaves the last byte zero, so a name cut to fit is still terminated.
  std::strncpy(fd->fAttrs.szFacename, face.c_str(), sizeof fd->fAttrs.szFacename - 1);
  fd->fAttrs.usCodePage = 932;
  if (bold) fd->fAttrs.fsSelection |= FATTR_SEL_BOLD;
  if (italic) fd->fAttrs.fsSelection |= FATTR_SEL_ITALIC;
  QFont f(toQ(face), points);
  if (fd->hpsPrinter) {
    // The printer's pels: the size the font has on the page.
    PresentationSpace* ps = findPS(fd->hpsPrinter);
    int resolution = ps ? ps->resolution : 300;
    // A point is 1/72 inch: 12 points at 300 pels per inch give 12 * 300 / 72 = 50 pels. The pixel
    // size replaces the point size set above, and at least 1 is kept because Qt refuses a size of
    // zero.
    f.setPixelSize(std::max(1, points * resolution / 72));
  }
  f.setBold(bold);
  f.setItalic(italic);
  // QFontMetrics takes the font as it is now, so size, bold and italic must be set before this.
  QFontMetrics fm(f);
  fd->fAttrs.lMaxBaselineExt = fm.height();
  fd->fAttrs.lAveCharWidth = fm.averageCharWidth();
  fd->fAttrs.fsFontUse = FATTR_FONTUSE_OUTLINE;
  fd->fxPointSize = MAKEFIXED(points, 0);
  // Tenths of a point: 12 points are stored as 120.
  fd->sNominalPointSize = static_cast<SHORT>(points * 10);
  fd->usWeight = bold ? 7 : 5;
  fd->usWidth = 5;
  fd->flType = (bold ? static_cast<ULONG>(FTYPE_BOLD) : 0UL) | (italic ? static_cast<ULONG>(FTYPE_ITALIC) : 0UL);
  fd->lEmHeight = fm.height();
  fd->lXHeight = fm.xHeight();
  fd->lExternalLeading = fm.leading();
  if (fd->pszFamilyname && fd->usFamilyBufLen > 0) {
    std::strncpy(fd->pszFamilyname, face.c_str(), fd->usFamilyBufLen - 1);
    // strncpy writes no terminator when the name fills the count, so the last byte of the buffer
    // is set here.
    fd->pszFamilyname[fd->usFamilyBufLen - 1] = 0;
  }
  fd->lReturn = DID_OK;
  fd->lSRC = 0;
}

HWND runFontDialog(HWND owner, PFONTDLG fd) {
  std::string family = fd->pszFamilyname ? fd->pszFamilyname : "";
  // The family buffer comes first, then the face name in the attributes; if both are empty, the
  // dialog's own font is the start.
  if (family.empty()) family = fd->fAttrs.szFacename;
  std::string title = fd->pszTitle ? fd->pszTitle : "";
  if (automationOn()) {
    recordModal({pm::automation::ModalKind::FontDialog, fd->usDlgId, title, family, fd->fl, owner});
    Answer answer;
    if (!takeAnswer(pm::automation::ModalKind::FontDialog, "\"" + title + "\"", answer)) {
      fd->lReturn = DID_ERROR;
      setError(PMERR_MODAL_NOT_ANSWERED);
      return 0;
    }
    if (answer.cancel) {
      fd->lReturn = DID_CANCEL;
      return 1;
    }
    store(fd, answer.text, static_cast<int>(answer.pointSize), answer.selection & FATTR_SEL_BOLD,
          answer.selection & FATTR_SEL_ITALIC);
    return 1;
  }
  QWidget* parent = nullptr;
  if (WindowPtr of = findWindow(frameOf(owner))) parent = of->widget;
  // Only whole points are used, and a size below 1 starts at 10. The value also serves below when
  // the chosen font has no point size.
  int points = FIXEDINT(fd->fxPointSize) > 0 ? FIXEDINT(fd->fxPointSize) : 10;
  QFont initial(family.empty() ? dialogFont().family() : toQ(family), points);
  initial.setBold(fd->fAttrs.fsSelection & FATTR_SEL_BOLD);
  initial.setItalic(fd->fAttrs.fsSelection & FATTR_SEL_ITALIC);
  QFontDialog dialog(initial, parent);
  // The sample text is put into a child widget further down, which requires Qt's own dialog.
  dialog.setOption(QFontDialog::DontUseNativeDialog, true);
  if (fd->fl & FNTS_FIXEDWIDTHONLY) dialog.setOption(QFontDialog::MonospacedFonts, true);
  if (fd->fl & FNTS_PROPORTIONALONLY) dialog.setOption(QFontDialog::ProportionalFonts, true);
  if (fd->hpsPrinter) dialog.setOption(QFontDialog::ScalableFonts, true);
  // The caller's sample text in the dialog's sample field.
  if (fd->pszPreview && *fd->pszPreview) {
    // The sample field is told from the dialog's other line edits by the group box that is its
    // direct parent.
    for (QLineEdit* edit : dialog.findChildren<QLineEdit*>())
      if (qobject_cast<QGroupBox*>(edit->parentWidget())) edit->setText(toQ(fd->pszPreview));
  }
  dialog.setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
  if (!title.empty()) dialog.setWindowTitle(toQ(title));
  if (runDialogModally(dialog) != QDialog::Accepted) {
    fd->lReturn = DID_CANCEL;
    return 1;
  }
  QFont chosen = dialog.selectedFont();
  std::string face;
  if (!fromQ(chosen.family(), face)) face = dialogFont().family().toStdString();
  // pointSize() is -1 for a font sized in pixels; the starting size is then stored.
  store(fd, face, chosen.pointSize() > 0 ? chosen.pointSize() : points, chosen.bold(),
        chosen.italic());
  return 1;
}

}  // namespace

HWND WinFontDlg(HWND, HWND hwndOwner, PFONTDLG pfntd) {
  if (!pfntd) {
    setError(PMERR_INVALID_PARAMETERS);
    return 0;
  }
  return callOnMain<HWND>([&] { return runFontDialog(hwndOwner, pfntd); }, 0, 0);
}
