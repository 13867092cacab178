// Static controls: texts with alignment and colours, group boxes, icons, bitmaps, rectangles.
#include <QGroupBox>
#include <QLabel>

#include "platform/pm/controls.h"
#include "platform/pm/pmcontrols.h"
#include "platform/pm/qtext.h"
#include "platform/pm/resources.h"

namespace pm {
namespace detail {

namespace {

// Shows static controls as Qt widgets: a group box is a QGroupBox and any other kind a QLabel, set
// up at creation from the style's kind and alignment bits. staticProc then applies texts and image
// handles, telling the two widgets apart by dynamic_cast. The full text is kept in the Window, so
// a query returns what was set even where the label shows only its first line or a picture.
Qt::Alignment alignmentOf(ULONG style) {
  Qt::Alignment a;
  if (style & DT_CENTER) a |= Qt::AlignHCenter;
  else if (style & DT_RIGHT) a |= Qt::AlignRight;
  else a |= Qt::AlignLeft;
  if (style & DT_VCENTER) a |= Qt::AlignVCenter;
  else if (style & DT_BOTTOM) a |= Qt::AlignBottom;
  else a |= Qt::AlignTop;
  return a;
}

// A null image leaves the label as it was.
void showImage(QLabel* label, const QImage& image) {
  if (image.isNull()) return;
  label->setPixmap(QPixmap::fromImage(image));
  label->setAlignment(Qt::AlignCenter);
}

MRESULT EXPENTRY staticProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  WindowPtr w = findWindow(hwnd);
  if (!w) return 0;
  ULONG kind = w->style & SS_KINDMASK;
  switch (msg) {
    case WM_SETWINDOWPARAMS: {
      const char* text = paramText(mp1);
      // A message that carries no text succeeds and changes nothing.
      if (!text) return MRFROMLONG(TRUE);
      w->text = text;
      if (auto* box = dynamic_cast<QGroupBox*>(w->widget.data())) {
        box->setTitle(mnemonicText(w->text));
      } else if (auto* label = dynamic_cast<QLabel*>(w->widget.data())) {
        // For icons and bitmaps a text such as "#12" names image resource 12. A lone "#" or any
        // other text is stored but not shown.
        if ((kind == SS_ICON || kind == SS_BITMAP) && w->text.size() > 1 && w->text[0] == '#')
          showImage(label, loadImage(0, std::strtoul(w->text.c_str() + 1, nullptr, 10)));
        else if (kind == SS_TEXT)
          // Without word breaks a text shows its first line only, as a CR LF kept from a log
          // line would otherwise push it half out of a one-line field.
          label->setText((w->style & DT_MNEMONIC) ? mnemonicText(w->text)
                         : (w->style & DT_WORDBREAK) ? toQ(w->text)
                                                     : toQ(w->text.substr(0, w->text.find_first_of("\r\n"))));
      }
      return MRFROMLONG(TRUE);
    }
    case WM_QUERYWINDOWPARAMS:
      return queryTextParams(static_cast<PWNDPARAMS>(PVOIDFROMMP(mp1)), w->text);
    case SM_SETHANDLE: {
      // Stored under the key that SM_QUERYHANDLE reads, and before the icon is looked up, so the
      // handle can be queried even if it gives no icon.
      w->words[-100] = LONGFROMMP(mp1);
      if (auto* label = dynamic_cast<QLabel*>(w->widget.data())) {
        QIcon icon = iconOfPointer(LONGFROMMP(mp1));
        if (!icon.isNull()) {
          // Takes the first size the icon offers, or the label's own size if it lists none.
          QSize size = icon.availableSizes().value(0, label->size());
          label->setPixmap(icon.pixmap(size));
          label->setAlignment(Qt::AlignCenter);
        }
      }
      return MRFROMLONG(TRUE);
    }
    case SM_QUERYHANDLE:
      // Tests with count first, because operator[] would insert an entry for a handle that was
      // never set.
      return MRFROMLONG(w->words.count(-100) ? w->words[-100] : 0);
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

}  // namespace

void registerStaticClass() {
  ClassDef def;
  def.name = WC_STATIC;
  def.kind = Kind::Static;
  def.proc = staticProc;
  def.create = [](Window& w, QWidget* parent, PVOID) -> QWidget* {
    ULONG kind = w.style & SS_KINDMASK;
    if (kind == SS_GROUPBOX) {
      auto* box = new QGroupBox(parent);
      box->setFlat(false);
      // A group box is drawn around controls but is no target of the mouse: a template makes it
      // after the controls it frames, so it lies over them, and a click goes through to them.
      box->setAttribute(Qt::WA_TransparentForMouseEvents);
      return box;
    }
    auto* label = new QLabel(parent);
    switch (kind) {
      case SS_FGNDRECT:
        label->setAutoFillBackground(true);
        label->setBackgroundRole(QPalette::WindowText);
        break;
      case SS_HALFTONERECT:
        label->setAutoFillBackground(true);
        label->setBackgroundRole(QPalette::Mid);
        break;
      case SS_BKGNDRECT:
        label->setAutoFillBackground(true);
        label->setBackgroundRole(QPalette::Window);
        break;
      default:
        label->setAlignment(alignmentOf(w.style));
        label->setWordWrap(w.style & DT_WORDBREAK);
        label->setTextFormat(Qt::PlainText);
        break;
    }
    return label;
  };
  registerBuiltinClass(std::move(def));
}

}  // namespace detail
}  // namespace pm
