// The spooler: its queues (SplEnumQueue, SplQueryQueue), the order of a printer's forms, and
// the system profile's default queue.
#include <algorithm>
#include <cstring>
#include <mutex>

#include "platform/pm/printdevice.h"
#include "platform/profile/SystemProfile.h"

namespace pm {
namespace detail {

namespace {

// The system profile's "PM_SPOOLER" / "QUEUE": the CUPS default, else the PDF queue.
const bool defaultQueueInstalled = [] {
  // The constant exists for its initializer, which registers the provider during static
  // initialization, before main runs.
  setDefaultPrinterQueueProvider([] {
    std::string name = cupsDefaultQueue();
    return name.empty() ? std::string(SPL_PDF_QUEUE) : name;
  });
  return true;
}();

// Lays queue records out as the spooler returns them: records, then driver data, then texts.
class QueueBuffer {
 public:
  // Keeps a reference, not a copy: the vector must outlive the object and stay unchanged between
  // size() and fill(), or the bytes counted no longer match those written.
  explicit QueueBuffer(const std::vector<PrinterQueue>& queues) : queues_(queues) {}

  // Must count exactly what fill() writes. The name goes in twice, the 3 is the dot and NUL of the
  // driver text and the NUL of the comment, and the four ones are the NULs of both names and the
  // two empty texts. Name "PDF", description "Print", driver "PDF" and device "X" take
  // 6+5+3+1+3+4+8 = 30 bytes of text.
  ULONG size() const {
    ULONG n = static_cast<ULONG>(queues_.size()) * (sizeof(PRQINFO3) + sizeof(DRIVDATA));
    for (const PrinterQueue& q : queues_)
      n += static_cast<ULONG>(q.name.size() * 2 + q.description.size() + q.driver.size() +
                              q.device.size() + 3 + 1 + 1 + 1 + 1 + sizeof "PMPRINT");
    return n;
  }

  // Every pointer in a record leads into this same buffer, so the records are valid just as long
  // as the caller keeps the buffer where it is. Needs size() bytes; nothing is checked here.
  void fill(char* buffer) const {
    auto* records = reinterpret_cast<PRQINFO3*>(buffer);
    auto* drivers = reinterpret_cast<DRIVDATA*>(buffer + queues_.size() * sizeof(PRQINFO3));
    char* texts = reinterpret_cast<char*>(drivers + queues_.size());
    // Appends the text with its NUL at the cursor and returns where it begins.
    auto text = [&](const std::string& s) {
      PSZ p = texts;
      std::memcpy(texts, s.c_str(), s.size() + 1);
      texts += s.size() + 1;
      return p;
    };
    for (size_t i = 0; i < queues_.size(); ++i) {
      const PrinterQueue& q = queues_[i];
      PRQINFO3& r = records[i];
      std::memset(&r, 0, sizeof r);
      DRIVDATA& d = drivers[i];
      std::memset(&d, 0, sizeof d);
      d.cb = sizeof d;
      d.lVersion = 0;
      // The cleared last byte stays as the terminator, so a longer device name is cut, not left
      // open.
      std::strncpy(d.szDeviceName, q.device.c_str(), sizeof d.szDeviceName - 1);
      r.pszName = text(q.name);
      r.uPriority = 5;
      r.pszComment = text(q.description);
      r.pszDriverName = text(q.driver + "." + q.device);
      r.pszPrinters = text(q.name);
      r.pszPrProc = text("PMPRINT");
      r.pszSepFile = text("");
      r.pszParms = text("");
      r.pDriverData = &d;
    }
  }

