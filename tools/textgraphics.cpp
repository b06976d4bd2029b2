// Text graphics: the draw text tool's rubber band of one line, opening a graphic's packed text
// into a live text record, typing into it and growing or shrinking its rectangle with the text.
#include "tools/textgraphics.h"

#include "fields/fieldediting.h"
#include "platform/core/draw/region.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/draw/text.h"
#include "platform/gui/events.h"
#include "platform/gui/windowports.h"
#include "render/hittest.h"
#include "render/knobs.h"
#include "render/objectpasses.h"
#include "render/spotfields.h"
#include "render/spotgeometry.h"
#include "shell/cardchangeroutes.h"
#include "shell/doubleclick.h"
#include "shell/fieldflags.h"
#include "shell/globals.h"
#include "store/fieldtext.h"
#include "store/memoryguard.h"
#include "store/objectrecords.h"
#include "textengine/editing/txhilite.h"
#include "textengine/objects/textclicks.h"
#include "textengine/txgeometry.h"
#include "textengine/txlayout.h"
#include "textengine/txrecord.h"
#include "tools/autohilite.h"
#include "tools/creategraphics.h"
#include "tools/emptytext.h"
#include "tools/rubberband.h"
#include "tools/toolmessages.h"
#include "values/guardedalloc.h"

namespace {

// Makes, opens and resizes text graphics. A press goes to the open graphic, opens another one
// under it, or drags out a line that becomes a new graphic and is opened at once. The open graphic
// is known by selectedgraphic, graphicspots and graphicrec, which putupgraph sets together; it
// opens nothing while one is already open, so the old one must be put down first. calgraphrect
// then fits the rectangle's height to the live text.
constexpr Size kShapeMemory = 1000;
constexpr UInt32 kTextGraphicFlags = 0x8100001;
constexpr UInt32 kTextRecordFeatures = 0x1000;
constexpr UInt8 kReturn = 13;

// Null when no graphic is open or the slot lies outside its list. The pointer goes into the list's
// block, so fetch it anew after calls that may move or resize the list.
spot* opengraphic() {
  const globalrecord& g = mainglobals;
  if (g.selectedgraphic < 0 || g.graphicspots == nullptr || g.selectedgraphic >= countof<spot>(g.graphicspots))
    return nullptr;
  return &recordsof<spot>(g.graphicspots)[g.selectedgraphic];
}

// Where the text lies in the graphic: inside the pen when the frame shows.
Rect textbox(const spot& s) {
  Rect box = s.rect;
  // With a pen 2 wide, a graphic from 10 to 50 across leaves 12 to 48 for the text.
  if (showpen(s)) InsetRect(&box, s.penwidth, s.penheight);
  return box;
}

// The click goes to the text record, counted for double clicks.
void clicktext(Point pt) {
  dclick(pt, mainglobals.theevent.when);
  if (mainglobals.graphicrec) TXClick(pt, mainglobals.theevent.modifiers, mainglobals.theevent.when, mainglobals.graphicrec);
}

// Passes over objects of other types, so a text graphic is found even beneath one of them; -1 when
// there is none.
SInt16 textgraphicat(Handle spots, Point pt) {
  for (SInt16 i = SInt16(countof<spot>(spots) - 1); i >= 0; --i)
    if (recordsof<spot>(spots)[i].type == styletext && ptinspot(spots, i, pt)) return i;
  return -1;
}

// The height of the laid-out text, with the empty line after a final return.
SInt32 textheight(TXHandle rec) {
  const SInt32 lines = TXCountLines(rec);
  SInt32 h = TXGetHeight(0, lines, rec);
  const SInt32 length = TXGetTextLength(rec);
  if (length > 0 && TXGetChar(length - 1, rec) == kReturn && lines > 0) h += TXGetHeight(lines - 1, lines, rec);
  return h;
}

}  // namespace

