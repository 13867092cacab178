// Page layout on the printer (spoolText, on the print thread) and in the preview window
// (preview, on the main thread).
#include <cstdio>
#include <cstring>

#include "print/Printer.h"
#include "resources/dialogs_print.h"

namespace {

const char* const documentName = "PMZedrin";

// One query fills both values, the horizontal resolution first and the vertical one after it; H
// and V keep their old values on failure.
bool resolution(HDC dc, LONG& H, LONG& V) {
  LONG caps[2] = {0, 0};
  if (!DevQueryCaps(dc, CAPS_HORIZONTAL_FONT_RES, 2, caps)) return false;
  H = caps[0];
  V = caps[1];
  return true;
}

void showPage(HWND dialog, LONG page) {
  char text[24];
  std::snprintf(text, sizeof text, "%ld", static_cast<long>(page));
  WinSetDlgItemText(dialog, DID_ABORT_PAGE, text);
}

// Measuring and drawing through a presentation space; the page rules are the subclasses'.
class SpaceTarget : public LineTarget {
 public:
  // The layout is held by reference and must outlive the target.
  SpaceTarget(HPS hps, const PageLayout& layout) : hps_(hps), layout_(layout) {}
  // Positions start at the current position, so the result includes the left margin and compares
  // directly with rightLimit. count bytes give count + 1 points, which is why positions_ has one
  // entry more than the buffer limit. The current position must still be the line's start, so a
  // draw has to be followed by newLine before the next measurement.
  LONG endOf(const char* buffer, LONG count) override {
    GpiQueryCharStringPos(hps_, 0, count, buffer, nullptr, positions_);
    return positions_[count].x;
  }
  void draw(const char* buffer, LONG count) override {
    if (count > 0) GpiCharString(hps_, count, buffer);
  }
  // y_ remembers the baseline, from which newLine counts down; y grows upwards from the bottom of
  // the page.
  void moveTo(LONG y) {
    y_ = y;
    POINTL p{static_cast<LONG>(layout_.leftPel), y};
    GpiMove(hps_, &p);
  }

 protected:
  HPS hps_;
  const PageLayout& layout_;
  LONG y_ = 0;
  POINTL positions_[lineBufferBytes + 1];
};

class JobTarget : public SpaceTarget {
 public:
  JobTarget(HPS hps, HDC hdc, const PageLayout& layout, const std::atomic<int32_t>& keep,
            HWND dialog)
      : SpaceTarget(hps, layout), hdc_(hdc), keep_(keep), dialog_(dialog) {}
  // Read before each character, so clearing the flag ends the job in the middle of a line too.
  bool more() override { return keep_.load() != 0; }
  void newLine() override {
    LONG y = y_ - layout_.lineHeight;
    if (y <= static_cast<LONG>(layout_.bottomPel)) {
      DevEscape(hdc_, DEVESC_NEWFRAME, 0, nullptr, nullptr, nullptr);
      y = firstBaseline();
      showPage(dialog_, ++page);
    }
    moveTo(y);
  }
  // One cell below the top margin, so that the first line's cell starts at the margin: 3507 - 295
  // - 41 = 3171.
  LONG firstBaseline() const {
    return layout_.pageHeight - static_cast<LONG>(layout_.topPel) - layout_.cellHeight;
  }
  LONG page = 1;

