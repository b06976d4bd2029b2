// Drawing picture objects through the picture bottleneck.
#include "render/pictures/picturedraw.h"

#include "platform/core/memory.h"
#include "platform/gui/draw/picture.h"
#include "platform/gui/draw/quickdraw.h"
#include "render/cardgeometry.h"
#include "render/outlines.h"
#include "render/pictures/pictinfo.h"
#include "render/pictures/picturecache.h"
#include "render/pictures/picturegeometry.h"
#include "render/renderers/dimming.h"
#include "render/renderers/grayout.h"
#include "render/renderers/quartzpicture.h"
#include "shell/globals.h"
#include "store/objectrecords.h"
#include "values/quadgeometry.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Draws a spot's cached picture, sending its bitmaps through one bits procedure that applies the
// spot's ink, colors, magnification, tiling, rotation and opacity. DrawPictureInfo gathers the
// record and clip region in a context and publishes it through a file-wide pointer. Cached bits go
// straight to the procedure, while pictures are played back with it installed in the port. The
// pointer has to be set before drawing and cleared afterwards, because the procedure falls back to
// plain StdBits without it.
constexpr SInt16 kTransparentInk = 36;
constexpr SInt16 kStraightAlphaInk = 256;

// The spot being drawn, valid only inside DrawPictureInfo.
struct DrawContext {
  spot* s;
  PictInfo info;
  // Filled by getrgnfromspot and disposed of at the end of DrawPictureInfo. The code allows for it
  // being null.
  RgnHandle clip;
};
DrawContext* drawing = nullptr;

int width(const Rect& r) { return r.right - r.left; }
int height(const Rect& r) { return r.bottom - r.top; }

// Calls draw(cell) for each cell of src's size tiling dst from its top-left.
template <class Draw>
void tiles(const Rect& src, const Rect& dst, Draw&& draw) {
  const int sw = width(src), sh = height(src);
  if (sw <= 0 || sh <= 0) return;
  // Rounds up so that the cells cover dst: a width of 250 with cells of 100 gives 3 columns. The
  // last one reaches 50 past the edge, and the clip region has to cut it.
  const int columns = (width(dst) + sw - 1) / sw, rows = (height(dst) + sh - 1) / sh;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      const Rect cell{SInt16(dst.top + r * sh), SInt16(dst.left + c * sw), SInt16(dst.top + (r + 1) * sh),
                      SInt16(dst.left + (c + 1) * sw)};
      draw(cell);
    }
}

// A 32-bit copy of the source whose alpha is at most the opacity's.
struct OpacityCopy {
  std::vector<UInt32> pixels;
  PixMap map{};
  bool make(const BitMap* bits, SInt16 transparency) {
    const PixelView view = ViewOf(bits);
    const int w = width(view.bounds), h = height(view.bounds);
    // Refuses empty bitmaps and those above 16777216 pixels (64 MB at 4 bytes each); the caller
    // then draws the original bits.
    if (w <= 0 || h <= 0 || Size(w) * h > (Size(64) << 20) / 4) return false;
    // A transparency of 80 means an opacity of 20 percent, so the limit is 51.
    const UInt32 limit = UInt32(std::lround((100 - transparency) / 100.0 * 255.0));
    const bool hasAlpha = view.depth == 32 && IsPixMap(bits) && static_cast<const PixMap*>(bits)->cmpCount == 4;
    pixels.resize(std::size_t(w) * std::size_t(h));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        UInt32 p;
        if (view.depth == 32) {
          std::memcpy(&p, view.base + long(y) * view.rowBytes + long(x) * 4, 4);
        } else {
          const RGBColor c = RGBFromPixel(view, ReadPixel(view, view.bounds.left + x, view.bounds.top + y));
          p = UInt32(c.red >> 8) << 16 | UInt32(c.green >> 8) << 8 | UInt32(c.blue >> 8);
        }
        // The limit caps alpha and does not scale it: with a limit of 51, 255 becomes 51 but 30
        // stays 30. Pixels without an alpha channel count as 255.
        const UInt32 alpha = std::min(hasAlpha ? p >> 24 : 255u, limit);
        pixels[std::size_t(y * w + x)] = (alpha << 24) | (p & 0xFFFFFF);
      }
    // The map points into the vector, so this object must outlive the drawing that uses it.
    map.baseAddr = reinterpret_cast<Ptr>(pixels.data());
    map.rowBytes = SInt16((w * 4) | kPixMapFlag);
    map.bounds = view.bounds;
    map.pixelType = 16, map.pixelSize = 32, map.cmpCount = 4, map.cmpSize = 8;
    return true;
  }
};

bool hasquad(const PictInfo& info) {
  for (const Point& p : info.quad)
    if (p.v || p.h) return true;
  return false;
}

