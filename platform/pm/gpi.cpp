// Presentation spaces and drawing: GpiCreatePS and its kin, colours, lines, boxes and strings.
#include <QPainter>

#include <cmath>

#include "platform/pm/core.h"
#include "platform/pm/gpistate.h"
#include "platform/pm/printdevice.h"
#include "platform/text/cp932.h"

using namespace pm::detail;

namespace {

// What the space draws on now, and the height that turns y upwards; null when nothing (a
// window outside its paint, a device context before its document or after its release).
QPainter* surface(PresentationSpace& ps, int& height) {
  if (!ps.onDevice) {
    height = ps.height;
    return ps.painter;
  }
  DeviceContext* dc = ps.hdc ? findDC(ps.hdc) : nullptr;
  if (!dc || !dc->painter) return nullptr;
  height = pageHeightPels(*dc);
  return dc->painter.get();
}

// Pel (x, y) of the space to the centre of Qt's pixel.
QPointF toQt(const POINTL& p, int height) { return QPointF(p.x + 0.5, height - 1 - p.y + 0.5); }

}  // namespace

// GpiCreatePS: a space on a device context; its pages are drawn in the device's pels.
HPS GpiCreatePS(HAB, HDC hdc, PSIZEL, ULONG flOptions) {
  auto ps = std::make_unique<PresentationSpace>();
  ps->onDevice = true;
  ps->resolution = printerResolution;
  if (hdc && (flOptions & GPIA_ASSOC)) {
    if (!findDC(hdc)) {
      setError(PMERR_INV_HDC);
      return 0;
    }
    ps->hdc = hdc;
  }
  return addPS(std::move(ps));
}

// GpiAssociate: to a device context, or with 0 released from the one it has.
BOOL GpiAssociate(HPS hps, HDC hdc) {
  PresentationSpace* ps = spaceOrError(hps);
  if (!ps) return FALSE;
  if (!ps->onDevice || (hdc && !findDC(hdc))) {
    setError(hdc ? PMERR_INV_HDC : PMERR_INV_HPS);
    return FALSE;
  }
  ps->hdc = hdc;
  return TRUE;
}

BOOL GpiDestroyPS(HPS hps) {
  PresentationSpace* ps = spaceOrError(hps);
  if (!ps) return FALSE;
  if (!ps->onDevice) {  // a window's space ends with its paint
    setError(PMERR_INV_HPS);
    return FALSE;
  }
  removePS(hps);
  return TRUE;
}

BOOL GpiSetColor(HPS hps, LONG lColor) {
  PresentationSpace* ps = spaceOrError(hps);
  if (!ps) return FALSE;
  ps->color = lColor;
  return TRUE;
}

LONG GpiQueryColor(HPS hps) {
  PresentationSpace* ps = spaceOrError(hps);
  return ps ? ps->color : CLR_ERROR;
}

BOOL GpiSetBackColor(HPS hps, LONG lColor) {
  PresentationSpace* ps = spaceOrError(hps);
  if (!ps) return FALSE;
  ps->backColor = lColor;
  return TRUE;
}

LONG GpiQueryBackColor(HPS hps) {
  PresentationSpace* ps = spaceOrError(hps);
  return ps ? ps->backColor : CLR_ERROR;
}

BOOL GpiMove(HPS hps, const POINTL* pptl) {
  PresentationSpace* ps = spaceOrError(hps);
  if (!ps || !pptl) return FALSE;
  ps->position = *pptl;
  return TRUE;
}

BOOL GpiQueryCurrentPosition(HPS hps, PPOINTL pptl) {
  PresentationSpace* ps = spaceOrError(hps);
  if (!ps || !pptl) return FALSE;
  *pptl = ps->position;
  return TRUE;
}

// GpiLine: from the current position to the point, which becomes the current position.
LONG GpiLine(HPS hps, const POINTL* pptlEndPoint) {
  PresentationSpace* ps = spaceOrError(hps);
  if (!ps || !pptlEndPoint) return GPI_ERROR;
  int height = 0;
  if (QPainter* p = surface(*ps, height)) {
    p->setPen(QPen(colorOf(ps->color, false), 0));
    p->drawLine(toQt(ps->position, height), toQt(*pptlEndPoint, height));
  }
  ps->position = *pptlEndPoint;
  return GPI_OK;
}

// GpiBox: the rectangle between the current position and the point, both corners inside.
LONG GpiBox(HPS hps, LONG lControl, const POINTL* pptlPoint, LONG, LONG) {
  PresentationSpace* ps = spaceOrError(hps);
  if (!ps || !pptlPoint) return GPI_ERROR;
  int height = 0;
  if (QPainter* p = surface(*ps, height)) {
    LONG x0 = std::min(ps->position.x, pptlPoint->x), x1 = std::max(ps->position.x, pptlPoint->x);
    LONG y0 = std::min(ps->position.y, pptlPoint->y), y1 = std::max(ps->position.y, pptlPoint->y);
    QRectF r(x0, height - 1 - y1, x1 - x0 + 1, y1 - y0 + 1);
    QColor c = colorOf(ps->color, false);
    if (lControl == DRO_FILL || lControl == DRO_OUTLINEFILL) p->fillRect(r, c);
    if (lControl == DRO_OUTLINE || lControl == DRO_OUTLINEFILL) {
      p->setPen(QPen(c, 0));
      p->drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
    }
  }
  return GPI_OK;
}

// GpiCharString: the text with its baseline at the current position, which moves to its end.
LONG GpiCharString(HPS hps, LONG lCount, const char* pchString) {
  PresentationSpace* ps = spaceOrError(hps);
  if (!ps) return GPI_ERROR;
  if (lCount < 0 || (lCount > 0 && !pchString)) {
    setError(PMERR_INV_LENGTH_OR_COUNT);
    return GPI_ERROR;
  }
  if (lCount == 0) return GPI_OK;
  const std::vector<double>& starts = measure(*ps, pchString, lCount);
  LONG advance = static_cast<LONG>(std::lround(starts[lCount]));
  int height = 0;
  if (QPainter* p = surface(*ps, height)) {
    p->setPen(colorOf(ps->color, false));
    QPointF origin(ps->position.x, height - 1 - ps->position.y);
    // Each character where it was measured; a character the font lacks needs Qt's fallback.
    if (!drawAtPositions(*ps, *p, origin, pchString, lCount, starts)) {
      p->setFont(fontForDevice(*ps, p->device()->logicalDpiY()));
      std::u16string text = cp932::toUtf16Lossy(std::string_view(pchString, lCount));
      p->drawText(origin, QString::fromStdU16String(text));
    }
  }
  ps->position.x += advance;
  return GPI_OK;
}

// GpiQueryCharStringPos: where each byte of the string would be drawn from the current position.
BOOL GpiQueryCharStringPos(HPS hps, ULONG, LONG lCount, const char* pchString,
                           PLONG alXincrements, PPOINTL aptlPositions) {
  PresentationSpace* ps = spaceOrError(hps);
  if (!ps) return FALSE;
  if (lCount < 0 || (lCount > 0 && !pchString) || !aptlPositions || alXincrements) {
    setError(PMERR_INV_LENGTH_OR_COUNT);
    return FALSE;
  }
  const std::vector<double>& starts = measure(*ps, pchString, lCount);
  for (LONG i = 0; i <= lCount; ++i)
    aptlPositions[i] = POINTL{ps->position.x + static_cast<LONG>(std::lround(starts[i])),
                              ps->position.y};
  return TRUE;
}
