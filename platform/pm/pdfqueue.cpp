// The built-in PDF queue: present on every machine, so that printing works without a printer.
#include <cstdlib>
#include <unistd.h>

#include "platform/pm/printdevice.h"

namespace pm {
namespace detail {

PrinterQueue pdfQueue() {
  return PrinterQueue{SPL_PDF_QUEUE, "PDF ファイル", "PDF", "PDF"};
}

// The usual forms with A4 current; a few millimetres of clip limit on each edge, as a laser
// printer has them.
std::vector<PrinterForm> pdfForms() {
  struct Size {
    const char* name;
    LONG cx, cy;
  };
  static const Size sizes[] = {{"A4", 210, 297},     {"A5", 148, 210},   {"B5", 182, 257},
                               {"Letter", 216, 279}, {"Legal", 216, 356}, {"A3", 297, 420},
                               {"B4", 257, 364}};
  const LONG clip = 4;
  std::vector<PrinterForm> forms;
  for (const Size& s : sizes) {
    PrinterForm f;
    f.name = s.name;
    f.cx = s.cx;
    f.cy = s.cy;
    f.left = clip;
    f.bottom = clip;
    f.right = s.cx - clip;
    f.top = s.cy - clip;
    f.current = forms.empty();
    forms.push_back(f);
  }
  return forms;
}

std::string pdfDirectory() {
  const char* dir = std::getenv("KAPO_PDF_DIR");
  if (dir && *dir) return dir;
  char buffer[4096];
  if (getcwd(buffer, sizeof buffer)) return buffer;
  return ".";
}

}  // namespace detail
}  // namespace pm