 private:
  HDC hdc_;
  const std::atomic<int32_t>& keep_;
  HWND dialog_;
};

class PreviewTarget : public SpaceTarget {
 public:
  PreviewTarget(HPS hps, const PageLayout& layout) : SpaceTarget(hps, layout) {}
  // Layout stops once the baseline has dropped below the window's bottom edge, so a long text
  // costs no more than its visible part.
  bool more() override { return y_ >= 0; }
  void newLine() override {
    LONG y = y_ - layout_.lineHeight;
    used += static_cast<uint32_t>(layout_.lineHeight);
    // used is the distance from the page's top edge to the baseline. For A4 at 150 pels per inch
    // and 10 points it starts at 20 + 147 = 167, and the page ends when it reaches 1753 - 88 =
    // 1665. The bottom margin is then skipped, the page edge drawn, and the next page starts below
    // it with used back at 167.
    if (used >= static_cast<uint32_t>(layout_.pageHeight - static_cast<LONG>(layout_.bottomPel))) {
      y -= static_cast<LONG>(layout_.bottomPel);
      redLine(POINTL{0, y}, POINTL{layout_.pageWidth, y});
      y = y - static_cast<LONG>(layout_.topPel) - layout_.cellHeight;
      used = static_cast<uint32_t>(layout_.cellHeight) + layout_.topPel;
    }
    moveTo(y);
  }
  // The colour is restored for the text that follows, but the current position is not: call moveTo
  // before drawing text again.
  void redLine(POINTL from, POINTL to) {
    LONG saved = GpiQueryColor(hps_);
    GpiSetColor(hps_, CLR_RED);
    GpiMove(hps_, &from);
    GpiLine(hps_, &to);
    GpiSetColor(hps_, saved);
  }
  uint32_t used = 0;
};

// A logical font from the attributes, made current; false when it does not match exactly.
bool useFont(HPS hps, const FATTRS& attrs) {
  // A substitute font counts as failure and is not selected.
  return GpiCreateLogFont(hps, nullptr, 1, &attrs) == FONT_MATCH && GpiSetCharSet(hps, 1);
}

}  // namespace

// A form must be chosen first because its clip limits raise the margins. marginsRecord itself
// stays unchanged, so a form with narrower borders gets the stored margins again.
MarginRecord Printer::effectiveMargins() {
  if (formIndex < 0) selectForm(false);
  return marginsOnForm(marginsRecord, layoutForm());
}

// Returns 0 for a finished and for a cancelled job, otherwise the last error or the refused
// start's own answer.
int Printer::spoolText(HAB hab_) {
  PRQINFO3 queue{};
  queue.pszName = const_cast<PSZ>(job.queueName.c_str());
  queue.pszDriverName = const_cast<PSZ>(job.driverName.c_str());
  queue.pDriverData = &job.driverData;
  hdc = openQueueDC(OD_QUEUED, queue);
  if (!hdc) return static_cast<int>(WinGetLastError(hab_));
  LONG H = 0, V = 0;
  if (!resolution(hdc, H, V)) return static_cast<int>(WinGetLastError(hab_));
  LONG answer = DevEscape(hdc, DEVESC_STARTDOC, static_cast<LONG>(std::strlen(documentName)),
                          reinterpret_cast<PBYTE>(const_cast<char*>(documentName)), nullptr,
                          nullptr);
  if (answer != DEV_OK) return static_cast<int>(answer);
  // A zero size takes the device's own page size.
  SIZEL page{0, 0};
  hps = GpiCreatePS(hab_, hdc, &page, PU_PELS | GPIA_ASSOC);
  if (!hps) return static_cast<int>(WinGetLastError(hab_));
  if (job.fontAttrs.szFacename[0] && !useFont(hps, job.fontAttrs))
    return static_cast<int>(WinGetLastError(hab_));
  CharBox box = charBoxFor(H, V, job.pointSize);
  GpiSetCharBox(hps, &box.box);
  // From here on the job reads only its own copies of the text, the form and the settings.
  MarginRecord margins = marginsOnForm(job.margins, job.form);
  if (!resolution(hdc, H, V)) return static_cast<int>(WinGetLastError(hab_));
  PageLayout layout = pageLayoutFor(H, V, margins, job.form, box.cellHeight);
  HWND dialog = abortDialog.load();
  JobTarget target(hps, hdc, layout, keepPrinting, dialog);
  showPage(dialog, target.page);
  target.moveTo(target.firstBaseline());
  char buffer[lineBufferBytes + 1];
  LONG count = 0;
  buildLines(hab_, job.text, layout.rightLimit, target, buffer, count);
  // buildLines leaves the last line undrawn; it is printed only if the job was not cancelled. Both
  // branches go on to end the document and release the handles.
  if (keepPrinting.load()) target.draw(buffer, count);
  else DevEscape(hdc, DEVESC_ABORTDOC, 0, nullptr, nullptr, nullptr);
  job.text.clear();
  job.text.shrink_to_fit();
  LONG outCount = 2;
  BYTE jobNumber[2];
  DevEscape(hdc, DEVESC_ENDDOC, 0, nullptr, &outCount, jobNumber);
  // The presentation space is detached and destroyed before its device context is closed.
  GpiAssociate(hps, 0);
  GpiDestroyPS(hps);
  DevCloseDC(hdc);
  hps = 0;
  return 0;
}

