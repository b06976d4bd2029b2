// The paint graphic open for painting: opening (with the conversion of 1-bit images and the
// dragging out of new graphics), closing, and the set-ups the paint tools share.
#include "tools/paintopen.h"

#include <algorithm>

#include "platform/core/draw/colortable.h"
#include "platform/core/draw/region.h"
#include "platform/core/memory.h"
#include "platform/gui/cursors.h"
#include "platform/gui/draw/copybits.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/gworld.h"
#include "platform/gui/draw/pattern.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/windowports.h"
#include "exchange/objectids.h"
#include "render/hittest.h"
#include "render/knobs.h"
#include "render/redraw.h"
#include "render/renderers/paintgraphic.h"
#include "render/spotfields.h"
#include "render/spotgeometry.h"
#include "shell/globals.h"
#include "shell/windowkinds.h"
#include "shell/windowlist.h"
#include "shell/windowmanagement.h"
#include "store/duplicates.h"
#include "store/memoryguard.h"
#include "store/memoryreserve.h"
#include "store/objectrecords.h"
#include "store/savemark.h"
#include "tools/clicksend.h"
#include "tools/draggeometry.h"
#include "tools/dragoutlines.h"
#include "tools/paintlists.h"
#include "tools/paintants.h"
#include "tools/paintpixels.h"
#include "tools/paintselection.h"
#include "tools/simulatedmouse.h"
#include "tools/spotremoval.h"
#include "tools/toolmessages.h"
#include "values/diagnostics.h"
#include "values/guardedalloc.h"

