/*
 * Runs the system's font dialog inside the constructor, with the caller's IFont as both input and
 * output. Its name, size and attributes are spread over a FONTDLG, and after OK the choice is read
 * back into the same object. Cancel, or a dialog that fails to start, leaves the font untouched.
 */
#include "platform/iclui/IFontDialog.h"

#include <cstring>

#include "platform/iclui/IException.h"

IFontDialog::IFontDialog(IWindow* parent, IWindow* owner, IFont& font, const Settings& settings)
    : pressedOK_(false) {
  FONTDLG dialog;
  std::memset(&dialog, 0, sizeof dialog);
  dialog.cbSize = sizeof dialog;
  // A writable buffer handed over with its length. The zero fill keeps a cut name terminated, and
  // the name is read back from here when the dialog returns no face name.
  char family[64] = {};
  std::strncpy(family, font.name(), sizeof family - 1);
  dialog.pszFamilyname = family;
  dialog.usFamilyBufLen = sizeof family;
  // The size travels as a fixed-point number with the points in the integer part.
  dialog.fxPointSize = MAKEFIXED(font.pointSize(), 0);
  IString preview = settings.previewText(), title = settings.title();
  dialog.pszPreview = preview.isEmpty() ? nullptr : const_cast<char*>((const char*)preview);
  dialog.pszTitle = title.isEmpty() ? nullptr : const_cast<char*>((const char*)title);
  dialog.fl = FNTS_CENTER | FNTS_INITFROMFATTRS;
  if (font.isVectorOnly()) dialog.fl |= FNTS_VECTORONLY;
  if (font.isNonPropOnly()) dialog.fl |= FNTS_FIXEDWIDTHONLY;
  dialog.flFlags = FNTF_NOVIEWPRINTERFONTS;
  dialog.fAttrs.usRecordLength = sizeof dialog.fAttrs;
  std::strncpy(dialog.fAttrs.szFacename, font.name(), sizeof dialog.fAttrs.szFacename - 1);
  dialog.fAttrs.usCodePage = 932;
  if (font.isBold()) dialog.fAttrs.fsSelection |= FATTR_SEL_BOLD;
  if (font.isItalic()) dialog.fAttrs.fsSelection |= FATTR_SEL_ITALIC;
  dialog.flType = (font.isBold() ? (ULONG)FTYPE_BOLD : 0UL) | (font.isItalic() ? (ULONG)FTYPE_ITALIC : 0UL);
  HWND ran = WinFontDlg(parent ? parent->handle() : HWND_DESKTOP, owner ? owner->handle() : 0,
                        &dialog);
  if (!ran) ITHROW(IAccessError("The font dialog could not be shown"));
  pressedOK_ = dialog.lReturn == (LONG)DID_OK;
  if (!pressedOK_) return;
  IString face = dialog.fAttrs.szFacename[0] ? IString(dialog.fAttrs.szFacename) : IString(family);
  font.setName(face);
  long points = FIXEDINT(dialog.fxPointSize);
  // The fallback size is in tenths of a point and is rounded: 105 gives (105 + 5) / 10 = 11. If
  // neither field is positive, the font keeps its old size.
  if (points <= 0 && dialog.sNominalPointSize > 0) points = (dialog.sNominalPointSize + 5) / 10;
  if (points > 0) font.setPointSize((unsigned long)points);
  font.setBold((dialog.fAttrs.fsSelection & FATTR_SEL_BOLD) != 0);
  font.setItalic((dialog.fAttrs.fsSelection & FATTR_SEL_ITALIC) != 0);
  font.useVectorOnly((dialog.fAttrs.fsFontUse & FATTR_FONTUSE_OUTLINE) != 0);
}

IFontDialog::~IFontDialog() {}
