// The match of a find shown in its field, the found texts, and forgetting the match again.
#include "commands/foundmatch.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "commands/findmatch.h"
#include "commands/findstate.h"
#include "fields/fieldediting.h"
#include "fields/fieldgeometry.h"
#include "fields/fieldroutes.h"
#include "platform/core/draw/region.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/windowports.h"
#include "render/economyflush.h"
#include "render/redraw.h"
#include "shell/fieldflags.h"
#include "shell/globals.h"
#include "shell/windowlist.h"
#include "store/fieldtext.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "store/reftexts.h"
#include "store/spotlookup.h"
#include "textengine/editing/txhilite.h"
#include "textengine/editing/txselection.h"
#include "textengine/editing/txupdate.h"
#include "textengine/txgeometry.h"
#include "textengine/txlayout.h"
#include "textengine/txrecord.h"
#include "values/chunks.h"
#include "values/objectpredicates.h"
#include "values/twobyte.h"

findstate findglobals;

namespace {

// An inside-out rectangle, the neutral start for PfindRTmyhook: the first rectangle merged in
// replaces all four sides. Adding 10, 20, 30, 40 and then 5, 25, 30, 60 (top, left, bottom, right)
// gives 5, 20, 30, 60.
constexpr Rect kNoFoundRect{32767, 32767, -32768, -32768};
constexpr size_t kFoundTextLimit = 255;
constexpr UInt32 kVisible = 0x1;

// When the copy fails the handle is emptied, so it does not keep the text of an earlier match.
void settext(Handle h, const std::string& text) {
  if (h != nullptr && PtrToXHand(text.data(), h, Size(text.size())) != noErr) SetHandleSize(h, 0);
}

// Puts a scrolling field's match near the middle of its view when it lies outside it.
void scrolltomatch(spot& s, TXHandle rec) {
  LongPoint at{};
  SInt16 lineheight = 0;
  TXGetPoint(findglobals.findbeg, 0, &at, &lineheight, rec);
  const LongRect view = (*rec)->viewRect;
  if (at.v >= view.top && at.v <= view.bottom) return;
  const SInt32 height = view.bottom - view.top;
  const SInt32 old = getfieldscroll(&s);
  // The point is relative to the present scroll, so that is added back. With a view from 0 to 100,
  // scroll 40 and the match at 250, this gives 40 + 250 - 50 = 240.
  SInt32 scroll = old + at.v - (view.top + height / 2);
  // A text 300 high allows at most 200 in that view. The limit turns negative for a text shorter
  // than the view, which is why the clamp to 0 comes last.
  scroll = std::min(scroll, TXGetHeight(0, 0x7FFFFFFF, rec) - height);
  scroll = std::max<SInt32>(scroll, 0);
  setfieldscroll(&s, scroll);
  if (mainglobals.openfield < 0) dumpfield();
  if (scroll != old) TXScroll(0, old - scroll, rec);
  if (fieldhooks.wefakecontrol != nullptr) fieldhooks.wefakecontrol(&s, rec);
  if (fieldhooks.wefakerulercontrol != nullptr) fieldhooks.wefakerulercontrol(&s, rec);
}

// The box around the match: the highlight's bounds between the start's and the end's horizontal
// positions, within the view; framed when the field and the pen are visible.
void framematch(const spot& s, TXHandle rec) {
  RgnHandle highlight = TXGetHiliteRgn(findglobals.findbeg, findglobals.findend, rec);
  Rect box{};
  if (highlight != nullptr) GetRegionBounds(highlight, &box);
  LongPoint start{}, end{};
  SInt16 lineheight = 0;
  TXGetPoint(findglobals.findbeg, 0, &start, &lineheight, rec);
  TXGetPoint(findglobals.findend, 0, &end, &lineheight, rec);
  // One unit of margin on each side, clamped because the text's positions are 32-bit and a Rect
  // holds 16-bit ones.
  box.left = SInt16(std::clamp<SInt32>(start.h - 1, -32767, 32767));
  box.right = SInt16(std::clamp<SInt32>(end.h + 1, -32767, 32767));
  Rect view{};
  TXLongRectToRect(&(*rec)->viewRect, &view);
  // The rectangle is recorded even when nothing is drawn; a match wholly outside the view leaves
  // the empty one.
  if (!SectRect(&box, &view, &mainglobals.foundrect)) mainglobals.foundrect = kNoFoundRect;
  PenNormal();
  GrafPtr port = nullptr;
  GetPort(&port);
  const bool shown = (s.flags & kVisible) != 0 && port != nullptr && port->pnVis >= 0;
  if (shown && highlight != nullptr) {
    const RGBColor black{0, 0, 0};
    RGBForeColor(&black);
    FrameRgn(highlight);
    EconomyFlush(port, nullptr);
  }
  // The window is noted only when the frame was drawn, as clearfind redraws nothing without it.
  mainglobals.foundrectwindow = shown ? mainglobals.current.window : nullptr;
  if (highlight != nullptr) DisposeRgn(highlight);
}

void setfoundtexts(Handle list, const spot& s) {
  const char* text = nullptr;
  SInt32 length = 0;
  if (!findmatch::fieldcharacters(s, &text, &length)) length = 0;
  // The offsets are held within the text, with end never before beg, so the lengths below cannot
  // be negative.
  const SInt32 beg = std::clamp<SInt32>(findglobals.findbeg, 0, length);
  const SInt32 end = std::clamp<SInt32>(findglobals.findend, beg, length);
  settext(mainglobals.foundtext, std::string(text + beg, size_t(std::min<SInt32>(end - beg, kFoundTextLimit))));
  const std::string field = std::string(findglobals.findincard == 1 ? "card" : "bkgnd") + " field " +
                            std::to_string(spotnumber(list, findglobals.findoff));
  settext(mainglobals.foundfield, field);
  const char delimiter = char(mainglobals.linedelimiter);
  const SInt32 through = std::min(beg + 1, length);
  settext(mainglobals.foundline,
          "line " + std::to_string(1 + std::count(text, text + through, delimiter)) + " of " + field);
  // Turns 0-based offsets with an exclusive end into 1-based inclusive positions: 4 to 7 becomes
  // char 5 to 7.
  SInt32 first = beg + 1, last = end;
  if (twobytetext()) {
    // Offsets count bytes but the chunk counts characters, so each two-byte character is taken off
    // once. Bytes 4 to 8 with one such character before and one inside become char 4 to 6.
    first -= SInt32(twobytecharsbetween(text, 0, beg));
    last = first - 1 + (end - beg) - SInt32(twobytecharsbetween(text, beg, end));
  }
  settext(mainglobals.foundchunk, "char " + std::to_string(first) + " to " + std::to_string(last) + " of " + field);
  wind listed{};
  // For a window that is not listed, the text stays as emptyfoundtexts left it.
  if (getwind(mainglobals.current.window, &listed) != 0 && mainglobals.foundwindow != nullptr) {
    objread d{};
    d.kind = refwindow;
    d.location = mainglobals.current;
    SetHandleSize(mainglobals.foundwindow, 0);
    buildwindname(&d, stylelong, mainglobals.foundwindow);
  }
}

}  // namespace

