// Playing pictures through the port's bottleneck procedures, their bounds and their depth.
#include "platform/gui/draw/picture.h"

#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/copybits.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/fontregistry.h"
#include "platform/gui/draw/pattern.h"
#include "platform/core/draw/pictformat.h"
#include "platform/gui/draw/pictreader.h"
#include "platform/gui/draw/record.h"
#include "platform/core/draw/region.h"
#include "platform/gui/draw/text.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

namespace {

// Plays a picture by turning each event from the reader into a call on the port's drawing
// procedures, its own or the standard ones. DrawPicture saves the port, resets it, copies the
// bytes and hands a Player to ReadPicture as the sink. For each event the Player first puts the
// picture's state into the port, then maps coordinates from the frame to the destination and calls
// the procedure. GetPictInfo uses the same reader to look at bitmaps without drawing.
bool holdsPicture(PicHandle picture) {
  Handle h = reinterpret_cast<Handle>(picture);
  return h && IsHandleValid(h) && *h && GetHandleSize(h) >= pictformat::kPictHeaderSize;
}

// The frame of the picture mapped onto the destination: h' = dst.left + (h - frame.left) * dw / fw.
class Mapping {
 public:
  Mapping(const Rect& frame, const Rect& dst) : frame_(frame), dst_(dst) {
    fw_ = frame.right - frame.left, fh_ = frame.bottom - frame.top;
    dw_ = dst.right - dst.left, dh_ = dst.bottom - dst.top;
    // A frame side of zero or less would break the divisions below, so that axis only moves: with
    // dst.left 50, frame.left + 5 goes to 55.
    if (fw_ <= 0) fw_ = dw_ = 1;
    if (fh_ <= 0) fh_ = dh_ = 1;
  }
  // The product needs 64 bits, since 40000 * 60000 is past a 32-bit int. With a frame at left 10
  // and 100 wide, and a destination at left 50 and 200 wide, x 35 goes to 50 + 25 * 200 / 100 =
  // 100.
  int h(int x) const { return dst_.left + int(SInt64(x - frame_.left) * dw_ / fw_); }
  int v(int y) const { return dst_.top + int(SInt64(y - frame_.top) * dh_ / fh_); }
  Point point(Point p) const { return Point{pin(v(p.v)), pin(h(p.h))}; }
  Rect rect(const Rect& r) const { return Rect{pin(v(r.top)), pin(h(r.left)), pin(v(r.bottom)), pin(h(r.right))}; }
  // False for a picture that is only moved.
  bool scales() const { return dw_ != fw_ || dh_ != fh_; }
  // Sizes scale too; a size that was not zero stays at least one.
  SInt16 width(int w) const { return scaled(w, dw_, fw_); }
  SInt16 height(int w) const { return scaled(w, dh_, fh_); }
  RegionData region(const RegionData& r) const {
    RegionData out;
    for (const RegionBand& band : r) {
      RegionBand b{v(band.top), v(band.bottom), {}};
      // Bands that shrink to nothing are dropped, as are spans below: at half size, rows 0 to 1
      // become 0 to 0.
      if (b.top >= b.bottom) continue;
      for (std::size_t i = 0; i + 1 < band.xs.size(); i += 2) {
        const int x0 = h(band.xs[i]), x1 = h(band.xs[i + 1]);
        if (x0 < x1) b.xs.insert(b.xs.end(), {x0, x1});
      }
      if (!b.xs.empty()) out.push_back(std::move(b));
    }
    // Scaling can make spans touch: 0 to 2 and 3 to 5 become 0 to 1 and 1 to 2 at half size. So
    // the list is not returned as it stands but goes through a union with nothing.
    return CombineRegionData(out, {}, RegionOp::unite);
  }

