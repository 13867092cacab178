// Presentation parameters: colours and font of a window, kept as given and applied to its
// widget. Children without their own inherit them through the toolkit.
#include <QWidget>

#include <cstring>

#include "platform/pm/core.h"
#include "platform/pm/qtext.h"

namespace pm {
namespace detail {

namespace {

// The bytes are copied into a zeroed number, so a value shorter than four bytes is no error: the
// bytes it lacks count as 0. The colour is read as 0xRRGGBB, so 0xFF0000 gives red 255, green 0
// and blue 0.
QColor rgbOf(const std::vector<char>& v) {
  ULONG rgb = 0;
  std::memcpy(&rgb, v.data(), std::min<size_t>(v.size(), 4));
  return QColor((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff);
}

// "10.IPAGothic" or "10.IPAGothic.Bold": point size, face, optional emphasis.
bool fontOf(const std::vector<char>& v, QFont& font) {
  // The stored value need not end in a zero byte, so the search for one stops at the value's size.
  std::string text(v.data(), strnlen(v.data(), v.size()));
  size_t dot = text.find('.');
  if (dot == std::string::npos || dot == 0) return false;
  int points = std::atoi(text.substr(0, dot).c_str());
  if (points <= 0) return false;
  QString rest = toQ(text.substr(dot + 1));
  QStringList parts = rest.split(QLatin1Char('.'));
  // For "10.IPAGothic.Bold" the parts are "IPAGothic" and "Bold", with 10 as the size. Every dot
  // separates, and words after the face other than Bold and Italic are ignored.
  font = QFont(parts.value(0), points);
  for (int i = 1; i < parts.size(); ++i) {
    if (parts[i].compare(QLatin1String("Bold"), Qt::CaseInsensitive) == 0) font.setBold(true);
    if (parts[i].compare(QLatin1String("Italic"), Qt::CaseInsensitive) == 0) font.setItalic(true);
  }
  return true;
}

}  // namespace

// Lays the stored values over the widget's present palette and sets the result once at the end. It
// only adds: a colour no longer in presParams stays until someone resets the palette, as
// WinRemovePresParam does. Ids other than the three handled here are kept but change nothing on
// screen.
void applyPresParams(Window& w) {
  QWidget* widget = w.widget;
  if (!widget) return;
  QPalette pal = widget->palette();
  for (auto& [id, value] : w.presParams) {
    if (id == PP_FOREGROUNDCOLOR) {
      QColor c = rgbOf(value);
      pal.setColor(QPalette::WindowText, c);
      pal.setColor(QPalette::Text, c);
      pal.setColor(QPalette::ButtonText, c);
    } else if (id == PP_BACKGROUNDCOLOR) {
      QColor c = rgbOf(value);
      pal.setColor(QPalette::Window, c);
      pal.setColor(QPalette::Base, c);
      pal.setColor(QPalette::Button, c);
      // Qt does not paint a plain child widget's Window colour unless it is told to fill the
      // background.
      widget->setAutoFillBackground(true);
    } else if (id == PP_FONTNAMESIZE) {
      QFont f;
      if (fontOf(value, f)) widget->setFont(f);
    }
  }
  widget->setPalette(pal);
  widget->update();
}

// Walks packed entries of id, length and data, each starting right after the data of the one
// before. The list must not be null, and its cb counts the bytes of the entries alone. With a
// four-byte ULONG, a colour entry takes 4 + 4 + 4 = 12 bytes.
void applyPresParamList(HWND hwnd, PVOID presParams) {
  auto* list = static_cast<const PRESPARAMS*>(presParams);
  const BYTE* at = reinterpret_cast<const BYTE*>(list->aparam);
  const BYTE* end = at + list->cb;
  while (at + 2 * sizeof(ULONG) <= end) {
    ULONG id, cb;
    // An entry that follows data of odd length is not aligned, so its numbers are copied out
    // rather than read in place.
    std::memcpy(&id, at, sizeof id);
    std::memcpy(&cb, at + sizeof id, sizeof cb);
    const BYTE* data = at + 2 * sizeof(ULONG);
    if (data + cb > end) break;
    WinSetPresParam(hwnd, id, cb, const_cast<BYTE*>(data));
    at = data + cb;
  }
}

}  // namespace detail
}  // namespace pm

using namespace pm::detail;

BOOL WinSetPresParam(HWND hwnd, ULONG id, ULONG cbParam, PVOID pbParam) {
  if (!pbParam || cbParam == 0) {
    setError(PMERR_INVALID_PARAMETERS);
    return FALSE;
  }
  std::vector<char> value(static_cast<const char*>(pbParam),
                          static_cast<const char*>(pbParam) + cbParam);
  return onWindow<BOOL>(hwnd, FALSE, [&](Window& w) -> BOOL {
    // Stored and applied before the message goes out, so that a procedure asking for the value
    // while handling WM_PRESPARAMCHANGED gets the new one.
    w.presParams[id] = value;
    applyPresParams(w);
    callProc(hwnd, WM_PRESPARAMCHANGED, MPFROMLONG(id), 0);
    return TRUE;
  });
}

ULONG WinQueryPresParam(HWND hwnd, ULONG id1, ULONG id2, PULONG pulId, ULONG cbBuf,
                        PVOID pbBuf, ULONG fs) {
  return callOnMain<ULONG>(
      [&]() -> ULONG {
        // The nearest window holding either id wins, and within one window id1 goes before id2. A
        // window's own id2 therefore beats its parent's id1.
        for (WindowPtr w = findWindow(hwnd); w; w = findWindow(w->parent)) {
          for (ULONG id : {id1, id2}) {
            if (!id) continue;
            auto it = w->presParams.find(id);
            if (it == w->presParams.end()) continue;
            // A value longer than the buffer is cut to cbBuf bytes, and the result is the count
            // after the cut, even when pbBuf is null.
            ULONG n = std::min<ULONG>(cbBuf, static_cast<ULONG>(it->second.size()));
            if (pbBuf) std::memcpy(pbBuf, it->second.data(), n);
            if (pulId) *pulId = id;
            return n;
          }
          if (fs & QPF_NOINHERIT) break;
        }
        return 0;
      },
      hwnd, 0);
}

BOOL WinRemovePresParam(HWND hwnd, ULONG id) {
  return callOnMain<BOOL>(
      [&]() -> BOOL {
        WindowPtr w = findWindow(hwnd);
        if (!w || !w->presParams.erase(id)) return FALSE;
        if (w->widget) {
          // applyPresParams starts from the widget's present palette, so without this reset the
          // removed colour or font would stay visible.
          w->widget->setPalette(QPalette());
          w->widget->setFont(QFont());
        }
        applyPresParams(*w);
        return TRUE;
      },
      hwnd, FALSE);
}
