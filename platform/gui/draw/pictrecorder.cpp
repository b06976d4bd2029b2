// Recording pictures: OpenPicture to ClosePicture, the hooks of the standard procedures, comments.
#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/gworld.h"
#include "platform/core/draw/pictformat.h"
#include "platform/gui/draw/pictreader.h"
#include "platform/gui/draw/pictrecording.h"
#include "platform/gui/draw/picture.h"
#include "platform/core/draw/pictwriter.h"
#include "platform/gui/draw/record.h"
#include "platform/core/draw/region.h"
#include "platform/gui/draw/text.h"

#include <algorithm>
#include <cstring>
#include <vector>

using namespace pictformat;

namespace {

// Turns drawing calls made in a recording port into picture bytes instead of pixels. OpenPicture
// starts a recording for the current port, the Record hooks append opcodes to its byte string, and
// ClosePicture moves the finished bytes into the handle the caller got at the start. Before a
// drawing opcode goes out, syncState compares the port with what the picture has said so far and
// writes just the differences, so the meaning of an opcode rests on what came earlier in the
// stream. The recordings live in one shared list, found by port, with at most one for each port.
bool operator==(const Point& a, const Point& b) { return a.v == b.v && a.h == b.h; }
bool operator==(const Rect& a, const Rect& b) {
  return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}
bool operator==(const RGBColor& a, const RGBColor& b) {
  return a.red == b.red && a.green == b.green && a.blue == b.blue;
}
bool operator==(const Pattern& a, const Pattern& b) { return std::memcmp(a.pat, b.pat, 8) == 0; }

// What the picture has said so far; it starts as the state a player starts from.
struct Recorded {
  PictState state;
  // Wide open: a port with exactly this clip writes none, and a narrower one goes out at the first
  // drawing call.
  RegionData clip = RegionOfRect(Rect{-32767, -32767, 32767, 32767});
  Point origin{0, 0};
  // The flags keep the zero defaults from passing for operands already written: a first rectangle
  // of 0, 0, 0, 0 still goes out in full.
  bool haveRect = false;
  Rect lastRect{};
  bool havePen = false;
  Point pnLoc{0, 0};
  bool haveText = false;
  // Where the last text piece started, not where it ended; opDHText counts from here.
  Point txLoc{0, 0};
};

// The bytes grow here and not in the handle, which holds just the header until ClosePicture.
struct Recording {
  GrafPtr port = nullptr;
  PicHandle picture = nullptr;
  std::string bytes;
  Recorded said;
};

std::vector<Recording>& recordings() {
  static std::vector<Recording> all;
  return all;
}

// The pointer leads into the vector, so it holds only until a recording is added or erased. A null
// port finds nothing, so callers may pass CurrentPort() unchecked.
Recording* recordingOf(GrafPtr port) {
  for (Recording& r : recordings())
    if (r.port == port && port) return &r;
  return nullptr;
}

void appendPoint(Point p, std::string* out) {
  appendbe16(out, UInt16(p.v));
  appendbe16(out, UInt16(p.h));
}

void appendPattern(const Pattern& p, std::string* out) { out->append(reinterpret_cast<const char*>(p.pat), 8); }

// Writes every piece of state that differs from what the picture has said.
void syncState(Recording& rec) {
  GrafPtr port = rec.port;
  Recorded& s = rec.said;
  std::string& out = rec.bytes;
  const Point origin{port->portRect.top, port->portRect.left};
  if (!(origin == s.origin)) {
    AppendPictOp(opOrigin, &out);
    // The operand is the step from the last origin, horizontal first: moving from left 10 to left
    // 25 writes 15.
    appendbe16(&out, UInt16(origin.h - s.origin.h));
    appendbe16(&out, UInt16(origin.v - s.origin.v));
    s.origin = origin;
    s.clip.clear();  // the clip stays in local coordinates, so it now covers other pixels
  }
  const RegionData clip = ReadRegionData(port->clipRgn);
  if (clip != s.clip) {
    AppendPictOp(opClip, &out);
    AppendPackedRegion(clip, &out);
    s.clip = clip;
  }
  // These helpers update `was` together with the bytes. If the two drifted apart, later changes
  // would be lost or written twice.
  auto word = [&](UInt16 op, SInt16 now, SInt16& was) {
    if (now == was) return;
    AppendPictOp(op, &out);
    appendbe16(&out, UInt16(now));
    was = now;
  };
  auto point = [&](UInt16 op, Point now, Point& was) {
    if (now == was) return;
    AppendPictOp(op, &out);
    appendPoint(now, &out);
    was = now;
  };
  auto pattern = [&](UInt16 op, const Pattern& now, Pattern& was) {
    if (now == was) return;
    AppendPictOp(op, &out);
    appendPattern(now, &out);
    was = now;
  };
  auto color = [&](UInt16 op, const RGBColor& now, RGBColor& was) {
    if (now == was) return;
    AppendPictOp(op, &out);
    AppendPictColor(now, &out);
    was = now;
  };
  PictState& said = s.state;
  point(opPnSize, port->pnSize, said.pnSize);
  word(opPnMode, port->pnMode, said.pnMode);
  pattern(opPnPat, port->pnPat, said.pnPat);
  pattern(opFillPat, port->fillPat, said.fillPat);
  pattern(opBkPat, port->bkPat, said.bkPat);
  word(opTxFont, port->txFont, said.txFont);
  if (port->txFace != said.txFace) {
    AppendPictOp(opTxFace, &out);
    appendbe8(&out, port->txFace);
    said.txFace = port->txFace;
  }
  word(opTxMode, port->txMode, said.txMode);
  word(opTxSize, port->txSize, said.txSize);
  color(opRGBFgCol, port->rgbFgColor, said.fgColor);
  color(opRGBBkCol, port->rgbBkColor, said.bkColor);
  color(opOpColor, port->rgbOpColor, said.opColor);
  // OpenPicture preloads this with the port's color, so nothing is written until it changes, and a
  // player then keeps the color of its own port.
  color(opHiliteColor, port->rgbHiliteColor, said.hiliteColor);
}

// Only calls that would draw are recorded: frames, paints, lines and text need a visible pen.
bool penShows(GrafPtr port) { return port->pnVis >= 0; }
// A negative pnVis stops frames and paints only; the other verbs are recorded whatever it says.
bool verbShows(GrafPtr port, GrafVerb verb) {
  return (verb != kQDGrafVerbFrame && verb != kQDGrafVerbPaint) || penShows(port);
}

// A rectangle operand, or the same form when it is the last rectangle.
void rectOperand(Recording& rec, UInt16 op, const Rect& r) {
  // Rects, round rects, ovals and arcs share the last rectangle. Painting an oval in a rectangle
  // that was just framed writes the oval opcode plus 8 and no coordinates.
  if (rec.said.haveRect && r == rec.said.lastRect) {
    AppendPictOp(UInt16(op + 8), &rec.bytes);
    return;
  }
  AppendPictOp(op, &rec.bytes);
  AppendPictRect(r, &rec.bytes);
  rec.said.haveRect = true;
  rec.said.lastRect = r;
}

}  // namespace