 private:
  static SInt16 pin(int x) { return SInt16(std::clamp(x, -32767, 32767)); }
  static SInt16 scaled(int w, int num, int den) {
    if (w == 0) return 0;
    // At one tenth, 1 gives 0 and becomes 1, and -1 stays -1, so a thin pen does not vanish.
    const int s = int(SInt64(w) * num / den);
    return pin(s == 0 ? (w > 0 ? 1 : -1) : s);
  }
  Rect frame_, dst_;
  int fw_, fh_, dw_, dh_;
};

// The port's drawing state, kept for the picture's sake and put back afterwards.
struct SavedPort {
  // GetPenState and GetClip read the current port, so `port` has to be current here and again in
  // the destructor.
  explicit SavedPort(GrafPtr port) : port(port), clip(NewRgn()) {
    GetPenState(&pen);
    fillPat = port->fillPat;
    bkPat = port->bkPat;
    txFont = port->txFont, txFace = port->txFace, txMode = port->txMode, txSize = port->txSize;
    fg = port->rgbFgColor, bk = port->rgbBkColor, op = port->rgbOpColor, hilite = port->rgbHiliteColor;
    if (clip) GetClip(clip);
  }
  ~SavedPort() {
    SetPenState(&pen);
    port->fillPat = fillPat;
    port->bkPat = bkPat;
    port->txFont = txFont, port->txFace = txFace, port->txMode = txMode, port->txSize = txSize;
    port->rgbFgColor = fg, port->rgbBkColor = bk, port->rgbOpColor = op, port->rgbHiliteColor = hilite;
    if (clip) {
      SetClip(clip);
      DisposeRgn(clip);
    }
  }
  // A copy would dispose of the same region twice.
  SavedPort(const SavedPort&) = delete;
  SavedPort& operator=(const SavedPort&) = delete;
  GrafPtr port;
  RgnHandle clip;
  PenState pen{};
  Pattern fillPat{}, bkPat{};
  SInt16 txFont = 0, txMode = 0, txSize = 0;
  Style txFace = 0;
  RGBColor fg{}, bk{}, op{}, hilite{};
};

// A region handle that lives for one call.
struct TempRgn {
  explicit TempRgn(const RegionData& data) : rgn(NewRgn()) {
    // rgn ends up null when the region cannot be made or cannot be filled.
    if (rgn && !WriteRegionData(rgn, data)) {
      DisposeRgn(rgn);
      rgn = nullptr;
    }
  }
  ~TempRgn() {
    if (rgn) DisposeRgn(rgn);
  }
  TempRgn(const TempRgn&) = delete;
  TempRgn& operator=(const TempRgn&) = delete;
  RgnHandle rgn;
};

class Player {
 public:
  Player(GrafPtr port, const Rect& frame, const Rect& dst, RegionData portClip)
      : port_(port), map_(frame, dst), portClip_(std::move(portClip)) {}

  void operator()(const PictState& s, const PictEvent& e) {
    apply(s);
    const CQDProcs* procs = port_->grafProcs;
    switch (e.kind) {
      case PictEventKind::shape: shape(procs, s, e); break;
      case PictEventKind::line: {
        port_->pnLoc = map_.point(e.from);
        const Point to = map_.point(e.to);
        (procs && procs->lineProc ? procs->lineProc : StdLine)(to);
        // Set again after the call, so the pen rests at the line's end whatever the procedure did
        // with it.
        port_->pnLoc = to;
        break;
      }
      case PictEventKind::text: {
        port_->pnLoc = map_.point(e.from);
        // The scale is already in txSize (see apply), so the ratio passed is 1 to 1; passing the
        // real one would scale the text twice.
        const Point one{1, 1};
        (procs && procs->textProc ? procs->textProc : StdText)(SInt16(e.text.size()), e.text.data(), one, one);
        break;
      }
      case PictEventKind::bits: {
        // Only the destination and the mask are mapped; srcRect is in the bitmap's own
        // coordinates.
        const Rect dst = map_.rect(e.dstRect);
        std::optional<TempRgn> mask;
        if (e.mask) mask.emplace(map_.region(*e.mask));
        (procs && procs->bitsProc ? procs->bitsProc : StdBits)(e.bits, &e.srcRect, &dst, e.mode,
                                                              mask ? mask->rgn : nullptr);
        break;
      }
      case PictEventKind::comment: {
        Handle data = nullptr;
        // The handle lives for this call only, so a procedure must copy what it wants to keep. If
        // it cannot be made, the procedure gets null data with the size unchanged.
        if (!e.commentData.empty() && PtrToHand(e.commentData.data(), &data, Size(e.commentData.size())) != noErr)
          data = nullptr;
        (procs && procs->commentProc ? procs->commentProc : StdComment)(e.commentKind, SInt16(e.commentData.size()),
                                                                       data);
        if (data) DisposeHandle(data);
        break;
      }
    }
  }