int Printer::preview(HAB hab_, HWND hwnd, HPS ps, const char* text_, PRECTL) {
  if (!text_) return 0;
  text = text_;
  // Clears painting on every way out, including the early error returns.
  struct Painting {
    bool& flag;
    explicit Painting(bool& f) : flag(f) { flag = true; }
    ~Painting() { flag = false; }
  } inPaint(painting);
  int rc = 0;
  if (!selectedQueueRecord() && (rc = selectQueue(false))) return rc;
  if (formIndex < 0 && (rc = selectForm(false))) return rc;
  if (!fontRecord.attrs.szFacename[0] && (rc = selectFont(false))) return rc;
  if (fontDialogPosted) return 0;  // the font dialog comes once this paint has ended
  const PRQINFO3* q = selectedQueueRecord();
  if (!q) return 0;
  // The resolution is kept per queue, so a device context is opened only when the queue has
  // changed, not at each paint. The name is stored last, so a failed query is tried again.
  if (resolutionQueue != q->pszName) {
    // A device context of its own: hdc may belong to a running job.
    HDC info = openQueueDC(OD_QUEUED, *q);
    if (!info) return static_cast<int>(WinGetLastError(hab_));
    bool ok = resolution(info, queueH, queueV);
    DevCloseDC(info);
    if (!ok) return static_cast<int>(WinGetLastError(hab_));
    resolutionQueue = q->pszName;
  }
  LONG H = queueH, V = queueV;
  // Scaling by V / H gives the preview the same resolution both ways: with H 600, V 300 and zoom
  // 0.5, both become 150.
  float aspect = static_cast<float>(V) / static_cast<float>(H);
  LONG previewH = static_cast<LONG>(H * (zoom * aspect));
  LONG previewV = static_cast<LONG>(V * zoom);
  // Scaled in a copy, since changing fontRecord would shrink or enlarge the font again at each
  // paint.
  FATTRS attrs = fontRecord.attrs;
  attrs.lMaxBaselineExt = static_cast<LONG>(attrs.lMaxBaselineExt * zoom);
  attrs.lAveCharWidth = static_cast<LONG>(attrs.lAveCharWidth * zoom * aspect);
  if (attrs.szFacename[0] && !useFont(ps, attrs)) return static_cast<int>(WinGetLastError(hab_));
  CharBox box = charBoxFor(previewH, previewV, fontRecord.pointSize);
  GpiSetCharBox(ps, &box.box);
  std::string copy = text_;
  HCINFO form = layoutForm();
  MarginRecord margins = effectiveMargins();
  PageLayout layout = pageLayoutFor(previewH, previewV, margins, form, box.cellHeight);
  RECTL window;
  if (!WinQueryWindowRect(hwnd, &window)) return static_cast<int>(WinGetLastError(hab_));
  LONG pageTop = window.yTop;
  PreviewTarget target(ps, layout);
  target.redLine(POINTL{layout.pageWidth, pageTop}, POINTL{layout.pageWidth, 0});
  // The same start that newLine gives each later page; it must match the baseline set next.
  target.used = static_cast<uint32_t>(layout.cellHeight) + layout.topPel;
  target.moveTo(pageTop - static_cast<LONG>(layout.topPel) - layout.cellHeight);
  char buffer[lineBufferBytes + 1];
  LONG count = 0;
  buildLines(hab_, copy, layout.rightLimit, target, buffer, count);
  target.draw(buffer, count);
  return 0;
}