bool RecordRectCall(GrafPtr port, UInt16 shapeOpcode, GrafVerb verb, const Rect& r) {
  Recording* rec = recordingOf(port);
  if (!rec) return false;
  // Tested before syncState, so a hidden call adds no state to the picture either.
  if (!verbShows(port, verb)) return true;
  syncState(*rec);
  rectOperand(*rec, UInt16(shapeOpcode + verb), r);
  return true;
}

bool RecordRRectCall(GrafPtr port, GrafVerb verb, const Rect& r, SInt16 ovalWidth, SInt16 ovalHeight) {
  Recording* rec = recordingOf(port);
  if (!rec) return false;
  if (!verbShows(port, verb)) return true;
  syncState(*rec);
  // Point takes the vertical value first, so the height leads. The size must precede the shape
  // opcode that uses it.
  const Point ov{ovalHeight, ovalWidth};
  if (!(ov == rec->said.state.ovSize)) {
    AppendPictOp(opOvSize, &rec->bytes);
    appendPoint(ov, &rec->bytes);
    rec->said.state.ovSize = ov;
  }
  rectOperand(*rec, UInt16(opFrameRRect + verb), r);
  return true;
}

bool RecordArcCall(GrafPtr port, GrafVerb verb, const Rect& r, SInt16 startAngle, SInt16 arcAngle) {
  Recording* rec = recordingOf(port);
  if (!rec) return false;
  if (!verbShows(port, verb)) return true;
  syncState(*rec);
  rectOperand(*rec, UInt16(opFrameArc + verb), r);
  // The angles follow in both forms; the short form leaves out just the rectangle.
  appendbe16(&rec->bytes, UInt16(startAngle));
  appendbe16(&rec->bytes, UInt16(arcAngle));
  return true;
}

bool RecordPolyCall(GrafPtr port, GrafVerb verb, PolyHandle poly) {
  Recording* rec = recordingOf(port);
  if (!rec) return false;
  if (!verbShows(port, verb)) return true;
  const int count = PolygonPointCount(poly);
  // The size field has 16 bits, so a polygon that would overflow it is left out whole, before any
  // state is written.
  if (Size(count) * 4 + kPolygonHeaderSize > 0xFFFF) return true;
  syncState(*rec);
  AppendPictOp(UInt16(opFramePoly + verb), &rec->bytes);
  appendbe16(&rec->bytes, UInt16(kPolygonHeaderSize + 4 * count));
  AppendPictRect((**poly).polyBBox, &rec->bytes);
  for (int i = 0; i < count; ++i) appendPoint((**poly).polyPoints[i], &rec->bytes);
  return true;
}

