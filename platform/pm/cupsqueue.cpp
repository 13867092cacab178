// CUPS destinations as printer queues: their list and default through libcups, their page
// sizes and printable areas through Qt Print Support, jobs handed over as PDF files.
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

#include <cups/cups.h>

#include <cmath>

#include "platform/pm/core.h"
#include "platform/pm/printdevice.h"
#include "platform/text/cp932.h"

namespace pm {
namespace detail {

namespace {

// The fallback covers both an empty string and text with no Shift-JIS form; a partly converted
// result is never returned.
std::string toSjis(const std::string& utf8, const std::string& fallback) {
  std::string out;
  if (!utf8.empty() && cp932::fromUtf8(utf8, out)) return out;
  return fallback;
}

// Rounds to the nearest whole millimetre: Letter paper, 215.9 by 279.4, becomes 216 by 279.
LONG mm(double v) { return static_cast<LONG>(std::lround(v)); }

}  // namespace

std::vector<PrinterQueue> cupsQueues() {
  std::vector<PrinterQueue> queues;
  cups_dest_t* dests = nullptr;
  int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
  for (int i = 0; i < count; ++i) {
    const cups_dest_t& d = dests[i];
    if (d.instance) continue;  // an instance is the same queue with other options
    std::string name;
    if (!cp932::fromUtf8(d.name, name)) continue;  // not reachable by a Shift-JIS name
    const char* info = cupsGetOption("printer-info", d.num_options, d.options);
    // The description falls back to the queue name. The driver string matters later: endDocument
    // hands the job to cupsSubmit for any driver other than "PDF".
    PrinterQueue q{name, toSjis(info ? info : "", name), "CUPS", name};
    queues.push_back(q);
  }
  cupsFreeDests(count, dests);
  return queues;
}

std::string cupsDefaultQueue() {
  cups_dest_t* dests = nullptr;
  int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
  // Stays empty when no destination is marked as default, or when the default is an instance,
  // which cupsQueues does not list either.
  std::string name;
  for (int i = 0; i < count; ++i)
    if (dests[i].is_default && !dests[i].instance) cp932::fromUtf8(dests[i].name, name);
  cupsFreeDests(count, dests);
  return name;
}

std::vector<PrinterForm> cupsForms(const std::string& queue) {
  // Qt's print support is used on the main thread only.
  return callOnMain<std::vector<PrinterForm>>([&] {
    std::vector<PrinterForm> forms;
    std::string utf8;
    if (!cp932::toUtf8(queue, utf8)) return forms;
    QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(utf8));
    if (info.isNull()) return forms;
    QPageSize current = info.defaultPageSize();
    // Used only to ask for margins: its page size is changed for each form in turn and nothing is
    // printed on it.
    QPrinter printer(info, QPrinter::HighResolution);
    for (const QPageSize& size : info.supportedPageSizes()) {
      PrinterForm f;
      std::string key = size.key().toStdString();
      f.name = toSjis(size.name().toStdString(), key).substr(0, 31);
      QSizeF s = size.size(QPageSize::Millimeter);
      f.cx = mm(s.width());
      f.cy = mm(s.height());
      // Margins stay zero when the printer refuses the size, so the printable area is then the
      // whole sheet.
      QMarginsF m;
      if (printer.setPageSize(size)) {
        QPageLayout layout = printer.pageLayout();
        // Margins are reported in the layout's current unit, so the switch to millimetres has to
        // come before they are read.
        layout.setUnits(QPageLayout::Millimeter);
        m = layout.minimumMargins();
      }
      f.left = mm(m.left());
      f.bottom = mm(m.bottom());
      // Right and top are positions measured from the left and bottom edges, not margin widths. A4
      // (210 by 297) with margins of 4.2 gives left 4, bottom 4, right 206 and top 293.
      f.right = f.cx - mm(m.right());
      f.top = f.cy - mm(m.top());
      // Compared by size, not by key. If no form matches, none is current and currentForm takes
      // the first in the list.
      f.current = current.isValid() && size.isEquivalentTo(current);
      f.media = key;
      forms.push_back(f);
    }
    return forms;
  });
}

int cupsSubmit(const std::string& queue, const std::string& file, const std::string& title,
               const PrinterForm& form, std::string& message) {
  std::string name, titleUtf8;
  // The queue name must convert exactly, since it selects the printer; the title is only shown, so
  // a lossy conversion will do.
  if (!cp932::toUtf8(queue, name)) {
    message = "queue name without a UTF-8 form";
    return 0;
  }
  titleUtf8 = cp932::toUtf8Lossy(title);
  // The paper the job was laid out for, not the queue's default.
  std::string media = !form.media.empty() ? form.media
                                          : "Custom." + std::to_string(form.cx) + "x" +
                                                std::to_string(form.cy) + "mm";
  cups_option_t* options = nullptr;
  // A form without a media key is described by its size: 100 by 150 gives "Custom.100x150mm".
  int count = cupsAddOption("media", media.c_str(), 0, &options);
  // The file's data is sent before this returns, so endDocument can delete the temporary file
  // straight afterwards.
  int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, name.c_str(), file.c_str(), titleUtf8.c_str(),
                           count, options);
  cupsFreeOptions(count, options);
  // CUPS reports failure as job 0; message is left untouched on success.
  if (job <= 0) message = cupsLastErrorString() ? cupsLastErrorString() : "refused";
  return job;
}

}  // namespace detail
}  // namespace pm
