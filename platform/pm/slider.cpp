// Sliders, also used as progress indicators: a shaft with a ribbon up to the arm, ticks and
// their texts. A move to the tick the arm already stands on changes nothing, and another thread
// gets that answer without crossing to the main thread.
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <map>

#include "platform/pm/controls.h"
#include "platform/pm/pmcontrols.h"
#include "platform/pm/qtext.h"

namespace pm {
namespace detail {

namespace {

// Draws the slider and holds its state: the arm's tick, the texts and the tick sizes. Ticks run
// from 0 to increments_ - 1, and painting, mouse tracking and the message procedure all take their
// geometry from shaft().
class SliderWidget : public QWidget {
 public:
  // At least one increment is kept, so that the last tick, increments_ - 1, is never negative.
  SliderWidget(HWND hwnd, ULONG style, int increments, QWidget* parent)
      : QWidget(parent), hwnd_(hwnd), style_(style), increments_(std::max(increments, 1)) {
    setFocusPolicy((style & SLS_READONLY) ? Qt::NoFocus : Qt::StrongFocus);
  }

  // The arm's position, shared with Window::sliderTick. It is atomic because trySliderUnchanged
  // reads it from other threads, and shared so that the counter outlives the widget while a window
  // record still holds it.
  std::shared_ptr<std::atomic<LONG>> tick = std::make_shared<std::atomic<LONG>>(0);
  std::map<int, QString> scaleTexts;
  std::map<int, int> tickSizes;

  int increments() const { return increments_; }
  int arm() const { return static_cast<int>(tick->load()); }

  // Moves the arm to t, clamped to the ticks: with 100 increments, 150 becomes 99. Returns false,
  // without repainting or notifying, when the arm already stands there. The position is stored
  // before the owner is notified, so an owner that queries it from the notification gets the new
  // one. A user's move sends SLN_SLIDERTRACK and then SLN_CHANGE, a program's move SLN_CHANGE
  // alone.
  bool setArm(int t, bool byUser) {
    t = std::max(0, std::min(t, increments_ - 1));
    if (t == arm()) return false;
    tick->store(t);
    update();
    notifyOwner(hwnd_, byUser ? SLN_SLIDERTRACK : SLN_CHANGE, MPFROMLONG(t));
    if (byUser) notifyOwner(hwnd_, SLN_CHANGE, MPFROMLONG(t));
    return true;
  }

  // Pixel offset of tick t along the shaft.
  int tickPixel(int t) const {
    QRect s = shaft();
    // A single tick sits at the left end; the formula below would divide by zero for it.
    if (increments_ <= 1) return s.left();
    // Multiplies before dividing to keep precision. With the shaft at 10, 199 wide, and 100
    // increments, tick 50 lies at 10 + 198 * 50 / 99 = 110.
    return s.left() + (s.width() - 1) * t / (increments_ - 1);
  }

  // The shaft leaves room at each end for half the text of the end tick, so that the texts
  // centred under the first and the last tick stay whole inside the slider.
  QRect shaft() const {
    int h = 8;
    // Texts and ticks take room below the shaft only when there are some. In a height of 40 with a
    // font 14 high and ticks set, 16 and 6 pixels go, and the shaft is centred in the remaining
    // 18, at y = 5.
    int textRoom = scaleTexts.empty() ? 0 : fontMetrics().height() + 2;
    int tickRoom = tickSizes.empty() ? 0 : 6;
    int usable = height() - textRoom - tickRoom;
    int y = std::max(0, (usable - h) / 2);
    // The minimum of 6 also leaves room for the arm, which reaches 4 pixels to either side of its
    // tick.
    int left = std::max(6, endTextHalf(0) + textMargin);
    int right = std::max(6, endTextHalf(increments_ - 1) + textMargin);
    if (left + right > width() - 1) left = right = 6;  // too narrow: the texts are clamped
    return QRect(left, y, std::max(1, width() - left - right), h);
  }

