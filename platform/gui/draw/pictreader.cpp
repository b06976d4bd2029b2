// The picture reader: opcodes to drawing state and drawing operations, bounded by the data.
#include "platform/gui/draw/pictreader.h"

#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "platform/core/draw/colortable.h"
#include "platform/core/draw/pictformat.h"
#include "platform/gui/draw/port.h"

#include <cstring>
#include <algorithm>

using namespace pictformat;

namespace {

// A decoded bitmap: the pixels, the record that describes them and, for indexed maps, a table.
struct DecodedBits {
  std::vector<UInt8> pixels;
  PixMap map{};
  CTabHandle table = nullptr;
  DecodedBits() = default;
  DecodedBits(const DecodedBits&) = delete;
  DecodedBits& operator=(const DecodedBits&) = delete;
  ~DecodedBits() {
    if (table) DisposeCTable(table);
  }
};

struct PixMapHeader {
  bool isPixMap = false;
  int rowBytes = 0;
  Rect bounds{};
  int packType = 0;
  int pixelSize = 1;
  int cmpCount = 1;
};

class Reader {
 public:
  Reader(const UInt8* data, Size size, const PictSink& sink) : data_(data), size_(size), sink_(sink) {}

  OSErr run() {
    if (size_ < kPictHeaderSize + 1) return paramErr;
    at_ = kPictHeaderSize;
    if (size_ >= at_ + 4 && getbe16(data_ + at_) == opVersion && data_[at_ + 2] == 0x02 && data_[at_ + 3] == 0xFF) {
      version_ = 2;
      at_ += 4;
    } else if (size_ >= at_ + 2 && data_[at_] == opVersion && data_[at_ + 1] == 0x01) {
      version_ = 1;
      at_ += 2;
    } else {
      return kPictDamaged;
    }
    for (;;) {
      if (version_ == 2 && (at_ & 1)) ++at_;
      UInt16 op = 0;
      if (version_ == 2 ? !u16(&op) : !u8(&op)) return kPictDamaged;
      if (op == opEndPic) return noErr;
      if (!opcode(op)) return kPictDamaged;
    }
  }

 private:
  // ---- bounded reads ----
  bool has(Size n) const { return n >= 0 && at_ <= size_ && n <= size_ - at_; }
  bool u8(UInt16* v) {
    if (!has(1)) return false;
    *v = data_[at_++];
    return true;
  }
  bool u16(UInt16* v) {
    if (!has(2)) return false;
    *v = getbe16(data_ + at_);
    at_ += 2;
    return true;
  }
  bool s16(SInt16* v) {
    UInt16 u;
    if (!u16(&u)) return false;
    *v = SInt16(u);
    return true;
  }
  bool u32(UInt32* v) {
    if (!has(4)) return false;
    *v = getbe32(data_ + at_);
    at_ += 4;
    return true;
  }
  bool skip(Size n) {
    if (!has(n)) return false;
    at_ += n;
    return true;
  }
  bool point(Point* p) { return s16(&p->v) && s16(&p->h); }
  bool rect(Rect* r) { return s16(&r->top) && s16(&r->left) && s16(&r->bottom) && s16(&r->right); }
  bool color(RGBColor* c) { return u16(&c->red) && u16(&c->green) && u16(&c->blue); }
  bool pattern(Pattern* p) {
    if (!has(8)) return false;
    std::memcpy(p->pat, data_ + at_, 8);
    at_ += 8;
    return true;
  }
  bool region(RegionData* r) {
    Size used = 0;
    if (!ReadPackedRegion(data_ + at_, size_ - at_, r, &used)) return false;
    at_ += used;
    return true;
  }

  // Picture coordinates: what the origin opcodes moved is moved back.
  Point local(Point p) const { return Point{SInt16(p.v - dv_), SInt16(p.h - dh_)}; }
  Rect local(Rect r) const {
    return Rect{SInt16(r.top - dv_), SInt16(r.left - dh_), SInt16(r.bottom - dv_), SInt16(r.right - dh_)};
  }
  RegionData local(const RegionData& r) const { return OffsetRegionData(r, -dh_, -dv_); }

