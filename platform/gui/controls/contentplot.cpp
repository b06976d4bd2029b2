// Graphic content of theme controls: the kinds the toolkit decodes plotted here, the others handed
// to the owner's plotter.
#include "platform/gui/controls/contentplot.h"

#include <algorithm>

#include "platform/gui/draw/picture.h"
#include "platform/gui/icons.h"
#include "platform/gui/iconsuites.h"

namespace {

// One plotter serves all controls; while it is null, the kinds that depend on it count as no
// graphic in isgraphic.
ControlContentPlotter ownerplotter = nullptr;

// The picture's frame scaled down (never up) to fit the box, centred in it.
Rect fitted(PicHandle picture, const Rect& box) {
  Rect frame{};
  if (!QDGetPictureBounds(picture, &frame)) return box;
  const int w = frame.right - frame.left, h = frame.bottom - frame.top;
  const int bw = box.right - box.left, bh = box.bottom - box.top;
  // An empty frame falls back to the whole box, which keeps zero out of the divisions below.
  if (w <= 0 || h <= 0) return box;
  // A 200 by 100 picture in a 50 by 50 box: min(1, 0.25, 0.5) = 0.25 gives 50 by 25, placed 12
  // below the box's top.
  const double scale = std::min({1.0, double(bw) / w, double(bh) / h});
  // At least one pixel each way, so a very thin picture does not vanish: a height of 2 at scale
  // 0.25 truncates to 0 and becomes 1.
  const int sw = std::max(1, int(w * scale)), sh = std::max(1, int(h * scale));
  const int left = box.left + (bw - sw) / 2, top = box.top + (bh - sh) / 2;
  return Rect{SInt16(top), SInt16(left), SInt16(top + sh), SInt16(left + sw)};
}

}  // namespace

void SetControlContentPlotter(ControlContentPlotter plotter) { ownerplotter = plotter; }

bool isgraphic(const ControlButtonContentInfo& content) {
  switch (content.contentType) {
    case kControlContentIconRef: return IsValidIconRef(static_cast<IconRef>(content.u.iconRef));
    case kControlContentIconSuiteHandle: return IsValidIconSuite(content.u.handle);
    case kControlContentPictHandle: return content.u.handle != nullptr;
    // Drawable only through the owner's plotter, so the answer for these kinds changes once one is
    // set.
    case kControlContentIconSuiteRes:
    case kControlContentCIconRes:
    case kControlContentCIconHandle: return ownerplotter != nullptr;
    default: return false;
  }
}

void plotgraphic(const ControlButtonContentInfo& content, const Rect& box, SInt16 transform) {
  switch (content.contentType) {
    case kControlContentTextOnly:
      return;
    case kControlContentIconRef:
      PlotIconRef(&box, kAlignAbsoluteCenter, transform, static_cast<IconRef>(content.u.iconRef));
      return;
    case kControlContentIconSuiteHandle:
      PlotIconSuite(&box, kAlignAbsoluteCenter, transform, content.u.handle);
      return;
    case kControlContentPictHandle: {
      auto picture = reinterpret_cast<PicHandle>(content.u.handle);
      const Rect at = fitted(picture, box);
      DrawPicture(picture, &at);
      return;
    }
    default:
      // A kind without a case of its own ends here, so a new kind drawn by the toolkit needs a
      // case above and one in isgraphic.
      if (ownerplotter) ownerplotter(&content, &box, transform);
      return;
  }
}