  static constexpr int textMargin = 3;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    QRect s = shaft();
    p.setPen(palette().color(QPalette::Mid));
    p.setBrush(palette().color(QPalette::Base));
    p.drawRect(s.adjusted(0, 0, -1, -1));
    int x = tickPixel(arm());
    if (style_ & SLS_RIBBONSTRIP) {
      p.fillRect(QRect(s.left() + 1, s.top() + 1, std::max(0, x - s.left()), s.height() - 2),
                 palette().color(QPalette::Highlight));
    }
    p.setPen(palette().color(QPalette::WindowText));
    for (auto& [t, size] : tickSizes) {
      int tx = tickPixel(t);
      // Ticks start 2 pixels below the shaft and are cut to a length of 5, so they end just above
      // the texts, which start at 8.
      p.drawLine(tx, s.bottom() + 2, tx, s.bottom() + 2 + std::min(size, 5));
    }
    int ty = s.bottom() + (tickSizes.empty() ? 2 : 8);
    for (auto& [t, text] : scaleTexts) {
      int tw = fontMetrics().horizontalAdvance(text);
      // Centred on the tick, then pushed back inside the widget. The left edge wins when a text is
      // wider than the widget.
      int tx = std::max(0, std::min(tickPixel(t) - tw / 2, width() - tw - textMargin));
      p.drawText(tx, ty + fontMetrics().ascent(), text);
    }
    // Painted last, so that the arm covers the shaft and the end of the ribbon.
    QRect armRect(x - 4, s.top() - 4, 8, s.height() + 8);
    p.setBrush(palette().color(QPalette::Button));
    p.setPen(palette().color(QPalette::Dark));
    p.drawRect(armRect.adjusted(0, 0, -1, -1));
  }

  void mousePressEvent(QMouseEvent* e) override { track(e); }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (e->buttons() & Qt::LeftButton) track(e);
  }

 private:
  // Takes the arm to the tick nearest the pointer; the 0.5 rounds. With the shaft at 10, 199 wide,
  // and 100 increments, x = 110 gives 100 / 198 * 99 + 0.5 = 50.5, so tick 50. Positions beyond
  // the ends are clamped by setArm.
  void track(QMouseEvent* e) {
    if (style_ & SLS_READONLY) return;
    QRect s = shaft();
    double f = double(e->position().x() - s.left()) / std::max(1, s.width() - 1);
    setArm(static_cast<int>(f * (increments_ - 1) + 0.5), true);
  }

  // Half the width of the text at tick t, rounded up, or 0 without a text.
  int endTextHalf(int t) const {
    auto it = scaleTexts.find(t);
    return it == scaleTexts.end() ? 0 : (fontMetrics().horizontalAdvance(it->second) + 1) / 2;
  }