  void emit(const PictEvent& e) { sink_(state_, e); }

  // ---- opcodes ----
  bool opcode(UInt16 op) {
    if (op >= 0x30 && op <= 0x8C) return shapeOpcode(op);
    switch (op) {
      case opClip: {
        RegionData r;
        if (!region(&r)) return false;
        state_.clip = local(r);
        state_.hasClip = true;
        ++state_.clipChanges;
        return true;
      }
      case opBkPat: return pattern(&state_.bkPat);
      case opPnPat: return pattern(&state_.pnPat);
      case opFillPat: return pattern(&state_.fillPat);
      case opTxFont: return s16(&state_.txFont);
      case opTxFace: {
        UInt16 face;
        if (!u8(&face)) return false;
        state_.txFace = Style(face);
        return true;
      }
      case opTxMode: return s16(&state_.txMode);
      case opTxSize: return s16(&state_.txSize);
      case opPnSize: return point(&state_.pnSize);
      case opPnMode: return s16(&state_.pnMode);
      case opOvSize: return point(&state_.ovSize);
      case opOrigin: {
        SInt16 dh, dv;
        if (!s16(&dh) || !s16(&dv)) return false;
        dh_ += dh;
        dv_ += dv;
        return true;
      }
      case opFgColor:
      case opBkColor: {
        UInt32 code;
        if (!u32(&code)) return false;
        (op == opFgColor ? state_.fgColor : state_.bkColor) = ClassicColorRGB(SInt32(code));
        return true;
      }
      case opRGBFgCol: return color(&state_.fgColor);
      case opRGBBkCol: return color(&state_.bkColor);
      case opOpColor: return color(&state_.opColor);
      case opHiliteColor: state_.hasHilite = true; return color(&state_.hiliteColor);
      case opVersion: return skip(version_ == 2 ? 2 : 1);
      case opBkPixPat: return pixPattern(&state_.bkPat);
      case opPnPixPat: return pixPattern(&state_.pnPat);
      case opFillPixPat: return pixPattern(&state_.fillPat);
      case opLine: {
        Point from, to;
        if (!point(&from) || !point(&to)) return false;
        return line(local(from), local(to));
      }
      case opLineFrom: {
        Point to;
        if (!point(&to)) return false;
        return line(pnLoc_, local(to));
      }
      case opShortLine: {
        Point from;
        UInt16 dh, dv;
        if (!point(&from) || !u8(&dh) || !u8(&dv)) return false;
        from = local(from);
        return line(from, Point{SInt16(from.v + SInt8(dv)), SInt16(from.h + SInt8(dh))});
      }
      case opShortLineFrom: {
        UInt16 dh, dv;
        if (!u8(&dh) || !u8(&dv)) return false;
        return line(pnLoc_, Point{SInt16(pnLoc_.v + SInt8(dv)), SInt16(pnLoc_.h + SInt8(dh))});
      }
      case opLongText: {
        Point at;
        if (!point(&at)) return false;
        txLoc_ = local(at);
        return text();
      }
      case opDHText:
      case opDVText: {
        UInt16 d;
        if (!u8(&d)) return false;
        (op == opDHText ? txLoc_.h : txLoc_.v) += SInt16(d);
        return text();
      }
      case opDHDVText: {
        UInt16 dh, dv;
        if (!u8(&dh) || !u8(&dv)) return false;
        txLoc_.h = SInt16(txLoc_.h + dh);
        txLoc_.v = SInt16(txLoc_.v + dv);
        return text();
      }
      case opBitsRect:
      case opBitsRgn:
      case opPackBitsRect:
      case opPackBitsRgn:
      case opDirectBitsRect:
      case opDirectBitsRgn: return bits(op);
      case opShortComment: {
        SInt16 kind;
        if (!s16(&kind)) return false;
        PictEvent e;
        e.kind = PictEventKind::comment;
        e.commentKind = kind;
        emit(e);
        return true;
      }
      case opLongComment: {
        SInt16 kind;
        UInt16 length;
        if (!s16(&kind) || !u16(&length) || !has(length)) return false;
        PictEvent e;
        e.kind = PictEventKind::comment;
        e.commentKind = kind;
        e.commentData = std::string_view(reinterpret_cast<const char*>(data_ + at_), length);
        at_ += length;
        emit(e);
        return true;
      }
      case opHeader: return skip(24);
      default: return reserved(op);
    }
  }

