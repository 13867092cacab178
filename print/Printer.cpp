// The printer settings: restoring them from the print profile and storing what the user
// confirms. Everything here runs on the main thread.
#include "print/Printer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "print/ProfileFile.h"
#include "resources/commands.h"
#include "resources/dialogs_print.h"

namespace {

// The profile keys, shared by the code that restores a setting and the code that stores it. The
// queue and form are kept by name, the font and margins as packed records of a fixed size, and the
// scale as a percentage written in decimal text.
const char* const keyQueue = "SPOOL_QUEUE";
const char* const keyForm = "SPOOL_FORM";
const char* const keyFont = "SPOOL_FONT";
const char* const keyMargin = "SPOOL_MARGIN";
const char* const keyScale = "SPOOL_SCALE";

// Either code means that a call made without a buffer found data and has put the size it needs in
// the caller's variable. Zero is no such answer, since it leaves nothing to fetch.
bool isBufferAnswer(SPLERR rc) { return rc == ERROR_MORE_DATA || rc == NERR_BufTooSmall; }

}  // namespace

// The queue comes first because the form and font steps open a context on it. Their return codes
// are dropped: a queue, form or font still unset is asked for again by print(). With no font
// record in the profile, selectFont(false) opens the font dialog even from here.
Printer::Printer(HWND owner_) : owner(owner_) {
  hab = WinQueryAnchorBlock(owner);
  std::string path = printProfilePath(std::getenv("USER_INI"));
  delete printProfile;  // the program makes one Printer; a test makes several in turn
  printProfile = new ProfileFile(hab, path.c_str(), "KAPO");
  fontRecord = FontRecord{};
  selectQueue(false);
  selectForm(false);
  selectFont(false);
  selectMargins(false);
  selectZoom(false);
}

// The queue records lie inside queueBuffer, so freeing it releases them too.
Printer::~Printer() { delete[] queueBuffer; }

int Printer::chooseFont() { return selectFont(true); }
int Printer::choosePrinter() { return selectQueue(true); }
int Printer::chooseForm() { return selectForm(true); }
int Printer::chooseMargins() { return selectMargins(true); }
int Printer::chooseZoom() { return selectZoom(true); }

const char* Printer::faceName() { return fontRecord.attrs.szFacename; }

const char* Printer::queueDescription() {
  const PRQINFO3* q = selectedQueueRecord();
  return q && q->pszComment ? q->pszComment : "";
}

HCINFO* Printer::currentForm() { return formIndex >= 0 ? &forms[formIndex] : nullptr; }

// The pointer leads into queueBuffer and is good only until selectQueue() replaces that buffer.
// Both bounds are checked, so an empty list or an index of -1 gives null.
const PRQINFO3* Printer::selectedQueueRecord() const {
  return queues && queueIndex >= 0 && queueIndex < queueCount ? &queues[queueIndex] : nullptr;
}

HCINFO Printer::layoutForm() const {
  if (formIndex >= 0) return forms[formIndex];
  for (int i = 0; i < formCount; ++i)
    if (forms[i].flAttributes & HCAPS_CURRENT) return forms[i];
  if (formCount > 0) return forms[0];
  // With no forms known, the layout still gets a sheet: 210 by 297 millimetres, with the clip
  // limits at its edges.
  HCINFO a4{};
  std::strcpy(a4.szFormname, "A4");
  a4.cx = 210;
  a4.cy = 297;
  a4.xRightClip = 210;
  a4.yTopClip = 297;
  return a4;
}

// The queue wanted: the selected one's, else the stored one, else the system's default.
std::string Printer::wantedQueueName() {
  if (const PRQINFO3* q = selectedQueueRecord()) return q->pszName;
  char name[256] = "";
  printProfile->readString(keyQueue, name, sizeof name);
  if (!name[0])
    PrfQueryProfileString(HINI_PROFILE, "PM_SPOOLER", "QUEUE", "", name, sizeof name);
  return name;
}