  HWND hwnd_;
  ULONG style_;
  int increments_;
};

// Handles the slider messages on the live widget. Without one, every message goes to the default
// procedure.
MRESULT EXPENTRY sliderProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  WindowPtr w = findWindow(hwnd);
  auto* s = w ? dynamic_cast<SliderWidget*>(w->widget.data()) : nullptr;
  if (!s) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  switch (msg) {
    case SLM_SETSLIDERINFO: {
      USHORT what = SHORT1FROMMP(mp1), how = SHORT2FROMMP(mp1);
      // Other settings are acknowledged but change nothing.
      if (what != SMA_SLIDERARMPOSITION) return MRFROMLONG(TRUE);
      LONG v = static_cast<LONG>(reinterpret_cast<intptr_t>(mp2));
      if (how == SMA_RANGEVALUE) {
        // A pixel offset along the shaft.
        QRect sh = s->shaft();
        // The inverse of tickPixel, rounded down: offset 100 on a shaft 199 wide with 100
        // increments gives 100 * 99 / 198 = 50. A shaft one pixel wide has no span to divide by
        // and gives tick 0.
        v = sh.width() > 1 ? v * (s->increments() - 1) / (sh.width() - 1) : 0;
      }
      s->setArm(static_cast<int>(v), false);
      return MRFROMLONG(TRUE);
    }
    case SLM_QUERYSLIDERINFO: {
      USHORT what = SHORT1FROMMP(mp1), how = SHORT2FROMMP(mp1);
      if (what == SMA_SLIDERARMPOSITION)
        return MRFROMLONG(how == SMA_RANGEVALUE ? s->tickPixel(s->arm()) - s->shaft().left()
                                                : s->arm());
      if (what == SMA_SHAFTDIMENSIONS) return MRFROM2SHORT(s->shaft().width(), s->shaft().height());
      return 0;
    }
    case SLM_SETSCALETEXT: {
      int t = SHORT1FROMMP(mp1);
      const char* text = static_cast<const char*>(PVOIDFROMMP(mp2));
      // Refusing ticks outside the scale keeps scaleTexts to positions that exist; a null text for
      // a valid tick removes its entry.
      if (t < 0 || t >= s->increments()) return MRFROMLONG(FALSE);
      if (text) s->scaleTexts[t] = toQ(text);
      else s->scaleTexts.erase(t);
      s->update();
      return MRFROMLONG(TRUE);
    }
    case SLM_QUERYSCALETEXT: {
      int t = SHORT1FROMMP(mp1);
      auto it = s->scaleTexts.find(t);
      std::string text;
      if (it != s->scaleTexts.end()) fromQ(it->second, text);
      return MRFROMLONG(copyOut(text, static_cast<char*>(PVOIDFROMMP(mp2)), SHORT2FROMMP(mp1)));
    }
    case SLM_SETTICKSIZE: {
      USHORT t = SHORT1FROMMP(mp1), size = SHORT2FROMMP(mp1);
      if (t == SMA_SETALLTICKS) {
        for (int i = 0; i < s->increments(); ++i) s->tickSizes[i] = size;
      } else if (t < s->increments()) {
        s->tickSizes[t] = size;
      }
      s->update();
      return MRFROMLONG(TRUE);
    }
    case SLM_QUERYTICKSIZE: {
      auto it = s->tickSizes.find(SHORT1FROMMP(mp1));
      return MRFROMLONG(it == s->tickSizes.end() ? 0 : it->second);
    }
    case SLM_QUERYTICKPOS:
      return MRFROM2SHORT(s->tickPixel(SHORT1FROMMP(mp1)), s->shaft().bottom());
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

}  // namespace

// Returns true, with result filled in, only when the move would leave the arm where it is. False
// means nothing was decided and the message must take its normal way.
bool trySliderUnchanged(Window& w, ULONG msg, MPARAM mp1, MPARAM mp2, MRESULT& result) {
  if (w.kind != Kind::Slider || msg != SLM_SETSLIDERINFO || !w.sliderTick || isMainThread())
    return false;
  // Only tick positions can be compared here; a pixel offset needs the shaft's geometry, which
  // belongs to the widget.
  if (SHORT1FROMMP(mp1) != SMA_SLIDERARMPOSITION || SHORT2FROMMP(mp1) != SMA_INCREMENTVALUE)
    return false;
  // Compared where the move would put the arm: a value beyond the shaft stops at its end.
  LONG wanted = static_cast<LONG>(reinterpret_cast<intptr_t>(mp2));
  // Must clamp exactly as setArm does: with 100 increments, 250 is compared as 99.
  wanted = std::max<LONG>(0, std::min<LONG>(wanted, std::max<LONG>(w.sliderIncrements, 1) - 1));
  if (wanted != w.sliderTick->load()) return false;
  result = MRFROMLONG(TRUE);
  return true;
}

void registerSliderClass() {
  ClassDef def;
  def.name = WC_SLIDER;
  def.kind = Kind::Slider;
  def.proc = sliderProc;
  def.create = [](Window& w, QWidget* parent, PVOID ctl) -> QWidget* {
    auto* data = static_cast<PSLDCDATA>(ctl);
    // Missing control data or a count of 0 means 100 increments. The second scale's count replaces
    // it only when the style selects that scale and the count is not 0.
    int increments = data && data->usScale1Increments ? data->usScale1Increments : 100;
    if (data && (w.style & SLS_PRIMARYSCALE2) && data->usScale2Increments)
      increments = data->usScale2Increments;
    auto* s = new SliderWidget(w.hwnd, w.style, increments, parent);
    // Gives the window record the widget's own counter and its clamped tick count, which
    // trySliderUnchanged needs to answer without the widget.
    w.sliderTick = s->tick;
    w.sliderIncrements = s->increments();
    return s;
  };
  registerBuiltinClass(std::move(def));
}

}  // namespace detail
}  // namespace pm