SInt32 createdrawtext(Handle spots, Point press) {
  if (mainglobals.selectedgraphic >= 0) {
    // The list must match as well as the slot: the same index in another list is another object.
    if (mainglobals.graphicspots == spots && ptinspot(spots, mainglobals.selectedgraphic, press)) {
      clicktext(press);
      return kMadeNothing;
    }
    Boolean wasopen = false;
    // The open graphic has to be put down before the search below, since putupgraph does nothing
    // while selectedgraphic is set.
    if (cardchangehooks.putdowngraph) cardchangehooks.putdowngraph(&wasopen);
  }
  if (const SInt16 hit = textgraphicat(spots, press); hit >= 0) {
    if (const short err = putupgraph(spots, hit)) return err;
    clicktext(press);
    FlushEvents(mDownMask | mUpMask, 0);
    return kMadeNothing;
  }
  if (nomemory(kShapeMemory)) return kErrNoMemory;
  const paintsettings& paint = mainglobals.paint;
  // GetFontInfo measures the port's current font, so the paint settings go into the port first.
  TextFont(paint.textfont);
  TextSize(paint.textsize);
  TextFace(Style(paint.textstyle));
  FontInfo font{};
  GetFontInfo(&font);
  // The line runs across from the press to the mouse, but its height follows the mouse alone, with
  // the baseline at the sample. With ascent 9, descent 2 and leading 1, a sample at 100 gives top
  // 91 and bottom 103.
  auto lineat = [&](Point sample) {
    Rect box{};
    Pt2Rect(press, Point{sample.v, sample.h}, &box);
    box.top = SInt16(sample.v - font.ascent);
    box.bottom = SInt16(sample.v + font.descent + font.leading);
    return box;
  };
  Point release = press;
  Rect box = rubberband<Rect>(
      [&](Point sample) {
        // rubberband returns only the box, so the last mouse point is kept here for the test
        // below.
        release = sample;
        return lineat(sample);
      },
      [](const Rect& band) { FrameRect(&band); });
  // Too short a drag makes nothing: for a press at 100, 100, a release with both coordinates from
  // 90 to 109 counts as a mere click.
  if (release.v >= press.v - 10 && release.v <= press.v + 9 && release.h >= press.h - 10 && release.h <= press.h + 9)
    return kMadeNothing;
  // Leaves room for at least the widest character of the font.
  if (box.right - box.left < font.widMax) box.right = SInt16(box.left + font.widMax);
  spot s = newgraphic(spots, styletext, box);
  s.flags = kTextGraphicFlags;
  s.textfont = s.textsize = 0;
  s.data = newemptytext();
  if (s.data == nullptr) return kErrNoMemory;
  const SInt32 result = lastcreate(spots, s);
  // The list did not take the spot, so its text handle is still owned here and must be freed.
  if (result == kErrNoMemory) DisposeHandle(s.data);
  // The new graphic is the last of the list, hence count - 1.
  if (result == 0) return putupgraph(spots, SInt16(countof<spot>(spots) - 1));
  return result;
}

short putupgraph(Handle spots, SInt16 index) {
  GrafPtr port = nullptr;
  // Putting down the field may change the current port, so the caller's port is kept and set
  // again.
  GetPort(&port);
  putdownfield();
  SetPort(port);
  if (mainglobals.selectedgraphic >= 0) return 0;
  if (spots == nullptr || index < 0 || index >= countof<spot>(spots)) return 0;
  mainglobals.msginactive = 1;
  hilitespot(spots, hilitedeselectall, 0);
  spot& s = recordsof<spot>(spots)[index];
  const Rect frame = textbox(s);
  LongRect box{};
  TXRectToLongRect(&frame, &box);
  TXHandle rec = nullptr;
  if (TXNew(&box, &box, kTextRecordFeatures, &rec) != noErr || rec == nullptr) return kErrNoMemory;
  // Set before the text is unpacked and TXCalText breaks it into lines.
  if (s.flags & spotflagnowrap) {
    SetDontWrapFlag(rec, 1);
    TXInstallCrOnlyHook(rec);
  }
  if (s.data) weunpacktext(s.data, &s.userprops, rec);
  TXCalText(rec);
  TXActivate(rec);
  // The slot is filled only once the record is complete, so a failed TXNew leaves no graphic
  // marked as open.
  mainglobals.selectedgraphic = index;
  mainglobals.graphicrec = rec;
  mainglobals.graphicspots = spots;
  mainglobals.graphicwindow = mainglobals.current.window;
  recordlayerchange(spots, "An opened text graphic is");
  drawgraph();
  return 0;
}

void calgraphrect() {
  spot* open = opengraphic();
  TXHandle rec = mainglobals.graphicrec;
  if (open == nullptr || rec == nullptr) return;
  Rect fitted = open->rect;
  TXCalText(rec);  // an edit may leave the lines of the text before it unbroken again
  // Only the bottom moves. With top 100, text 24 high and a 1 by 1 pen the bottom is 126; the
  // inset below then leaves 101 to 125 for the text, again 24.
  fitted.bottom = SInt16(fitted.top + textheight(rec));
  if (showpen(*open)) fitted.bottom = SInt16(fitted.bottom + open->penwidth + open->penheight);
  // Same height, so there is nothing to move or redraw.
  if (fitted.bottom == open->rect.bottom) return;
  Handle spots = mainglobals.graphicspots;
  const SInt16 index = mainglobals.selectedgraphic;
  // Invalidated before and after the change, so that the old area is redrawn when the graphic
  // shrinks and the new one when it grows.
  invalspot(spots, index);
  open->rect = fitted;
  Rect box = fitted;
  if (showpen(*open)) {
    if (WindowRef window = GetWindowFromPort(CurrentPort())) InvalWindowRect(window, &fitted);
    InsetRect(&box, open->penwidth, open->penheight);
  }
  LongRect live{};
  TXRectToLongRect(&box, &live);
  TXSetDestRect(&live, rec);
  TXSetViewRect(&live, rec);
  TXCalText(rec);
  invalspot(spots, index);
  drawgraph();
  // Looks the spot up again after the drawing instead of relying on the earlier pointer.
  if (showpen(*opengraphic())) FrameRect(&fitted);
}

// A fixed answer that depends on no state.
SInt32 PcreateRTweautotext() { return 1; }