HDC Printer::openQueueDC(LONG type, const PRQINFO3& q) {
  std::string driver = q.pszDriverName ? q.pszDriverName : "";
  // Keeps the part before the first dot, so "A.B" becomes "A". Without a dot, find() returns npos
  // and substr() keeps the whole name.
  driver = driver.substr(0, driver.find('.'));
  DEVOPENSTRUC data{};
  data.pszLogAddress = q.pszName;
  data.pszDriverName = const_cast<PSZ>(driver.c_str());
  data.pdriv = q.pDriverData;
  data.pszDataType = const_cast<PSZ>("PM_Q_STD");
  // The 4 counts the leading fields of the structure that are filled in: address, driver name,
  // driver data and data type. The driver string must live until this call returns, as the
  // structure only points to it.
  return DevOpenDC(hab, type, "*", 4, reinterpret_cast<PDEVOPENDATA>(&data), 0);
}

int Printer::selectQueue(bool showDialog) {
  ULONG returned = 0, total = 0, needed = 0;
  std::string wanted;
  resolutionQueue.clear();  // asked for again for the queue selected now
  if (isBufferAnswer(SplEnumQueue(nullptr, 4, nullptr, 0, &returned, &total, &needed, nullptr))) {
    char* buffer = new char[needed];
    if (SplEnumQueue(nullptr, 4, buffer, needed, &returned, &total, &needed, nullptr) == 0) {
      // Taken before the old buffer is deleted, because the selected record still lives there. The
      // name is a copy, so the selection carries over to the new list, whatever its order.
      wanted = wantedQueueName();
      delete[] queueBuffer;
      queueBuffer = buffer;
      queues = reinterpret_cast<PRQINFO3*>(buffer);
      queueCount = static_cast<int16_t>(returned);
      queueIndex = queueCount > 0 ? 0 : -1;
      // The queue of that very name first (CUPS names a printer's second queue X_2 beside X),
      // else the first whose name begins the wanted one.
      int exact = -1, prefix = -1;
      for (int i = 0; i < queueCount && exact < 0; ++i) {
        // With "X" and "X_2" listed and "X_2" wanted, the first pass sets prefix to 0 and the
        // second sets exact to 1, so index 1 wins. With "X" alone, the prefix match selects index
        // 0. If neither kind matches, the first queue stays selected.
        size_t length = std::strlen(queues[i].pszName);
        if (wanted == queues[i].pszName) exact = i;
        else if (prefix < 0 && wanted.size() >= length &&
                 wanted.compare(0, length, queues[i].pszName) == 0)
          prefix = i;
      }
      if (exact >= 0 || prefix >= 0) queueIndex = exact >= 0 ? exact : prefix;
    } else {
      delete[] buffer;
    }
  }
  if (showDialog && runDialog(DLG_PRINT_PRINTER, printerDlgProc) == DID_OK) {
    if (const PRQINFO3* q = selectedQueueRecord()) printProfile->writeString(keyQueue, q->pszName);
  }
  const PRQINFO3* q = selectedQueueRecord();
  // The wanted name was read before the dialog ran, so confirming the same queue causes no
  // repaint.
  if (q && wanted != q->pszName) WinInvalidateRect(owner, nullptr, TRUE);
  return 0;
}