  bool reserved(UInt16 op) {
    const Skip s = ReservedSkip(op);
    switch (s.kind) {
      case SkipKind::fixed: return skip(s.bytes);
      case SkipKind::word: {
        UInt16 n;
        return u16(&n) && skip(n);
      }
      case SkipKind::longword: {
        UInt32 n;
        return u32(&n) && n <= UInt32(kMaxBlockSize) && skip(Size(n));
      }
      case SkipKind::polygon:
      case SkipKind::region: {
        if (!has(2)) return false;
        const Size n = getbe16(data_ + at_);
        return n >= 2 && skip(n);
      }
      case SkipKind::none: return false;
    }
    return false;
  }

  bool line(Point from, Point to) {
    PictEvent e;
    e.kind = PictEventKind::line;
    e.from = from;
    e.to = to;
    pnLoc_ = to;
    emit(e);
    return true;
  }

  bool text() {
    UInt16 count;
    if (!u8(&count) || !has(count)) return false;
    PictEvent e;
    e.kind = PictEventKind::text;
    e.from = txLoc_;
    e.text = std::string_view(reinterpret_cast<const char*>(data_ + at_), count);
    at_ += count;
    emit(e);
    return true;
  }

  // 0030-008C: the verb is the low three bits; same forms reuse the last geometry.
  bool shapeOpcode(UInt16 op) {
    const int verb = op & 7;
    if (verb > kQDGrafVerbFill) return reserved(op);
    const bool same = (op & 8) != 0;
    PictEvent e;
    e.verb = GrafVerb(verb);
    switch (op & 0xF0) {
      case 0x30:
      case 0x40:
      case 0x50:
        if (!same && !rectOperand()) return false;
        e.shape = (op & 0xF0) == 0x30 ? PictShape::rect : (op & 0xF0) == 0x40 ? PictShape::rrect : PictShape::oval;
        e.rect = lastRect_;
        break;
      case 0x60:
        if ((!same && !rectOperand()) || !s16(&e.startAngle) || !s16(&e.arcAngle)) return false;
        e.shape = PictShape::arc;
        e.rect = lastRect_;
        break;
      case 0x70:
        if (!same && !polygon()) return false;
        e.shape = PictShape::poly;
        e.points = &lastPoly_;
        break;
      case 0x80:
        if (!same) {
          RegionData r;
          if (!region(&r)) return false;
          lastRgn_ = local(r);
        }
        e.shape = PictShape::rgn;
        e.region = &lastRgn_;
        break;
      default: return false;
    }
    emit(e);
    return true;
  }

  bool rectOperand() {
    Rect r;
    if (!rect(&r)) return false;
    lastRect_ = local(r);
    return true;
  }

  bool polygon() {
    UInt16 polySize;
    Rect box;
    if (!u16(&polySize) || polySize < kPolygonHeaderSize || !rect(&box)) return false;
    const Size count = (Size(polySize) - kPolygonHeaderSize) / 4;
    if (!has(count * 4)) return false;
    lastPoly_.clear();
    for (Size i = 0; i < count; ++i) {
      Point p{};
      point(&p);
      lastPoly_.push_back(local(p));
    }
    return skip((Size(polySize) - kPolygonHeaderSize) % 4);
  }

  // Pixel patterns: the one-bit form stands for them; the colour part is read past.
  bool pixPattern(Pattern* pat) {
    UInt16 type;
    if (!u16(&type) || !pattern(pat)) return false;
    if (type == 2) return skip(6);
    if (type != 1) return type == 0;
    PixMapHeader header;
    DecodedBits scratch;
    if (!skip(4) || !pixMapHeader(&header, true) || !header.isPixMap || !colorTable(header, &scratch)) return false;
    return pixelData(header, true, &scratch);
  }