// The handles are kept at size 0 and not disposed, so setfoundtexts can fill them again.
void emptyfoundtexts() {
  for (Handle h : {mainglobals.foundtext, mainglobals.foundline, mainglobals.foundchunk, mainglobals.foundfield,
                   mainglobals.foundwindow})
    if (h != nullptr) SetHandleSize(h, 0);
}

// Expects findincard, findoff, findbeg and findend to describe a match on the current card. It
// stores the list in findhand, from which the next find resumes.
void showmatch() {
  wind& current = mainglobals.current;
  Handle list = findglobals.findincard == 1 ? current.cardspots : current.backspots;
  findglobals.findhand = list;
  if (list == nullptr || findglobals.findoff < 0 || findglobals.findoff >= countof<spot>(list)) return;
  GrafPtr saved = nullptr;
  GetPort(&saved);
  if (current.window != nullptr) SetPort(GetWindowPort(current.window));
  spot& s = recordsof<spot>(list)[findglobals.findoff];
  // The field's own record steps aside while a record of its packed text shows the match.
  TXHandle saveteh = nullptr;
  if (s.type != stylelistfield && s.type != stylelistfield2 && s.liverecord != nullptr) {
    putdownspotwerec(&s, 0);
    saveteh = static_cast<TXHandle>(s.liverecord);
    s.liverecord = nullptr;
  }
  LongRect dest{}, view{};
  ldestview(&s, &dest, &view);
  TXHandle findteh = createwerec(&s, &dest, &view);
  if (findteh != nullptr) {
    // The line breaks are recalculated before scrolltomatch, which relies on the final line
    // positions and text height.
    if ((s.flags & spotflagnowrap) != 0) {
      SetDontWrapFlag(findteh, 1);
      TXInstallCrOnlyHook(findteh);
      TXCalText(findteh);
    }
    if (s.type == styletextfield2) scrolltomatch(s, findteh);
    TXSetSelection(findglobals.findbeg, findglobals.findend, findteh);
    GrafPtr port = nullptr;
    GetPort(&port);
    // A hidden field or pen skips only the drawing; framematch still records the rectangle.
    if ((s.flags & kVisible) != 0 && port != nullptr && port->pnVis >= 0) TXUpdate(nullptr, findteh);
    framematch(s, findteh);
  } else {
    // Without a record no frame is drawn, so an earlier window must not stay noted for clearfind.
    mainglobals.foundrectwindow = nullptr;
  }
  setfoundtexts(list, s);
  if (saveteh != nullptr) {
    // The field's record keeps the scroll the match was shown at.
    if (findteh != nullptr) {
      LongRect moved{};
      TXGetDestRect(&moved, findteh);
      TXSetDestRect(&moved, saveteh);
    }
    s.liverecord = saveteh;
  }
  // The temporary record goes only after its destination rectangle has been handed to the field's
  // own record.
  if (findteh != nullptr) TXDispose(findteh);
  SetPort(saved);
}

// Does nothing without a match, so callers need not test first.
void clearfind() {
  if (findglobals.findincard == 0) return;
  // The box and window are copied and the state reset before drawedit runs, so a call that leads
  // back here during the redraw returns at once.
  const Rect box = mainglobals.foundrect;
  wind framed{};
  framed.window = mainglobals.foundrectwindow;
  mainglobals.foundrect = kNoFoundRect;
  mainglobals.foundrectwindow = nullptr;
  findglobals.findincard = 0;
  if (framed.window != nullptr) drawedit(&framed, &box);
}

void PfindRTmyhook(const Rect* r) {
  if (r == nullptr) return;
  Rect& found = mainglobals.foundrect;
  found.top = std::min(found.top, r->top);
  found.left = std::min(found.left, r->left);
  found.bottom = std::max(found.bottom, r->bottom);
  found.right = std::max(found.right, r->right);
}