int Printer::selectForm(bool showDialog) {
  std::string name = wantedQueueName();
  ULONG needed = 0;
  // The first call only asks for the size; another answer than "buffer too small" ends the method
  // with that code and leaves the forms as they were.
  SPLERR rc = SplQueryQueue(nullptr, name.c_str(), 3, nullptr, 0, &needed);
  if (!isBufferAnswer(rc)) return static_cast<int>(rc);
  std::vector<char> buffer(needed);
  rc = SplQueryQueue(nullptr, name.c_str(), 3, buffer.data(), needed, &needed);
  if (rc) return static_cast<int>(rc);
  // An information context of its own: hdc belongs to the font dialog, the preview and the job.
  HDC info = openQueueDC(OD_INFO, *reinterpret_cast<PRQINFO3*>(buffer.data()));
  if (!info) return static_cast<int>(WinGetLastError(hab));
  // The array has room for ten forms, so at most ten are asked for. A negative count reports an
  // error and is turned into an empty list, which keeps the loops over it valid.
  formCount = DevQueryHardcopyCaps(info, 0, 10, forms);
  if (formCount < 0) formCount = 0;
  // The profile is consulted only while no form is selected. Without a stored name the printer's
  // current form is taken; a stored name that matches none leaves -1, and layoutForm() then falls
  // back by itself.
  if (formIndex == -1) {
    char stored[32] = "";
    printProfile->readString(keyForm, stored, sizeof stored);
    for (int i = 0; i < formCount; ++i) {
      if (!stored[0] ? (forms[i].flAttributes & HCAPS_CURRENT) != 0
                     : std::strcmp(forms[i].szFormname, stored) == 0)
        formIndex = i;
    }
  }
  if (showDialog && runDialog(DLG_PRINT_FORM, formDlgProc) == DID_OK) {
    if (formIndex >= 0) printProfile->writeString(keyForm, forms[formIndex].szFormname);
    WinInvalidateRect(owner, nullptr, TRUE);
  }
  DevCloseDC(info);
  return 0;
}

void Printer::storeFont() {
  // The record is written at exactly fontRecordSize bytes, the length selectFont() demands when it
  // reads it back.
  auto bytes = packFont(fontRecord);
  printProfile->writeData(keyFont, bytes.data(), fontRecordSize);
}

int Printer::selectFont(bool showDialog) {
  const PRQINFO3* q = selectedQueueRecord();
  if (!q) {
    selectQueue(false);
    q = selectedQueueRecord();
  }
  // Having no queue is not reported as an error here; print() tests for that case itself.
  if (!q) return 0;
  hdc = openQueueDC(OD_QUEUED, *q);
  if (!hdc) return static_cast<int>(WinGetLastError(hab));
  SIZEL page{0, 0};
  // The space is tied to the printer's context, so the metrics and the font dialog work with the
  // printer's fonts. A page size of 0 by 0 takes the device's own page.
  hps = GpiCreatePS(hab, hdc, &page, PU_PELS | GPIA_ASSOC);
  if (!hps) {
    int error = static_cast<int>(WinGetLastError(hab));
    DevCloseDC(hdc);
    hdc = 0;
    return error;
  }
  bool show = showDialog;
  unsigned char stored[fontRecordSize];
  // An empty face name marks the font as not yet loaded. Once it is filled, later calls leave the
  // profile alone.
  if (!fontRecord.attrs.szFacename[0]) {
    if (printProfile->readData(keyFont, stored, fontRecordSize)) {
      fontRecord = unpackFont(stored);
    } else {
      // The printer's default font, and the dialog, whatever was asked.
      FONTMETRICS metrics;
      if (!GpiQueryFontMetrics(hps, sizeof metrics, &metrics)) {
        int error = static_cast<int>(WinGetLastError(hab));
        GpiDestroyPS(hps);
        DevCloseDC(hdc);
        hps = hdc = 0;
        return error;
      }
      fontRecord = FontRecord{};
      fontRecord.attrs.usRecordLength = sizeof(FATTRS);
      fontRecord.attrs.lMaxBaselineExt = metrics.lMaxBaselineExt;
      fontRecord.attrs.lAveCharWidth = metrics.lAveCharWidth;
      std::memcpy(fontRecord.attrs.szFacename, metrics.szFacename, 32);
      std::memcpy(fontRecord.familyName, metrics.szFamilyname, 32);
      int n = metrics.sNominalPointSize;
      // The nominal size is in tenths of a point, and FIXED keeps its fraction in 65536ths. For
      // 125, the whole part is 12 and the fraction 5 * 65536 / 10 = 32768, which is 12.5 points.
      fontRecord.pointSize = MAKEFIXED(n / 10, (n % 10) * 65536 / 10);
      fontRecord.foreColor = CLR_BLACK;
      fontRecord.backColor = CLR_BACKGROUND;
      show = true;
    }
  }
  if (show && painting) {
    // Never a modal dialog inside a paint: it runs once the paint has ended.
    if (!fontDialogPosted) WinPostMsg(owner, WM_COMMAND, MPFROMSHORT(CMD_PRINT_FONT), 0);
    // Set so that repeated paints post one request between them, and cleared when the dialog runs.
    // Until then painting goes on with the default font filled in above.
    fontDialogPosted = true;
  } else if (show) {
    fontDialogPosted = false;
    // The dialog writes the chosen family into this buffer, so it works on a copy and a Cancel
    // leaves the record unchanged.
    char family[32];
    std::memcpy(family, fontRecord.familyName, sizeof family);
    FONTDLG dialog;
    std::memset(&dialog, 0, sizeof dialog);
    dialog.cbSize = sizeof dialog;
    dialog.hpsPrinter = hps;
    dialog.pszFamilyname = family;
    dialog.usFamilyBufLen = sizeof family;
    dialog.fxPointSize = fontRecord.pointSize;
    dialog.fl = FNTS_CENTER;
    dialog.clrFore = fontRecord.foreColor;
    dialog.clrBack = fontRecord.backColor;
    dialog.fAttrs = fontRecord.attrs;
    dialog.fAttrs.fsFontUse = FATTR_FONTUSE_OUTLINE;
    WinFontDlg(HWND_DESKTOP, owner, &dialog);
    // Only OK stores the font. After a Cancel on the first run the default serves this session,
    // and the next Printer finds no record and asks again.
    if (dialog.lReturn == DID_OK) {
      fontRecord.attrs = dialog.fAttrs;
      std::memcpy(fontRecord.familyName, family, sizeof family);
      fontRecord.familyName[31] = 0;
      fontRecord.pointSize = dialog.fxPointSize;
      fontRecord.foreColor = static_cast<int32_t>(dialog.clrFore);
      fontRecord.backColor = static_cast<int32_t>(dialog.clrBack);
      storeFont();
      WinInvalidateRect(owner, nullptr, TRUE);
    }
  }
  int result = 0;
  // Teardown runs inwards out: the space is detached and destroyed before its device context is
  // closed. Both members end at 0, ready for the next user.
  if (!GpiAssociate(hps, 0) || !GpiDestroyPS(hps)) result = static_cast<int>(WinGetLastError(hab));
  DevCloseDC(hdc);
  hps = hdc = 0;
  return result;
}

