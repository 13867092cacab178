// Inside the window system: the printer queues behind the spooler and device contexts. A queue
// is a CUPS destination or the built-in PDF queue; each job is drawn into a PDF file, which the
// PDF queue keeps and a CUPS queue is handed.
#pragma once

#include <QPainter>
#include <QPdfWriter>

#include <memory>
#include <string>
#include <vector>

#include "platform/pm/pmspl.h"

class QFile;

namespace pm {
namespace detail {

// Pels per inch of every printer device: jobs are drawn at this resolution.
constexpr int printerResolution = 300;

struct PrinterForm {
  std::string name;  // Shift-JIS, at most 31 bytes
  LONG cx = 0, cy = 0;  // millimetres
  LONG left = 0, bottom = 0, right = 0, top = 0;  // clip limits, millimetres from the bottom left
  bool current = false;
  std::string media;  // what CUPS calls the size (empty for the PDF queue)
};

struct PrinterQueue {
  std::string name;         // the queue name (Shift-JIS)
  std::string description;  // Shift-JIS
  std::string driver;       // "CUPS" or "PDF"
  std::string device;       // the device part of the driver name
};

// --- the PDF queue ---
PrinterQueue pdfQueue();
std::vector<PrinterForm> pdfForms();
// The directory jobs are written to: $KAPO_PDF_DIR, else the current directory (UTF-8).
std::string pdfDirectory();

// --- CUPS (any thread) ---
std::vector<PrinterQueue> cupsQueues();
std::string cupsDefaultQueue();  // empty when CUPS names none
std::vector<PrinterForm> cupsForms(const std::string& queue);
// Hands a finished PDF file to the queue, asking for the form's media; the job number, or 0
// with message set.
int cupsSubmit(const std::string& queue, const std::string& file, const std::string& title,
               const PrinterForm& form, std::string& message);

// --- all queues: CUPS first, then the PDF queue ---
std::vector<PrinterQueue> allQueues();
bool findQueue(const std::string& name, PrinterQueue& queue);
// The printer's current form first, then A4, A5, B5, Letter, Legal where offered, the rest.
std::vector<PrinterForm> orderForms(std::vector<PrinterForm> forms);
// The forms of a queue, in that order.
std::vector<PrinterForm> formsOfQueue(const PrinterQueue& queue);

// Queues in place of every queue of the system (the tests' own, spooltest.h).
class QueueSource {
 public:
  virtual std::vector<PrinterQueue> queues() = 0;
  // The forms of one of its queues; false for a queue that is not its own.
  virtual bool forms(const std::string& queue, std::vector<PrinterForm>& forms) = 0;

 protected:
  ~QueueSource() = default;
};
// Null gives the system's queues back.
void setQueueSource(QueueSource* source);

// --- device contexts ---
struct DeviceContext {
  HDC hdc = 0;
  LONG type = 0;
  PrinterQueue queue;
  std::vector<PrinterForm> forms;
  // The job between DEVESC_STARTDOC and DEVESC_ENDDOC.
  bool inDocument = false;
  std::string document;  // Shift-JIS
  std::string tempPath;  // UTF-8
  std::unique_ptr<QFile> file;
  std::unique_ptr<QPdfWriter> writer;
  std::unique_ptr<QPainter> painter;
};
// The context, null when the handle is closed or unknown. The caller is the context's one user.
DeviceContext* findDC(HDC hdc);
const PrinterForm& currentForm(const DeviceContext& dc);
// Height of the current page in pels, for turning y upwards.
int pageHeightPels(const DeviceContext& dc);

}  // namespace detail
}  // namespace pm