namespace {

constexpr SInt16 kCrossCursor = 1001;
constexpr SInt16 kLassoComment = 12345;
constexpr SInt16 kLassoKind = 303;
constexpr RGBColor kBlack{0, 0, 0}, kWhite{0xFFFF, 0xFFFF, 0xFFFF};

void blackonwhite() {
  RGBForeColor(&kBlack);
  RGBBackColor(&kWhite);
}

SInt16 rowbytesof(const Rect& r, SInt16 depth) {
  UInt32 size = 0;
  SInt16 rowbytes = 0;
  calcsizewidth(depth, &r, &size, &rowbytes);
  return rowbytes;
}

Size imagebytes(const Rect& r, SInt16 depth) { return Size(rowbytesof(r, depth)) * (r.bottom - r.top); }

// A world over the pixels of an image of the rectangle (null when it cannot be made).
GrafPtr worldover(Handle image, const Rect& r, SInt16 depth, CTabHandle table) {
  GWorldPtr world = nullptr;
  // The world borrows the image's pixels at their present address: disposing of it leaves the
  // handle alive, and the handle must not be resized while the world is in use.
  if (NewGWorldFromPtr(&world, depth, &r, table, nullptr, 0, *image, rowbytesof(r, depth)) != noErr) return nullptr;
  return world;
}

void disposeworld(GrafPort*& world) {
  if (world) DisposeGWorld(world);
  world = nullptr;
}

void disposehandle(Handle& h) {
  if (h) DisposeHandle(h);
  h = nullptr;
}

// HandToHand replaces the handle it is given with the duplicate, so it works on a local and the
// caller's handle stays as it was.
Handle copyof(Handle h) {
  Handle copy = h;
  return HandToHand(&copy) == noErr ? copy : nullptr;
}

// Null members are skipped, so this also clears a set that openbuffers left half made. The paint
// image is not released, because it is the graphic's own data. The null paintport it leaves behind
// is what putdownbmap and openforclick test for.
void freebuffers() {
  globalrecord& g = mainglobals;
  disposehandle(g.selectionimage);
  disposehandle(g.scratchimage);
  disposehandle(g.painttext);
  disposeworld(g.paintport);
  disposeworld(g.selectionport);
  disposeworld(g.scratchport);
  if (g.maskworld) UnlockPixels(GetGWorldPixMap(g.maskworld));
  disposeworld(g.maskworld);
}

// The image a paint graphic's rectangle needs at its depth: a shorter stored image is padded
// with white, a longer one cut, so no drawing ever reads past the handle.
short fitimage(spot& s) {
  // A graphic whose roundwidth is 0 still holds one bit per pixel; the size is worked out at that
  // depth because convertocolor runs later.
  const Size wanted = imagebytes(s.rect, roundwidth(s) ? 8 : 1);
  if (!s.data) {
    s.data = NewHandleClear(wanted);
    return s.data ? 0 : short(kErrNoMemory);
  }
  const Size had = GetHandleSize(s.data);
  if (had == wanted) return 0;
  SetHandleSize(s.data, wanted);
  if (MemError() != noErr) return short(kErrNoMemory);
  if (had < wanted) std::fill(*s.data + had, *s.data + wanted, char(0));
  return 0;
}

void framegray(const Rect& r) {
  if (!EmptyRect(&r)) FrameRect(&r);
}

// Drags out the rectangle of a new paint graphic in exclusive-or gray: -993 when it is empty or
// released within 16 pixels of the press.
SInt32 dragoutrect(Point press, Rect* out) {
  dragpen();
  if (nomemory(1000)) return kErrNoMemory;
  if (!mainglobals.lockcursor)
    if (CursHandle cross = GetCursor(kCrossCursor)) SetCursor(*cross);
  const SInt32 available = availmem();
  // The rectangle starts empty at the press, so the first framegray draws nothing, and a press
  // without movement ends as kMadeNothing.
  Rect last{press.v, press.h, press.v, press.h};
  Point p = press;
  while (stilldown()) {
    getmouse(&p);
    Rect r = shiftspan(press, p);
    limitbits(&r, press, p, available, 0, 1);
    if (!EqualRect(&r, &last)) {
      // Drawing the old frame a second time removes it, so each change takes a pair of calls, and
      // the last frame is taken away after the loop.
      framegray(last);
      framegray(r);
      last = r;
      showandpause();
    }
  }
  framegray(last);
  PenNormal();
  if (EmptyRect(&last) || localpt(16, p, press)) return kMadeNothing;
  *out = last;
  return 0;
}

// Appends an 8-bit, all-white graphic to the end of the list, where firstbits then finds it at
// count - 1. The record owns the image once it is stored.
SInt32 makepaintgraphic(Handle spots, const Rect& r) {
  Handle image = NewHandleClear(imagebytes(r, 8));
  if (!image) return kErrNoMemory;
  spot s{};
  s.type = stylebitmap;
  s.spotclass = 0;
  s.rect = r;
  defaultspot(s);
  s.hilite = 0;
  s.id = uniqueid(spots, 0);
  Pattern gray;
  GetQDGlobalsGray(&gray);
  std::copy(std::begin(gray.pat), std::end(gray.pat), s.fillpattern.begin());
  s.word54 = -1;
  s.textfont = 1;
  s.data = image;
  const long n = countof<spot>(spots);
  SetHandleSize(spots, Size((n + 1) * sizeof(spot)));
  if (MemError() != noErr) {
    // No record refers to the image yet, so it has to be released here.
    DisposeHandle(image);
    return kErrNoMemory;
  }
  recordsof<spot>(spots)[n] = s;
  return 0;
}

// The slot's fields that name the layer: its colour table (the program's when it has none) and
// store id.
void takelayer(Handle spots) {
  globalrecord& g = mainglobals;
  const wind& w = g.current;
  // A list other than the current card's is taken to be the background's.
  const bool card = spots == w.cardspots;
  CTabHandle table = reinterpret_cast<CTabHandle>(card ? w.cardclut : w.backclut);
  static const CTabHandle standard = GetCTable(8);  // kept for the run: no table given at all
  g.paintclut = table ? table : g.currentclut ? g.currentclut : standard;
  g.paintownerid = card ? w.cardstoreid : w.backstoreid;
  g.paintproject = w.project;
}

// Builds the working set over the paint rectangle. On failure it returns with whatever was already
// made still in the globals, and the caller must run freebuffers.
SInt32 openbuffers() {
  globalrecord& g = mainglobals;
  const Rect& r = g.paintrect;
  g.selectionimage = copyof(g.paintimage);
  g.scratchimage = copyof(g.paintimage);
  if (!g.selectionimage || !g.scratchimage) return kErrNoMemory;
  // This port lies over the graphic's own image, so drawing in it changes the stored data at once;
  // the selection and scratch ports draw into separate copies.
  g.paintport = worldover(g.paintimage, r, 8, g.paintclut);
  g.selectionport = worldover(g.selectionimage, r, 8, g.paintclut);
  g.scratchport = worldover(g.scratchimage, r, 8, g.paintclut);
  GWorldPtr mask = nullptr;
  if (!g.paintport || !g.selectionport || !g.scratchport || NewGWorld(&mask, 1, &r, nullptr, nullptr, 0) != noErr)
    return kErrNoMemory;
  // The world is stored before the text handle is made, so that freebuffers can find it if that
  // last allocation fails.
  g.maskworld = mask;
  LockPixels(GetGWorldPixMap(mask));
  g.painttext = NewHandleClear(0);
  return g.painttext ? 0 : kErrNoMemory;
}

}  // namespace