int Printer::selectMargins(bool showDialog) {
  unsigned char stored[marginRecordSize];
  // Margins are read afresh on each call, unlike the form, font and zoom. A missing record, or one
  // of another length, gives the defaults of MarginRecord.
  marginsRecord = printProfile->readData(keyMargin, stored, marginRecordSize)
                      ? unpackMargins(stored)
                      : MarginRecord{};
  if (showDialog && runDialog(DLG_PRINT_MARGINS, marginDlgProc) == DID_OK) {
    auto bytes = packMargins(marginsRecord);
    printProfile->writeData(keyMargin, bytes.data(), marginRecordSize);
    WinInvalidateRect(owner, nullptr, TRUE);
  }
  return 0;
}

int Printer::selectZoom(bool showDialog) {
  // Zero means not loaded yet. A stored 75 becomes 0.75; anything below 10, including the 0 left
  // by a missing key or a profile that did not open, becomes 0.5.
  if (zoom < 0.1f) {
    LONG v = 0;
    printProfile->readInt(keyScale, v);
    zoom = v < 10 ? 0.5f : static_cast<float>(v) / 100.0f;
  }
  if (showDialog && runDialog(DLG_PRINT_ZOOM, zoomDlgProc) == DID_OK) {
    char value[16];
    // Rounded rather than cut off, since a float product just under 75 would otherwise be stored
    // as 74.
    std::snprintf(value, sizeof value, "%d", static_cast<int>(std::lround(zoom * 100)));
    printProfile->writeString(keyScale, value);
    WinInvalidateRect(owner, nullptr, TRUE);
  }
  return 0;
}