// The matrix of a rotated or quadrilateral drawing of src into dst.
bool drawingmatrix(const PictInfo& info, const Rect& src, const Rect& dst, MatrixRecord* m) {
  SetIdentityMatrix(m);
  const Fixed cx = ToFixed(width(src) / 2.0), cy = ToFixed(height(src) / 2.0);
  // Rotation takes precedence: a quad is used only when the remainder of the angle is zero.
  if (info.rotation % 360 != 0) {
    RotateMatrix(m, ToFixed(info.rotation % 360), cx, cy);
  } else {
    FixedPoint corners[4], mapped[4];
    initquads(&src, info.quad.data(), corners, mapped);
    if (QuadToQuadMatrix(&corners[0].x, &mapped[0].x, m) != noErr) return false;
  }
  // Checked before the divisions below. Scaling comes after the turn or warp and keeps the
  // source's center fixed; the translation then carries that center to the center of dst.
  if (width(src) <= 0 || height(src) <= 0) return false;
  ScaleMatrix(m, ToFixed(double(width(dst)) / width(src)), ToFixed(double(height(dst)) / height(src)), cx, cy);
  // Floor rounds negative odd sums down as well, so -3 gives -2 where integer division would give
  // -1.
  const auto centre = [](int a, int b) { return int(std::floor((a + b) / 2.0)); };
  TranslateMatrix(m, ToFixed(centre(dst.left, dst.right) - centre(src.left, src.right)),
                  ToFixed(centre(dst.top, dst.bottom) - centre(src.top, src.bottom)));
  return true;
}

void transformed(DrawContext& ctx, const BitMap* bits, const Rect& src, const Rect& dst, SInt16 ink, RgnHandle mask) {
  const PictInfo& info = ctx.info;
  if (info.rotation % 360 != 0 || hasquad(info)) {
    MatrixRecord m;
    if (!drawingmatrix(info, src, dst, &m)) return;
    // The clip starts from dst, so corners that turn out of it are cut off. Unless portdrawing is
    // set, it is narrowed to the interior rectangle too.
    Rect bounds = dst;
    if (!mainglobals.portdrawing) {
      Rect interior;
      getinterior(&interior);
      SectRect(&bounds, &interior, &bounds);
    }
    RgnHandle clip = NewRgn();
    if (!clip) return;
    RectRgn(clip, &bounds);
    if (ctx.clip) SectRgn(clip, ctx.clip, clip);
    DrawTransformedBits(bits, &src, &m, ink, clip);
    DisposeRgn(clip);
    // Only this branch stores its matrix with the spot; plain scaling and tiling leave alt 4
    // alone.
    if (ctx.s->alts) SetPictMatrix(ctx.s->alts, m);
    return;
  }
  // src onto the cell: the source grid counts from the bitmap's top-left.
  auto one = [&](const Rect& cell) {
    const double sx = double(width(cell)) / std::max(1, width(src)), sy = double(height(cell)) / std::max(1, height(src));
    MatrixRecord m;
    SetIdentityMatrix(&m);
    ScaleMatrix(&m, ToFixed(sx), ToFixed(sy), 0, 0);
    // Places the source's corner on the cell's corner. With a scale of 2, a source starting 10
    // pixels into the bitmap and a cell at 100, the offset is 80, and pixel 10 lands on 2 * 10 +
    // 80 = 100.
    TranslateMatrix(&m, ToFixed(cell.left - sx * (src.left - bits->bounds.left)),
                    ToFixed(cell.top - sy * (src.top - bits->bounds.top)));
    DrawTransformedBits(bits, &src, &m, ink, mask);
  };
  if ((info.aspect & 0xFFFF) == aspectrepeat)
    tiles(src, dst, one);
  else
    one(dst);
}

}  // namespace