SInt32 firstbits(Handle spots, Point pt) {
  globalrecord& g = mainglobals;
  // A click on the list already being painted first ends any text or selection, then keeps the
  // graphic open if the point lies in it. Otherwise the graphic is closed below and the search
  // starts afresh.
  if (g.paintindex >= 0 && g.paintspots == spots) {
    killtext();
    killasso();
    killselect();
    if (ptinspot(spots, g.paintindex, pt)) return 0;
  }
  if (g.paintindex >= 0)
    if (const short err = putdownbmap()) return err;
  // The search runs from the end of the list, so where paint graphics overlap the later one is
  // opened.
  for (SInt16 i = SInt16(countof<spot>(spots) - 1); i >= 0; --i) {
    const spot& s = recordsof<spot>(spots)[i];
    if (s.type == stylebitmap && lowinspot(&s, pt)) return putupbits(spots, i, 1);
  }
  if (!g.createpaint) return kMadeNothing;
  Rect r{};
  if (const SInt32 result = dragoutrect(pt, &r)) return result;
  if (const SInt32 err = makepaintgraphic(spots, r)) return err;
  // Send is 0, so no "openPaint" goes out. The nonzero answer that follows makes openforclick
  // return false, so the click that made the graphic does not also draw in it.
  if (const SInt32 err = putupbits(spots, SInt16(countof<spot>(spots) - 1), 0)) return err;
  return kMadePaintGraphic;
}

// Opens in a fixed order: fit the image, check memory, note the layer, convert to 8 bits, build
// the buffers, then show and send. Each failure after paintindex is set puts it back to -1, so
// that nothing counts as open.
SInt32 putupbits(Handle spots, SInt16 index, SInt16 send) {
  globalrecord& g = mainglobals;
  // This also answers 0 when a different graphic is open; callers wanting another one must run
  // putdownbmap first.
  if (g.paintindex >= 0) return 0;
  spot* s = &recordsof<spot>(spots)[index];
  if (fitimage(*s)) return kErrNoMemory;
  // Six times the image plus 5000 bytes must be free: an image of 10,000 bytes asks for 65,000.
  if (nomemory(6 * GetHandleSize(s->data) + 5000)) return kErrNoMemory;
  g.paintchanged = 0;
  g.paintwindow = g.current.window;
  g.paintindex = index;
  g.paintspots = spots;
  // This has to come before convertocolor, which builds its 8-bit world with the paintclut set
  // here.
  takelayer(spots);
  hilitespot(spots, 1, 1);
  // The record pointer is taken again, because the list was handed to another routine in between
  // and its records may have moved.
  s = &recordsof<spot>(spots)[index];
  if (convertocolor(s)) {
    g.paintindex = -1;
    return kErrNoMemory;
  }
  g.paintcolour = roundwidth(*s);
  // The global holds the same handle as the record, not a copy; putdownbmap later compares the two
  // to recognise the graphic.
  g.paintimage = s->data;
  g.paintimagesize = SInt32(GetHandleSize(s->data));
  g.paintrect = s->rect;
  if (openbuffers()) {
    freebuffers();
    g.paintindex = -1;
    return kErrNoMemory;
  }
  paintwindowup();
  g.painttexton = g.rectselecton = g.lassoon = 0;
  advanceants();
  drawbmap();
  if (send) {
    const short result = sendtospot(spots, index, "openPaint");
    // The handler may have closed painting, which leaves paintport null; the answer is then 0, and
    // openforclick tells this case apart by the missing port.
    if (!g.paintport) return 0;
    paintwindowup();
    return result;
  }
  return 0;
}

short convertocolor(spot* s) {
  if (roundwidth(*s)) return 0;
  const Rect& r = s->rect;
  // Each step is tried only if the one before it worked, so a null last world stands for a failure
  // anywhere. The record is not touched until the copy is finished, and on failure keeps its 1-bit
  // image.
  Handle eight = NewHandleClear(imagebytes(r, 8));
  GrafPtr from = eight ? worldover(s->data, r, 1, nullptr) : nullptr;
  GrafPtr to = from ? worldover(eight, r, 8, mainglobals.paintclut) : nullptr;
  if (!to) {
    if (from) DisposeGWorld(from);
    if (eight) DisposeHandle(eight);
    KVBeep(0);
    return short(kErrNoMemory);
  }
  GrafPtr saved = CurrentPort();
  SetPort(to);
  blackonwhite();
  Pattern white;
  BackPat(GetQDGlobalsWhite(&white));
  CopyBits(GetPortBitMapForCopyBits(from), GetPortBitMapForCopyBits(to), &r, &r, srcCopy, nullptr);
  SetPort(saved);
  // Both worlds go before the old data is released, since one of them lies over its pixels.
  DisposeGWorld(from);
  DisposeGWorld(to);
  DisposeHandle(s->data);
  s->data = eight;
  s->textfont = 1;
  return 0;
}