 private:
  void apply(const PictState& s) {
    // The clip is set only when the count moves, unlike the pen, patterns and text fields, which
    // are set anew for each event. A procedure that alters the clip has to put it back itself.
    if (s.clipChanges != clipChanges_) {
      clipChanges_ = s.clipChanges;
      // Intersecting with the clip the port had at the start lets a picture narrow the drawing
      // area but not widen it. Before the first clip opcode both counts are 0 and the port's clip
      // stands.
      TempRgn clip(CombineRegionData(portClip_, map_.region(s.clip), RegionOp::intersect));
      if (clip.rgn) SetClip(clip.rgn);
    }
    port_->pnSize = Point{map_.height(s.pnSize.v), map_.width(s.pnSize.h)};
    port_->pnMode = s.pnMode;
    port_->pnPat = s.pnPat;
    port_->fillPat = s.fillPat;
    port_->bkPat = s.bkPat;
    port_->txFont = s.txFont;
    port_->txFace = s.txFace;
    port_->txMode = s.txMode;
    // Size 0 is the default size, which scales like any other.
    port_->txSize = map_.height(s.txSize == 0 && map_.scales() ? GetDefFontSize() : s.txSize);
    port_->rgbFgColor = s.fgColor;
    port_->rgbBkColor = s.bkColor;
    port_->rgbOpColor = s.opColor;
    // A picture that sets no highlight color uses the port's own.
    if (s.hasHilite) port_->rgbHiliteColor = s.hiliteColor;
  }

  void shape(const CQDProcs* procs, const PictState& s, const PictEvent& e) {
    const Rect r = map_.rect(e.rect);
    switch (e.shape) {
      case PictShape::rect: (procs && procs->rectProc ? procs->rectProc : StdRect)(e.verb, &r); break;
      case PictShape::oval: (procs && procs->ovalProc ? procs->ovalProc : StdOval)(e.verb, &r); break;
      case PictShape::rrect:
        (procs && procs->rRectProc ? procs->rRectProc : StdRRect)(e.verb, &r, map_.width(s.ovSize.h),
                                                                 map_.height(s.ovSize.v));
        break;
      // The angles pass through as they are, even when the two axes scale differently.
      case PictShape::arc:
        (procs && procs->arcProc ? procs->arcProc : StdArc)(e.verb, &r, e.startAngle, e.arcAngle);
        break;
      case PictShape::poly: {
        PolyHandle poly = polygon(*e.points);
        // Without memory this polygon is skipped and the walk goes on.
        if (!poly) return;
        (procs && procs->polyProc ? procs->polyProc : StdPoly)(e.verb, poly);
        KillPoly(poly);
        break;
      }
      case PictShape::rgn: {
        TempRgn rgn(map_.region(*e.region));
        if (rgn.rgn) (procs && procs->rgnProc ? procs->rgnProc : StdRgn)(e.verb, rgn.rgn);
        break;
      }
    }
  }

  PolyHandle polygon(const std::vector<Point>& points) const {
    const Size size = kPolygonHeaderSize + Size(points.size()) * Size(sizeof(Point));
    // Even a polygon with few points gets room for a whole MacPolygon, as it is accessed through
    // that struct.
    Handle h = NewHandleClear(std::max<Size>(size, sizeof(MacPolygon)));
    if (!h) return nullptr;
    auto poly = reinterpret_cast<PolyHandle>(h);
    MacPolygon& p = **poly;
    p.polySize = UInt16(std::min<Size>(size, 0xFFFF));
    // Starts inside out, so the first point sets all four sides. Points (v 10, h 20) and (v 5, h
    // 40) give top 5, left 20, bottom 10, right 40.
    Rect box{32767, 32767, -32767, -32767};
    for (std::size_t i = 0; i < points.size(); ++i) {
      const Point q = map_.point(points[i]);
      p.polyPoints[i] = q;
      box = Rect{std::min(box.top, q.v), std::min(box.left, q.h), std::max(box.bottom, q.v), std::max(box.right, q.h)};
    }
    p.polyBBox = points.empty() ? Rect{0, 0, 0, 0} : box;
    return poly;
  }