  // ---- bits ----
  bool bits(UInt16 op) {
    const bool direct = op == opDirectBitsRect || op == opDirectBitsRgn;
    const bool packed = op != opBitsRect && op != opBitsRgn;
    const bool masked = op == opBitsRgn || op == opPackBitsRgn || op == opDirectBitsRgn;
    if (direct && !skip(4)) return false;
    PixMapHeader header;
    if (!pixMapHeader(&header, direct)) return false;
    if (direct != (header.isPixMap && header.pixelSize >= 16)) return false;
    DecodedBits decoded;
    if (header.isPixMap && !direct && !colorTable(header, &decoded)) return false;
    PictEvent e;
    e.kind = PictEventKind::bits;
    RegionData mask;
    if (!rect(&e.srcRect) || !rect(&e.dstRect) || !s16(&e.mode)) return false;
    e.dstRect = local(e.dstRect);
    if (masked) {
      if (!region(&mask)) return false;
      mask = local(mask);
      e.mask = &mask;
    }
    if (!pixelData(header, packed, &decoded)) return false;
    e.bits = &decoded.map;
    emit(e);
    return true;
  }

  bool pixMapHeader(PixMapHeader* h, bool requirePixMap) {
    UInt16 rowBytes;
    if (!u16(&rowBytes) || !rect(&h->bounds)) return false;
    h->isPixMap = (rowBytes & 0x8000) != 0;
    h->rowBytes = rowBytes & kRowBytesMask;
    if (requirePixMap && !h->isPixMap) return false;
    const int width = h->bounds.right - h->bounds.left, height = h->bounds.bottom - h->bounds.top;
    if (width <= 0 || height <= 0) return false;
    if (h->isPixMap) {
      SInt16 version, packType, pixelType, pixelSize, cmpCount, cmpSize;
      if (!s16(&version) || !s16(&packType) || !skip(12) || !s16(&pixelType) || !s16(&pixelSize) ||
          !s16(&cmpCount) || !s16(&cmpSize) || !skip(12))
        return false;
      (void)version;
      (void)pixelType;
      (void)cmpSize;
      if (pixelSize != 1 && pixelSize != 2 && pixelSize != 4 && pixelSize != 8 && pixelSize != 16 && pixelSize != 32)
        return false;
      h->packType = packType;
      h->pixelSize = pixelSize;
      h->cmpCount = cmpCount;
    }
    if (long(h->rowBytes) * 8 < long(width) * h->pixelSize) return false;
    if (long(h->rowBytes) * height > kMaxBitsBytes) return false;
    return true;
  }

  bool colorTable(const PixMapHeader& h, DecodedBits* out) {
    UInt32 seed;
    UInt16 flags;
    SInt16 ctSize;
    if (!u32(&seed) || !u16(&flags) || !s16(&ctSize) || ctSize < -1 || ctSize > 255 || !has(Size(ctSize + 1) * 8))
      return false;
    const int count = 1 << std::min(h.pixelSize, 8);
    std::vector<RGBColor> colors(std::size_t(count), RGBColor{0, 0, 0});
    for (int i = 0; i <= ctSize; ++i) {
      SInt16 value = 0;
      RGBColor c{};
      s16(&value);
      color(&c);
      const int index = (flags & 0x8000) ? i : (value & (count - 1));
      if (index < count) colors[std::size_t(index)] = c;
    }
    if (out->table) DisposeCTable(out->table);
    out->table = NewColorTable(colors.data(), count);
    return out->table != nullptr;
  }