bool RecordRgnCall(GrafPtr port, GrafVerb verb, RgnHandle rgn) {
  Recording* rec = recordingOf(port);
  if (!rec) return false;
  if (!verbShows(port, verb)) return true;
  syncState(*rec);
  AppendPictOp(UInt16(opFrameRgn + verb), &rec->bytes);
  AppendPackedRegion(ReadRegionData(rgn), &rec->bytes);
  return true;
}

bool RecordLineCall(GrafPtr port, Point from, Point to) {
  Recording* rec = recordingOf(port);
  if (!rec) return false;
  if (!penShows(port)) return true;
  syncState(*rec);
  // A line that starts where the last one ended needs only its end: after (0, 0) to (10, 10),
  // going on to (20, 10) writes opLineFrom and the point (20, 10).
  if (rec->said.havePen && from == rec->said.pnLoc) {
    AppendPictOp(opLineFrom, &rec->bytes);
  } else {
    AppendPictOp(opLine, &rec->bytes);
    appendPoint(from, &rec->bytes);
  }
  appendPoint(to, &rec->bytes);
  rec->said.havePen = true;
  rec->said.pnLoc = to;
  return true;
}

bool RecordTextCall(GrafPtr port, const void* text, SInt16 count) {
  Recording* rec = recordingOf(port);
  if (!rec) return false;
  if (!penShows(port) || count <= 0) return true;
  syncState(*rec);
  // A text opcode holds at most 255 bytes: longer texts go as pieces, each where the one before
  // it ended.
  const auto* bytes = static_cast<const char*>(text);
  Point at = port->pnLoc;
  for (SInt16 done = 0; done < count;) {
    // A text of 600 bytes goes out as 255, 255 and 90.
    const SInt16 piece = std::min<SInt16>(SInt16(count - done), 255);
    const Point was = rec->said.txLoc;
    // The short form has one unsigned byte for the step, so it needs the same baseline and a move
    // of 0 to 255 to the right of the last start: from h 10 to h 110 it writes 100. A move left
    // takes the full position.
    if (rec->said.haveText && at.v == was.v && at.h >= was.h && at.h - was.h <= 255) {
      AppendPictOp(opDHText, &rec->bytes);
      appendbe8(&rec->bytes, UInt32(at.h - was.h));
    } else {
      AppendPictOp(opLongText, &rec->bytes);
      appendPoint(at, &rec->bytes);
    }
    appendbe8(&rec->bytes, UInt32(piece));
    rec->bytes.append(bytes + done, std::size_t(piece));
    rec->said.haveText = true;
    rec->said.txLoc = at;
    at.h = SInt16(at.h + TextWidth(bytes, done, piece));
    done = SInt16(done + piece);
  }
  return true;
}

bool RecordBitsCall(GrafPtr port, const BitMap* bits, const Rect& src, const Rect& dst, SInt16 mode, RgnHandle mask) {
  Recording* rec = recordingOf(port);
  if (!rec) return false;
  if (!bits) return true;
  // Only the part of the source rectangle that the bitmap holds is kept, mapped onto its share
  // of the destination.
  Rect part;
  if (!SectRect(&src, &bits->bounds, &part)) return true;
  Rect target = part;
  const int sw = src.right - src.left, sh = src.bottom - src.top;
  const int dw = dst.right - dst.left, dh = dst.bottom - dst.top;
  // Guards the divisions below.
  if (sw <= 0 || sh <= 0) return true;
  // With a source 0 to 100 wide, a bitmap that holds 0 to 50 and a destination 0 to 200, the
  // target is 0 to 50 * 200 / 100 = 100.
  target.left = SInt16(dst.left + (part.left - src.left) * dw / sw);
  target.right = SInt16(dst.left + (part.right - src.left) * dw / sw);
  target.top = SInt16(dst.top + (part.top - src.top) * dh / sh);
  target.bottom = SInt16(dst.top + (part.bottom - src.top) * dh / sh);
  syncState(*rec);
  // No mask and an empty mask stay distinct: the first is passed on as null, the second as a
  // region without area.
  const RegionData maskData = mask ? ReadRegionData(mask) : RegionData{};
  AppendPictBits(bits, part, target, mode, mask ? &maskData : nullptr, false, &rec->bytes);
  return true;
}