void PpdataRTstdbitsproc(const BitMap* bits, const Rect* src, const Rect* dst, SInt16 mode, RgnHandle mask) {
  GrafPtr port = CurrentPort();
  if (!drawing || !port || !bits || !src || !dst) {
    StdBits(bits, src, dst, mode, mask);
    return;
  }
  DrawContext& ctx = *drawing;
  const PictInfo& info = ctx.info;
  // From here on the spot's ink and clip region replace the mode and mask arguments, whatever the
  // picture itself asked for.
  const SInt16 ink = ctx.s->word54;
  // Both colors are put back at the end, because the port outlives this call and the op color may
  // change them.
  const RGBColor savedOp = port->rgbOpColor, savedBack = port->rgbBkColor;
  if (info.flags & pictflagopcolor) {
    OpColor(&info.opColor);
    if (ink == kTransparentInk) RGBBackColor(&info.opColor);
  }
  if ((info.flags & pictflagmagnify) && ctx.clip) {
    if (info.magnify > 1.0f) {
      Rect b, bs, big, part, target;
      GetRegionBounds(ctx.clip, &b);
      bs = b;
      // Turns the clip's bounds into source coordinates, giving the part of the source that lies
      // under the clip.
      MapRect(&bs, dst, src);
      // A stored magnify may be huge or infinite: the growth is pinned to what a rectangle holds.
      auto grow = [&](int extent) { return int(std::min((float(extent) * info.magnify - float(extent)) * 0.5f, 32767.0f)); };
      // Half the growth goes to each side: a clip 100 wide with a magnify of 2 grows by 50 left
      // and right, to 200.
      const int dh = grow(width(b)), dv = grow(height(b));
      big = b;
      InsetRect(&big, SInt16(-dh), SInt16(-dv));
      // Only the part inside the source can be drawn. Mapping it from bs to big keeps its relative
      // place, and the clip region trims the enlarged result back to the spot.
      if (SectRect(&bs, src, &part)) {
        target = part;
        MapRect(&target, &bs, &big);
        StdBits(bits, &part, &target, ink, ctx.clip);
      }
    } else {
      StdBits(bits, src, dst, ink, ctx.clip);
    }
  } else if ((info.flags & pictflagdontcache) || (ink <= 255 && info.rotation % 360 == 0 && !hasquad(info))) {
    // StdBits takes no matrix, so a record with dontCache set is drawn here without its rotation
    // or quad.
    if ((info.aspect & 0xFFFF) == aspectrepeat)
      tiles(*src, *dst, [&](const Rect& cell) { StdBits(bits, src, &cell, ink, ctx.clip); });
    else
      StdBits(bits, src, dst, ink, ctx.clip);
  } else {
    OpacityCopy copy;
    const BitMap* source = bits;
    // Opacity is applied to this ink alone. If the copy cannot be made, source still points to the
    // original bits.
    if (ink == kStraightAlphaInk && info.transparency != 0 && copy.make(bits, info.transparency)) source = &copy.map;
    transformed(ctx, source, *src, *dst, ink, ctx.clip);
  }
  port->rgbOpColor = savedOp;
  port->rgbBkColor = savedBack;
}

void DrawPictureInfo(spot* s) {
  if (!s || !s->alts) return;
  const Rect box = picturebox(s);
  pictbuffer entry;
  if (!getcachepicture(s, &entry)) return;
  DrawContext ctx{s, {}, nullptr};
  const bool hasrecord = readpictinfo(s->alts, &ctx.info);
  // Without a record the context gets reset values, and the picture fills the whole box instead of
  // going through aspectrect.
  if (!hasrecord) SetPictInfo_NotValid(&ctx.info);
  ResetDestRect(s->alts, s);
  const Rect dest = hasrecord ? aspectrect(SInt16(ctx.info.aspect & 0xFFFF), box, ctx.info.sourceRect) : box;
  getrgnfromspot(s, &ctx.clip);
  GrafPtr port = CurrentPort();
  drawing = &ctx;
  if (entry.kind == pictkindbits && entry.buffer.pixMap) {
    const RGBColor black{0, 0, 0}, white{0xFFFF, 0xFFFF, 0xFFFF};
    // The bit transfer colorizes with the port's foreground and background colors; black on white
    // leaves the picture's colors as they are.
    RGBForeColor(&black);
    RGBBackColor(&white);
    PpdataRTstdbitsproc(*entry.buffer.pixMap, &ctx.info.sourceRect, &dest, s->word54, ctx.clip);
    if (bgShouldBeGrayed(s)) GrayOutBox(&dest);
  } else if ((entry.kind == pictkindembedded || entry.kind == pictkindfile) && entry.picture && port) {
    CQDProcs procs;
    SetStdCProcs(&procs);
    procs.bitsProc = PpdataRTstdbitsproc;
    SetPortGrafProcs(port, &procs);
    if ((ctx.info.aspect & 0xFFFF) == aspectrepeat) {
      Rect frame;
      QDGetPictureBounds(entry.picture, &frame);
      const Rect& src = ctx.info.sourceRect;
      tiles(src, dest, [&](const Rect& cell) {
        // Each cell gets the whole picture at its full frame size, moved to the cell's corner,
        // while the spacing follows the source rectangle.
        Rect at = frame;
        OffsetRect(&at, SInt16(cell.left - frame.left), SInt16(cell.top - frame.top));
        quartzdrawpict(entry.picture, &at);
      });
    } else {
      quartzdrawpict(entry.picture, &dest);
    }
    if (bgShouldBeGrayed(s)) GrayOutBox(&dest);
    // The port holds a pointer to the local procs, so it must be detached before that variable
    // goes out of scope.
    SetPortGrafProcs(port, nullptr);
  }
  // The context is a local too; clearing the pointer keeps later bitmap drawing from reaching it
  // after the return.
  drawing = nullptr;
  if (ctx.clip) DisposeRgn(ctx.clip);
}