  // Reads the rows and lays them out as the drawing layer keeps pixels.
  bool pixelData(const PixMapHeader& h, bool packed, DecodedBits* out) {
    const int width = h.bounds.right - h.bounds.left, height = h.bounds.bottom - h.bounds.top;
    const int depth = h.pixelSize;
    const Size srcRow = h.rowBytes;
    const Size dstRow = depth >= 16 ? Size(width) * (depth / 8) : srcRow;
    // Short rows and the unpacked opcodes store rows as they are; so does pack type 1.
    const bool stored = !packed || srcRow < 8 || h.packType == 1;
    const int format = depth < 32 ? 0 : stored ? 1 : h.packType == 2 ? 2 : 4;  // 32 bits: chunky, rgb, planes
    Size unitBytes = srcRow;  // bytes a row of the data holds
    if (format == 2) unitBytes = Size(width) * 3;
    if (format == 4) unitBytes = Size(width) * (h.cmpCount == 4 ? 4 : 3);
    const bool rowsPacked = !stored && format != 2;
    const int unit = depth == 16 ? 2 : 1;
    if (Size(dstRow) * height > kMaxBitsBytes) return false;
    out->pixels.assign(std::size_t(dstRow * height), 0);
    std::vector<UInt8> row(static_cast<std::size_t>(unitBytes));
    for (int y = 0; y < height; ++y) {
      if (rowsPacked) {
        UInt16 count;
        if (srcRow > 250 ? !u16(&count) : !u8(&count)) return false;
        if (!has(count) || !UnpackBits(data_ + at_, count, row.data(), unitBytes, unit)) return false;
        at_ += count;
      } else {
        if (!has(unitBytes)) return false;
        std::memcpy(row.data(), data_ + at_, std::size_t(unitBytes));
        at_ += unitBytes;
      }
      layRow(h, format, row.data(), out->pixels.data() + Size(y) * dstRow);
    }
    PixMap& m = out->map;
    m.baseAddr = reinterpret_cast<Ptr>(out->pixels.data());
    m.rowBytes = SInt16(dstRow | (h.isPixMap ? kPixMapFlag : 0));
    m.bounds = h.bounds;
    m.pixelType = depth >= 16 ? 16 : 0;
    m.pixelSize = SInt16(depth);
    m.cmpCount = SInt16(depth >= 16 ? (depth == 32 && h.cmpCount == 4 ? 4 : 3) : 1);
    m.cmpSize = SInt16(depth == 32 ? 8 : depth == 16 ? 5 : depth);
    m.pmTable = out->table;
    return true;
  }

  void layRow(const PixMapHeader& h, int format, const UInt8* in, UInt8* out) const {
    const int width = h.bounds.right - h.bounds.left;
    if (h.pixelSize <= 8) {
      std::memcpy(out, in, std::size_t(h.rowBytes));
      return;
    }
    if (h.pixelSize == 16) {
      for (int x = 0; x < width; ++x) {
        const UInt16 w = UInt16(getbe16(in + 2 * x) & 0x7FFF);
        std::memcpy(out + 2 * x, &w, 2);
      }
      return;
    }
    const bool alpha = h.cmpCount == 4;
    for (int x = 0; x < width; ++x) {
      UInt32 a = 0, r, g, b;
      if (format == 1) {
        const UInt32 w = getbe32(in + 4 * x);
        if (alpha) a = w >> 24;
        r = (w >> 16) & 0xFF, g = (w >> 8) & 0xFF, b = w & 0xFF;
      } else if (format == 2) {
        r = in[3 * x], g = in[3 * x + 1], b = in[3 * x + 2];
      } else {
        const UInt8* planes = in + (alpha ? width : 0);
        if (alpha) a = in[x];
        r = planes[x], g = planes[width + x], b = planes[2 * width + x];
      }
      const UInt32 w = (a << 24) | (r << 16) | (g << 8) | b;
      std::memcpy(out + 4 * x, &w, 4);
    }
  }

  const UInt8* data_;
  Size size_;
  const PictSink& sink_;
  Size at_ = 0;
  int version_ = 1;
  PictState state_;
  SInt16 dh_ = 0, dv_ = 0;
  Point pnLoc_{0, 0}, txLoc_{0, 0};
  Rect lastRect_{};
  std::vector<Point> lastPoly_;
  RegionData lastRgn_;
};

}  // namespace

OSErr ReadPicture(const UInt8* data, Size size, const PictSink& sink) {
  if (!data) return paramErr;
  return Reader(data, size, sink).run();
}
