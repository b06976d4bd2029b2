// Placement of theme controls' graphics and of bevel buttons' titles.
#include "platform/gui/controls/bevellayout.h"

#include "platform/gui/controls/contentplot.h"
#include "platform/gui/draw/picture.h"
#include "platform/core/draw/region.h"

#include <QFontMetrics>
#include <QWidget>

#include <algorithm>

namespace {

constexpr int kTitleGap = 4;  // between a graphic and the title beside or below it
constexpr int kFrame = 2;     // the bevel's edge, which a title beside a graphic keeps clear of

// Reads a two-byte setting stored under part 0; a tag that was never set gives the caller's
// fallback, so each layout rule names its own default.
SInt16 datum(ControlRef c, ResType tag, SInt16 otherwise) {
  SInt16 value = otherwise;
  return GetControlData(c, 0, tag, sizeof value, &value, nullptr) == noErr ? value : otherwise;
}

bool titlebelow(ControlRef c) {
  // An empty title does not count: the graphic then stays centred instead of being raised for a
  // line that is not there.
  return c->kind == WidgetKind::bevel && !c->title.empty() &&
         datum(c, kControlBevelButtonTextPlaceTag, kControlBevelButtonPlaceNormally) ==
             kControlBevelButtonPlaceBelowGraphic;
}

int lineheight(ControlRef c) { return c->widget ? c->widget->fontMetrics().height() : 0; }

}  // namespace

bool graphicsize(ControlRef c, int* width, int* height) {
  if (c->content.contentType == kControlContentPictHandle) {
    Rect frame{};
    auto picture = reinterpret_cast<PicHandle>(c->content.u.handle);
    if (!picture || !QDGetPictureBounds(picture, &frame)) return false;
    *width = frame.right - frame.left, *height = frame.bottom - frame.top;
    return true;
  }
  if (!isgraphic(c->content)) return false;
  const Rect& b = c->bounds;
  // Two pixels stay free on each side: a control 40 wide and 24 high gives min(36, 20, 32) = 20.
  const int side = std::min({b.right - b.left - 4, b.bottom - b.top - 4, 32});
  *width = *height = side;
  return side > 0;
}

Rect placegraphic(ControlRef c, int width, int height) {
  const Rect& b = c->bounds;
  // Graphic and title are centred as one block. In a control 60 high, a 32-pixel graphic and a
  // 12-pixel line stack to 48, so the graphic starts 6 down and the title 42 down.
  const int stacked = titlebelow(c) ? height + kTitleGap + lineheight(c) : height;
  const int top = b.top + (b.bottom - b.top - stacked) / 2;
  int left = b.left + (b.right - b.left - width) / 2;
  if (c->kind == WidgetKind::bevel) {
    Point offset{0, 0};
    GetControlData(c, 0, kControlBevelButtonGraphicOffsetTag, sizeof offset, &offset, nullptr);
    const SInt16 alignment = datum(c, kControlBevelButtonGraphicAlignTag, kControlBevelButtonAlignCenter);
    if (alignment == kControlBevelButtonAlignLeft) left = b.left + offset.h;
    else if (alignment == kControlBevelButtonAlignRight) left = b.right - width - offset.h;
  }
  return Rect{SInt16(top), SInt16(left), SInt16(top + height), SInt16(left + width)};
}

QRect titlebox(ControlRef c, Qt::Alignment* alignment) {
  const Rect& b = c->bounds;
  const int width = b.right - b.left, height = b.bottom - b.top;
  int gw = 0, gh = 0;
  if (graphicsize(c, &gw, &gh)) {
    Rect g = placegraphic(c, gw, gh);
    // placegraphic answers in port coordinates, while the title's box is relative to the widget's
    // top-left.
    OffsetRect(&g, SInt16(-b.left), SInt16(-b.top));
    switch (datum(c, kControlBevelButtonTextPlaceTag, kControlBevelButtonPlaceNormally)) {
      case kControlBevelButtonPlaceToRightOfGraphic:
        *alignment = Qt::AlignLeft | Qt::AlignVCenter;
        // A QRect made from two points includes the second one, hence the extra 1: at width 100
        // the box ends on column 97, leaving 98 and 99 to the frame.
        return QRect(QPoint(g.right + kTitleGap, 0), QPoint(width - 1 - kFrame, height - 1));
      case kControlBevelButtonPlaceToLeftOfGraphic:
        *alignment = Qt::AlignRight | Qt::AlignVCenter;
        return QRect(QPoint(kFrame, 0), QPoint(g.left - kTitleGap - 1, height - 1));
      case kControlBevelButtonPlaceBelowGraphic:
        *alignment = Qt::AlignHCenter | Qt::AlignTop;
        // The gap and line height must match those placegraphic adds up, or title and graphic no
        // longer centre as one block.
        return QRect(0, g.bottom + kTitleGap, width, lineheight(c));
      default:
        break;
    }
  }
  // Reached without a graphic, or when the placement is none of the three above: the title then
  // has the whole widget to lie in.
  const SInt16 offset = datum(c, kControlBevelButtonTextOffsetTag, 0);
  switch (datum(c, kControlBevelButtonTextAlignTag, 1)) {
    case -2:
    case 0:  // the system's direction: left to right
      *alignment = Qt::AlignLeft | Qt::AlignVCenter;
      return QRect(offset, 0, width - offset, height);
    case -1:
      *alignment = Qt::AlignRight | Qt::AlignVCenter;
      return QRect(0, 0, width - offset, height);
    default:
      *alignment = Qt::AlignCenter;
      return QRect(0, 0, width, height);
  }
}