// Closing runs in two stages: the buffers go first, then "closePaint" is sent while paintindex is
// still set. During the handler a nested call stops at the null paintport, and putupbits opens
// nothing.
short putdownbmap() {
  globalrecord& g = mainglobals;
  // No paint port with a paint index: closing is under way (a "closePaint" handler that saves or
  // changes tools comes back here).
  if (g.paintindex < 0 || !g.paintport) return 0;
  // These come before freebuffers, while the ports, the mask and the text handle still exist.
  killtext();
  killasso();
  killselect();
  freebuffers();
  Handle spots = g.paintspots;
  const SInt16 index = g.paintindex;
  Rect drawn{};
  // The area to redraw is worked out before the handler runs, because the record may be gone
  // afterwards.
  calcspot(spots, index, &drawn);
  paintwindowup();
  const short result = sendtospot(spots, index, "closePaint");
  // A handler may have removed the graphic or closed painting itself.
  const bool stillthere = g.paintindex == index && index < countof<spot>(spots) &&
                          recordsof<spot>(spots)[index].data == g.paintimage;
  if (stillthere && !g.allowemptypaint && allzero(g.paintimage)) {
    squashutil(spots, index);
    g.paintchanged = 1;  // the store must lose the graphic too
  }
  g.paintindex = -1;
  g.paintimage = nullptr;
  wind entry{};
  if (g.paintwindow && getwind(static_cast<WindowRef>(g.paintwindow), &entry)) drawedit(&entry, &drawn);
  // The project and owner are those noted at opening, so the right layer is marked even if the
  // current card has changed since.
  if (g.paintchanged) markforsaving(g.paintproject, g.paintownerid, "The painting is");
  paintwindowup();
  // A handler's error is passed on, but painting is closed all the same; firstbits gives up the
  // click on it.
  return result;
}

// The previous port is not kept, so a caller that needs it must restore it. Pen and colours are
// reset, so pencolorup or fillcolorup has to come after this call.
void portup(GrafPort* port) {
  SetPort(port);
  PenNormal();
  blackonwhite();
}

// The port only supplies the bounds; the pixels erased are those of the mask world.
void erasebwport(GrafPort* port) {
  CGrafPtr saved = nullptr;
  GDHandle device = nullptr;
  GetGWorld(&saved, &device);
  SetGWorld(mainglobals.maskworld, nullptr);
  PenNormal();
  Rect bounds;
  GetPortBounds(port, &bounds);
  EraseRect(&bounds);
  SetGWorld(saved, device);
}

namespace {

void colours(SInt16 fore, SInt16 back) {
  CTabHandle table = mainglobals.paintclut;
  // Indexes outside the table are pulled to its ends: 300 becomes 255 and -1 becomes 0.
  const RGBColor f = ColorOfIndex(table, std::clamp<int>(fore, 0, 255));
  const RGBColor b = ColorOfIndex(table, std::clamp<int>(back, 0, 255));
  RGBForeColor(&f);
  RGBBackColor(&b);
}

}  // namespace

void pencolorup() {
  const paintsettings& p = mainglobals.paint;
  PenSize(p.penwidth, p.penheight);
  const Pattern pat = patternof(mainglobals.currentpatterns, p.penpat);
  PenPat(&pat);
  if (mainglobals.paintcolour) colours(p.penfore, p.penback);
}

// The fill pattern is set through the pen, just as pencolorup does, so whichever of the two runs
// last decides the pattern and colours. The pen size is left alone.
void fillcolorup() {
  const paintsettings& p = mainglobals.paint;
  const Pattern pat = patternof(mainglobals.currentpatterns, p.fillpat);
  PenPat(&pat);
  if (mainglobals.paintcolour) colours(p.fillfore, p.fillback);
}

void showpaintarea(const Rect* area) {
  if (mainglobals.paintport) showfrom(mainglobals.paintport, *area);
}

bool openforclick(Handle spots, Point pt, SInt32* result) {
  *result = firstbits(spots, pt);
  return *result == 0 && mainglobals.paintport != nullptr;
}

Point paintpointer() {
  paintwindowup();
  Point p{};
  getmouse(&p);
  return p;
}

// Needs painting to be open. The scratch handle was duplicated from the paint image, so both hold
// paintimagesize bytes, and scratchport shows the copied pixels without further work.
void savescratch() {
  const globalrecord& g = mainglobals;
  std::copy(*g.paintimage, *g.paintimage + g.paintimagesize, *g.scratchimage);
}

void restorescratch() {
  const globalrecord& g = mainglobals;
  std::copy(*g.scratchimage, *g.scratchimage + g.paintimagesize, *g.paintimage);
}

// Returning true tells the colour search that the class in *result is to be used; shrinkmask hands
// this routine to CalcCMask.
Boolean PpaintRTmatchproc(RGBColor* rgb, long* result) {
  *result = rgb->red == 0xFFFF && rgb->green == 0xFFFF && rgb->blue == 0xFFFF ? 0 : 1;
  return true;
}

void PpaintRTgathercom(SInt16 kind, SInt16, Handle) {
  if (kind == kLassoComment) mainglobals.pastedkind = kLassoKind;
}