// Comments skip the pen test and syncState: they are recorded even with a hidden pen, and pending
// state changes wait for the next drawing call.
bool RecordCommentCall(GrafPtr port, SInt16 kind, SInt16 dataSize, Handle data) {
  Recording* rec = recordingOf(port);
  if (!rec) return false;
  // Takes the smaller of the claimed and the real size, so the copy stays within the handle: 100
  // claimed with 40 held writes 40. Null data or a size of 0 or less gives the short form.
  const Size size = data && dataSize > 0 ? std::min<Size>(dataSize, GetHandleSize(data)) : 0;
  if (size == 0) {
    AppendPictOp(opShortComment, &rec->bytes);
    appendbe16(&rec->bytes, UInt16(kind));
    return true;
  }
  AppendPictOp(opLongComment, &rec->bytes);
  appendbe16(&rec->bytes, UInt16(kind));
  appendbe16(&rec->bytes, UInt16(size));
  rec->bytes.append(*data, std::size_t(size));
  return true;
}

void StdComment(SInt16 kind, SInt16 dataSize, Handle dataHandle) {
  RecordCommentCall(CurrentPort(), kind, dataSize, dataHandle);
}

// A port's own commentProc gets the comment in place of StdComment, so it has to call StdComment
// itself if the comment is to be recorded.
void PicComment(SInt16 kind, SInt16 dataSize, Handle dataHandle) {
  GrafPtr port = CurrentPort();
  if (!port) return;
  const CQDProcs* procs = port->grafProcs;
  (procs && procs->commentProc ? procs->commentProc : StdComment)(kind, dataSize, dataHandle);
}

PicHandle OpenPicture(const Rect* picFrame) {
  GrafPtr port = CurrentPort();
  // Refusing a port that already records is what keeps one recording for each port.
  if (!port || !picFrame || recordingOf(port)) return nullptr;
  Handle h = NewHandleClear(sizeof(Picture));
  if (!h) return nullptr;
  Recording rec;
  rec.port = port;
  rec.picture = reinterpret_cast<PicHandle>(h);
  BeginPictureBytes(*picFrame, &rec.bytes);
  // The handle gets its header at once, so the frame can be read while recording goes on.
  // BeginPictureBytes has to have produced at least sizeof(Picture) bytes.
  std::memcpy(*h, rec.bytes.data(), sizeof(Picture));
  rec.said.origin = Point{port->portRect.top, port->portRect.left};
  rec.said.state.hiliteColor = port->rgbHiliteColor;
  recordings().push_back(std::move(rec));
  return reinterpret_cast<PicHandle>(h);
}

// Ends the recording of the current port, so the port that was current at OpenPicture must be
// current again; without a match nothing happens.
void ClosePicture() {
  auto& all = recordings();
  const auto it = std::find_if(all.begin(), all.end(), [](const Recording& r) { return r.port == CurrentPort(); });
  if (it == all.end()) return;
  EndPictureBytes(&it->bytes);
  Handle h = reinterpret_cast<Handle>(it->picture);
  // The owner may have disposed of the handle meanwhile, hence the test. When memory runs out the
  // error is set and the recording is dropped all the same.
  if (IsHandleValid(h) && PtrToXHand(it->bytes.data(), h, Size(it->bytes.size())) != noErr) SetQDError(memFullErr);
  all.erase(it);
}

void KillPicture(PicHandle picture) {
  if (!picture) return;
  auto& all = recordings();
  // The recording goes first, so a later ClosePicture cannot write to a disposed handle.
  all.erase(std::remove_if(all.begin(), all.end(), [picture](const Recording& r) { return r.picture == picture; }),
            all.end());
  DisposeHandle(reinterpret_cast<Handle>(picture));
}

Boolean IsPortPictureBeingDefined(GrafPtr port) { return recordingOf(port) != nullptr; }

void ForgetPortRecording(GrafPtr port) {
  auto& all = recordings();
  all.erase(std::remove_if(all.begin(), all.end(), [port](const Recording& r) { return r.port == port; }), all.end());
}

// Records what draw does in a temporary offscreen world. The picture outlives the world and
// belongs to the caller; null means one of the two could not be made. draw must leave the world's
// port current, since ClosePicture looks there.
PicHandle RecordOffscreenPicture(const Rect& frame, SInt16 depth, const std::function<void()>& draw) {
  GWorldPtr world = nullptr;
  if (NewGWorld(&world, depth, &frame, nullptr, nullptr, noNewDevice) != noErr) return nullptr;
  PixMapHandle pixels = GetGWorldPixMap(world);
  LockPixels(pixels);
  CGrafPtr saved = nullptr;
  GDHandle device = nullptr;
  GetGWorld(&saved, &device);
  SetGWorld(world, nullptr);
  ClipRect(&frame);
  PicHandle picture = OpenPicture(&frame);
  if (picture != nullptr) {
    draw();
    ClosePicture();
  }
  UnlockPixels(pixels);
  // The caller's port comes back before the world is disposed, so the current port is not one that
  // is gone.
  SetGWorld(saved, device);
  DisposeGWorld(world);
  return picture;
}