  GrafPtr port_;
  Mapping map_;
  RegionData portClip_;
  unsigned clipChanges_ = 0;
};

}  // namespace

Rect* QDGetPictureBounds(PicHandle picture, Rect* bounds) {
  if (!bounds) return bounds;
  *bounds = Rect{0, 0, 0, 0};
  // Without a picture the bounds stay all zero.
  if (!holdsPicture(picture)) return bounds;
  // The frame is stored as big-endian words in the order top, left, bottom, right.
  const UInt8* f = (**picture).picFrame;
  *bounds = Rect{getbe16s(f), getbe16s(f + 2), getbe16s(f + 4), getbe16s(f + 6)};
  return bounds;
}

void DrawPicture(PicHandle picture, const Rect* dstRect) {
  GrafPtr port = CurrentPort();
  if (!port || !dstRect || !holdsPicture(picture)) return;
  Rect frame;
  QDGetPictureBounds(picture, &frame);
  // Has to come before the resets below; its destructor puts the port back when this function
  // returns.
  SavedPort saved(port);
  // Each picture starts from the standard state.
  PenNormal();
  GetQDGlobalsWhite(&port->bkPat);
  GetQDGlobalsBlack(&port->fillPat);
  port->txFont = 0, port->txFace = normal, port->txMode = srcOr, port->txSize = 0;
  port->rgbFgColor = RGBColor{0, 0, 0}, port->rgbBkColor = RGBColor{0xFFFF, 0xFFFF, 0xFFFF};
  // The highlight color is not reset, so the caller's applies until the picture sets one.
  port->rgbOpColor = RGBColor{0, 0, 0};
  // The bytes are copied so that a procedure that touches the handle cannot pull them away.
  Handle h = reinterpret_cast<Handle>(picture);
  const std::vector<UInt8> bytes(reinterpret_cast<const UInt8*>(*h), reinterpret_cast<const UInt8*>(*h) + GetHandleSize(h));
  Player player(port, frame, *dstRect, ReadRegionData(saved.clip));
  // std::ref keeps the sink from copying the player and its clip region. The result is not looked
  // at, so a damaged picture simply ends early.
  ReadPicture(bytes.data(), Size(bytes.size()), std::ref(player));
}

OSErr GetPictInfo(PicHandle picture, PictInfoSummary* info) {
  if (!info || !holdsPicture(picture)) return paramErr;
  *info = PictInfoSummary{};
  QDGetPictureBounds(picture, &info->sourceRect);
  Handle h = reinterpret_cast<Handle>(picture);
  const auto* data = reinterpret_cast<const UInt8*>(*h);
  const Size size = GetHandleSize(h);
  // Bytes 10 and 11 come right after the size word and the frame. Two-byte opcodes put a 0 before
  // opVersion there, which marks version 2; anything else, or a shorter picture, counts as 1.
  info->version = SInt16(size > 11 && data[10] == 0 && data[11] == pictformat::opVersion ? 2 : 1);
  // This sink only reads, so the walk can use the handle's bytes in place, without the copy
  // DrawPicture makes. After kPictDamaged, info still holds what was found before the damage.
  return ReadPicture(data, size, [info](const PictState&, const PictEvent& e) {
    if (e.kind != PictEventKind::bits) return;
    // The flag in rowBytes tells a PixMap from a BitMap, and the cast is valid only when it is
    // set. The greatest depth wins: bitmaps of 1 and 8 bits report 8.
    const SInt16 depth = (e.bits->rowBytes & kPixMapFlag) ? static_cast<const PixMap*>(e.bits)->pixelSize : 1;
    info->depth = std::max(info->depth, depth);
  });
}
