// Device contexts: DevOpenDC on a queue, its capabilities and forms, and the escapes that start,
// page, abort and end a job. A job is drawn into a temporary PDF file that the PDF queue renames
// to its final name and a CUPS queue is handed; an aborted job, or one whose file could not be
// written whole, leaves no file.
#include <QFile>
#include <QPageSize>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <fcntl.h>
#include <unistd.h>

#include "platform/pm/core.h"
#include "platform/pm/printdevice.h"
#include "platform/text/cp932.h"

namespace pm {
namespace detail {

namespace {

// Keeps open device contexts in a map keyed by handle and turns one print job at a time per
// context into a PDF through Qt's PDF writer and painter. DevOpenDC fills a context with its queue
// and forms, DevEscape then moves it from start to end or abort, and DevCloseDC takes it out of
// the map. The inDocument flag is the job's state: it is set once file, writer and painter all
// exist, and discardDocument clears it on every way out. The lock below guards the map and the
// handle counter, not the contexts themselves, so calls on one handle must not overlap its close.
std::mutex dcLock;
std::map<HDC, std::unique_ptr<DeviceContext>>& contexts() {
  static std::map<HDC, std::unique_ptr<DeviceContext>> c;
  return c;
}
HDC nextDc = 0x30000;  // handles are never reused
// Counts across all contexts of the process and starts at 1 again in each run, so keepPdf must
// expect numbers whose files already exist.
std::atomic<int> nextPdfJob{1};

// The fallback for a queue without forms. The static copy lets currentForm return a reference that
// outlives the call; pdfForms() must not be empty.
const PrinterForm& a4() {
  static const PrinterForm form = pdfForms().front();
  return form;
}

// A file name part from the document name: no directory separators or control bytes.
std::string safeName(const std::string& documentSjis) {
  std::string name = cp932::toUtf8Lossy(documentSjis);
  // Works on the UTF-8 bytes. The cast to unsigned char matters: with a signed char, the bytes of
  // a multi-byte character would be negative, count as below 0x20 and be replaced. "a/b" becomes
  // "a_b".
  for (char& c : name)
    if (c == '/' || (static_cast<unsigned char>(c) < 0x20)) c = '_';
  // An empty name becomes "job" and ".x" becomes "job.x", so the finished file is neither nameless
  // nor hidden.
  if (name.empty() || name[0] == '.') name.insert(0, "job");
  return name;
}

// Ends the drawing and closes the file; false when any of the document failed to reach it
// (a full disk shows here, on a write or on the last flush).
bool endPainting(DeviceContext& dc) {
  bool written = true;
  if (dc.painter && dc.painter->isActive()) written = dc.painter->end();
  dc.painter.reset();
  dc.writer.reset();
  if (dc.file) {
    written = dc.file->flush() && dc.file->error() == QFileDevice::NoError && written;
    dc.file->close();
  }
  dc.file.reset();
  return written;
}

// The PDF queue's file is the user's like any saved file: created with the default mode
// (0666 less the umask). A file for CUPS stays private to the user.
int createTemporary(std::string& path, const std::string& dir, const std::string& name, bool pdf) {
  if (!pdf) {
    std::string pattern = dir + "/." + name + "-XXXXXX.part";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back(0);
    int fd = mkstemps(buffer.data(), 5);
    if (fd >= 0) path = buffer.data();
    return fd;
  }
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    path = dir + "/." + name + "-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + ".part";
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Works in any state, also with no job open. After keepPdf has removed the temporary name, the
// unlink here simply fails, which does no harm.
void discardDocument(DeviceContext& dc) {
  endPainting(dc);
  if (!dc.tempPath.empty()) unlink(dc.tempPath.c_str());
  dc.tempPath.clear();
  dc.inDocument = false;
}

LONG startDocument(DeviceContext& dc, const char* name, LONG length) {
  if (dc.type != OD_QUEUED || dc.inDocument) return DEVESC_ERROR;
  dc.document.assign(name ? name : "", name && length > 0 ? static_cast<size_t>(length) : 0);
  std::string dir = dc.queue.driver == "PDF" ? pdfDirectory() : std::string(P_tmpdir);
  if (const char* tmp = std::getenv("TMPDIR"); tmp && *tmp && dc.queue.driver != "PDF") dir = tmp;
  std::string path;
  int fd = createTemporary(path, dir, safeName(dc.document), dc.queue.driver == "PDF");
  if (fd < 0) return DEVESC_ERROR;  // an unwritable directory fails the job here
  dc.tempPath = path;
  dc.file = std::make_unique<QFile>();
  if (!dc.file->open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    discardDocument(dc);
    return DEVESC_ERROR;
  }
  const PrinterForm& form = currentForm(dc);
  dc.writer = std::make_unique<QPdfWriter>(dc.file.get());
  dc.writer->setResolution(printerResolution);
  dc.writer->setPageSize(QPageSize(QSizeF(form.cx, form.cy), QPageSize::Millimeter,
                                   QString(), QPageSize::ExactMatch));
  dc.writer->setPageMargins(QMarginsF(0, 0, 0, 0));
  dc.writer->setTitle(QString::fromStdString(cp932::toUtf8Lossy(dc.document)));
  dc.writer->setCreator("KAPO");
  dc.painter = std::make_unique<QPainter>();
  if (!dc.painter->begin(dc.writer.get())) {
    discardDocument(dc);
    return DEVESC_ERROR;
  }
  dc.inDocument = true;
  return DEV_OK;
}

// The PDF queue keeps the file as document-job.pdf, never replacing an earlier job's file.
int keepPdf(DeviceContext& dc) {
  // A hard link fails with EEXIST when the target exists, where a rename would silently replace
  // it. With report-1.pdf and report-2.pdf left by an earlier run, jobs 1 and 2 are skipped and
  // the file becomes report-3.pdf, with 3 returned. Any other error gives 0, which endDocument
  // treats as failure.
  std::string dir = dc.tempPath.substr(0, dc.tempPath.rfind('/'));
  for (int attempt = 0; attempt < 100000; ++attempt) {
    int job = nextPdfJob++;
    std::string target = dir + "/" + safeName(dc.document) + "-" + std::to_string(job) + ".pdf";
    if (link(dc.tempPath.c_str(), target.c_str()) == 0) {
      unlink(dc.tempPath.c_str());
      return job;
    }
    if (errno != EEXIST) return 0;
  }
  return 0;
}

LONG endDocument(DeviceContext& dc, PLONG outCount, PBYTE out) {
  if (!dc.inDocument) return DEVESC_ERROR;
  int job = 0;
  if (!endPainting(dc)) {
    // A document cut short is no job: it is neither kept nor handed on.
  } else if (dc.queue.driver == "PDF") {
    job = keepPdf(dc);
  } else {
    std::string message;
    job = cupsSubmit(dc.queue.name, dc.tempPath, dc.document, currentForm(dc), message);
  }
  discardDocument(dc);
  if (job <= 0) return DEVESC_ERROR;
  if (out && outCount && *outCount >= 2) {
    USHORT number = static_cast<USHORT>(job);
    std::memcpy(out, &number, 2);
    *outCount = 2;
  }
  return DEV_OK;
}

}  // namespace

// The map keeps ownership, so the pointer holds until DevCloseDC erases the handle.
DeviceContext* findDC(HDC hdc) {
  std::lock_guard lock(dcLock);
  auto it = contexts().find(hdc);
  return it == contexts().end() ? nullptr : it->second.get();
}

const PrinterForm& currentForm(const DeviceContext& dc) {
  for (const PrinterForm& f : dc.forms)
    if (f.current) return f;
  return dc.forms.empty() ? a4() : dc.forms.front();
}

// During a job the writer's own height counts; otherwise it is worked out from the full sheet, not
// the printable area. For 297 mm at 300 dots per inch, 297 * 300 / 25.4 = 3507.9, cut to 3507.
int pageHeightPels(const DeviceContext& dc) {
  if (dc.writer) return dc.writer->height();
  return static_cast<int>(currentForm(dc).cy * printerResolution / 25.4);
}

}  // namespace detail
}  // namespace pm

using namespace pm::detail;

namespace {

DeviceContext* context(HDC hdc) {
  DeviceContext* dc = findDC(hdc);
  if (!dc) setError(PMERR_INV_HDC);
  return dc;
}

}  // namespace

// DevOpenDC: an information or queued context on the queue that the logical address names.
HDC DevOpenDC(HAB, LONG lType, PCSZ, LONG lCount, PDEVOPENDATA pdopData, HDC) {
  if ((lType != OD_INFO && lType != OD_QUEUED) || lCount < 1 || !pdopData || !pdopData[0]) {
    setError(PMERR_INVALID_PARAMETERS);
    return 0;
  }
  PrinterQueue queue;
  if (!findQueue(pdopData[0], queue)) {
    setError(PMERR_DEV_NOT_AVAILABLE);
    return 0;
  }
  auto dc = std::make_unique<DeviceContext>();
  dc->type = lType;
  dc->queue = queue;
  dc->forms = formsOfQueue(queue);
  // Driver data that names one of the printer's forms makes it the context's current form.
  const auto* driv = lCount >= 3 ? reinterpret_cast<const DRIVDATA*>(pdopData[2]) : nullptr;
  if (driv && driv->cb >= static_cast<int32_t>(sizeof(DRIVDATA)) && driv->abGeneralData[0]) {
    std::string wanted(driv->abGeneralData,
                       strnlen(driv->abGeneralData, sizeof driv->abGeneralData));
    auto named = [&](const PrinterForm& f) { return f.name == wanted; };
    if (std::any_of(dc->forms.begin(), dc->forms.end(), named))
      for (PrinterForm& f : dc->forms) f.current = named(f);
  }
  std::lock_guard lock(dcLock);
  HDC h = nextDc++;
  dc->hdc = h;
  contexts()[h] = std::move(dc);
  return h;
}

// DevCloseDC: a job still open is aborted.
HMF DevCloseDC(HDC hdc) {
  // Taken out of the map under the lock but torn down after it, so file work doesn't block other
  // handles. A second close of the same handle finds nothing and reports PMERR_INV_HDC.
  std::unique_ptr<DeviceContext> dc;
  {
    std::lock_guard lock(dcLock);
    auto it = contexts().find(hdc);
    if (it != contexts().end()) {
      dc = std::move(it->second);
      contexts().erase(it);
    }
  }
  if (!dc) {
    setError(PMERR_INV_HDC);
    return DEV_ERROR;
  }
  if (dc->inDocument) discardDocument(*dc);
  return DEV_OK;
}

// DevQueryCaps: resolutions and the current form's printable size.
BOOL DevQueryCaps(HDC hdc, LONG lStart, LONG lCount, PLONG alArray) {
  DeviceContext* dc = context(hdc);
  if (!dc) return FALSE;
  if (lCount < 0 || (lCount > 0 && !alArray)) {
    setError(PMERR_INVALID_PARAMETERS);
    return FALSE;
  }
  const PrinterForm& f = currentForm(*dc);
  for (LONG i = 0; i < lCount; ++i) {
    LONG v = 0;
    switch (lStart + i) {
      case CAPS_WIDTH: v = static_cast<LONG>((f.right - f.left) * printerResolution / 25.4); break;
      case CAPS_HEIGHT: v = static_cast<LONG>((f.top - f.bottom) * printerResolution / 25.4); break;
      case CAPS_HORIZONTAL_RESOLUTION:
      // Dots per metre, from 0.0254 metres to the inch: 300 per inch gives 11811.
      case CAPS_VERTICAL_RESOLUTION: v = static_cast<LONG>(printerResolution / 0.0254); break;
      case CAPS_HORIZONTAL_FONT_RES:
      case CAPS_VERTICAL_FONT_RES: v = printerResolution; break;
      // A capability not listed here is answered with 0 and is no error.
      default: break;
    }
    alArray[i] = v;
  }
  return TRUE;
}

// DevQueryHardcopyCaps: the printer's forms, the current one first.
LONG DevQueryHardcopyCaps(HDC hdc, LONG lStartForm, LONG lForms, PHCINFO phci) {
  DeviceContext* dc = context(hdc);
  if (!dc) return DQHC_ERROR;
  LONG total = static_cast<LONG>(dc->forms.size());
  // Asking for zero forms returns how many there are, so a caller can size its array first; phci
  // may be null here.
  if (lForms == 0) return total;
  if (lForms < 0 || lStartForm < 0 || !phci) {
    setError(PMERR_INVALID_PARAMETERS);
    return DQHC_ERROR;
  }
  LONG n = 0;
  // Stops at whichever ends first: with 5 forms, a start of 3 and room for 10, two entries are
  // filled and 2 is returned. A start past the end returns 0.
  for (LONG i = lStartForm; i < total && n < lForms; ++i, ++n) {
    const PrinterForm& f = dc->forms[i];
    HCINFO& h = phci[n];
    std::memset(&h, 0, sizeof h);
    std::strncpy(h.szFormname, f.name.c_str(), sizeof h.szFormname - 1);
    h.cx = f.cx;
    h.cy = f.cy;
    h.xLeftClip = f.left;
    h.yBottomClip = f.bottom;
    h.xRightClip = f.right;
    h.yTopClip = f.top;
    h.xPels = static_cast<LONG>((f.right - f.left) * printerResolution / 25.4);
    h.yPels = static_cast<LONG>((f.top - f.bottom) * printerResolution / 25.4);
    h.flAttributes = static_cast<LONG>(HCAPS_SELECTABLE) | (f.current ? static_cast<LONG>(HCAPS_CURRENT) : 0L);
  }
  return n;
}

// DevEscape: the job's start (the document name as input), pages, abort and end.
LONG DevEscape(HDC hdc, LONG lCode, LONG lInCount, PBYTE pbInData, PLONG plOutCount,
               PBYTE pbOutData) {
  DeviceContext* dc = context(hdc);
  if (!dc) return DEVESC_ERROR;
  switch (lCode) {
    case DEVESC_STARTDOC:
      return startDocument(*dc, reinterpret_cast<const char*>(pbInData), lInCount);
    case DEVESC_NEWFRAME:
      // The writer exists only while a job is open, so this check also protects the call on it
      // below.
      if (!dc->inDocument) {
        setError(PMERR_DOC_NOT_STARTED);
        return DEVESC_ERROR;
      }
      return dc->writer->newPage() ? static_cast<LONG>(DEV_OK) : static_cast<LONG>(DEVESC_ERROR);
    case DEVESC_ABORTDOC:
      discardDocument(*dc);
      return DEV_OK;
    case DEVESC_ENDDOC:
      return endDocument(*dc, plOutCount, pbOutData);
    default:
      return DEVESC_NOTIMPLEMENTED;
  }
}