 private:
  const std::vector<PrinterQueue>& queues_;
};

// Held during calls into the source as well, so once setQueueSource returns no lookup here is
// still using the old one. A source must not call back into these functions: the mutex is not
// recursive.
std::mutex sourceLock;
QueueSource* source = nullptr;

}  // namespace

// Null brings back the CUPS and PDF queues. The pointer is not owned.
void setQueueSource(QueueSource* queues) {
  std::lock_guard lock(sourceLock);
  source = queues;
}

std::vector<PrinterQueue> allQueues() {
  {
    std::lock_guard lock(sourceLock);
    if (source) return source->queues();
  }
  // Reached with the lock released, so a slow CUPS query holds up no other thread.
  std::vector<PrinterQueue> queues = cupsQueues();
  queues.push_back(pdfQueue());
  return queues;
}

// On false, queue is left as it was. An installed source answers alone: a name it lacks is not
// looked up in CUPS.
bool findQueue(const std::string& name, PrinterQueue& queue) {
  {
    std::lock_guard lock(sourceLock);
    if (source) {
      for (const PrinterQueue& q : source->queues())
        if (q.name == name) {
          queue = q;
          return true;
        }
      return false;
    }
  }
  // Tested before CUPS, so this name gives the PDF queue even if a CUPS destination shares it, and
  // needs no CUPS query.
  if (name == SPL_PDF_QUEUE) {
    queue = pdfQueue();
    return true;
  }
  for (const PrinterQueue& q : cupsQueues())
    if (q.name == name) {
      queue = q;
      return true;
    }
  return false;
}

std::vector<PrinterForm> formsOfQueue(const PrinterQueue& queue) {
  {
    std::lock_guard lock(sourceLock);
    std::vector<PrinterForm> forms;
    // A source that returns false leaves the choice to the queue's driver below.
    if (source && source->forms(queue.name, forms)) return orderForms(forms);
  }
  return orderForms(queue.driver == "PDF" ? pdfForms() : cupsForms(queue.name));
}

// The current form comes first, then the usual sizes in the order of the table, then the rest.
// Tabloid, Letter, A4 and a current B5 become B5, A4, Letter, Tabloid.
std::vector<PrinterForm> orderForms(std::vector<PrinterForm> forms) {
  static const char* const usual[] = {"A4", "A5", "B5", "Letter", "Legal"};
  auto rank = [](const PrinterForm& f) {
    if (f.current) return 0;
    // Matches by prefix, so "A4 Small" ranks with A4. The bound must follow the table's length.
    for (int i = 0; i < 5; ++i)
      if (f.name.compare(0, std::strlen(usual[i]), usual[i]) == 0) return i + 1;
    return 6;
  };
  // Stable, so forms of equal rank keep the order they came in.
  std::stable_sort(forms.begin(), forms.end(),
                   [&](const PrinterForm& a, const PrinterForm& b) { return rank(a) < rank(b); });
  return forms;
}

}  // namespace detail
}  // namespace pm

using namespace pm::detail;

namespace {

// Stores the size needed even when the buffer is too small, so a caller can ask with no buffer
// first. It fills everything or nothing: room for at least one record but not for all gives
// ERROR_MORE_DATA, less gives NERR_BufTooSmall.
SPLERR answer(const std::vector<PrinterQueue>& queues, PVOID pBuf, ULONG cbBuf,
              PULONG pcbNeeded) {
  QueueBuffer layout(queues);
  ULONG needed = layout.size();
  if (pcbNeeded) *pcbNeeded = needed;
  if (cbBuf < needed || !pBuf) {
    // No queues need no bytes, so a null buffer is no error then.
    if (queues.empty()) return NO_ERROR;
    return cbBuf < sizeof(PRQINFO3) ? static_cast<SPLERR>(NERR_BufTooSmall)
                                    : static_cast<SPLERR>(ERROR_MORE_DATA);
  }
  layout.fill(static_cast<char*>(pBuf));
  return NO_ERROR;
}

}  // namespace

// SplEnumQueue: every queue, CUPS destinations first, then the PDF queue.
SPLERR SplEnumQueue(PCSZ, ULONG ulLevel, PVOID pBuf, ULONG cbBuf, PULONG pcReturned,
                    PULONG pcTotal, PULONG pcbNeeded, PVOID) {
  // Both levels return the same PRQINFO3 layout. A refused level leaves the caller's counters
  // unwritten.
  if (ulLevel != 3 && ulLevel != 4) return ERROR_INVALID_LEVEL;
  std::vector<PrinterQueue> queues = allQueues();
  if (pcTotal) *pcTotal = static_cast<ULONG>(queues.size());
  SPLERR rc = answer(queues, pBuf, cbBuf, pcbNeeded);
  // Zero on a short buffer, as no record was written; pcTotal still tells how many there are.
  if (pcReturned) *pcReturned = rc == NO_ERROR ? static_cast<ULONG>(queues.size()) : 0;
  return rc;
}

// SplQueryQueue: one queue by name at level 3.
SPLERR SplQueryQueue(PCSZ, PCSZ pszQueueName, ULONG ulLevel, PVOID pBuf, ULONG cbBuf,
                     PULONG pcbNeeded) {
  if (ulLevel != 3) return ERROR_INVALID_LEVEL;
  PrinterQueue q;
  // The null test comes first because findQueue takes a std::string, which cannot be built from
  // null.
  if (!pszQueueName || !findQueue(pszQueueName, q)) return NERR_QNotFound;
  return answer({q}, pBuf, cbBuf, pcbNeeded);
}
