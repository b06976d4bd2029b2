// Theme buttons drawn through their live controls, and the entries the object passes call.
#include "render/themebuttons.h"

#include "platform/core/gestalt.h"
#include "platform/core/memory.h"
#include "platform/core/resourcefile.h"
#include "platform/gui/controls/themecontrols.h"
#include "platform/gui/draw/copybits.h"
#include "platform/gui/draw/gworld.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/record.h"
#include "platform/core/draw/region.h"
#include "platform/gui/theme/drawingstate.h"
#include "platform/gui/theme/themedrawing.h"
#include "platform/gui/windoworder.h"
#include "render/controllife.h"
#include "render/imagewellprobe.h"
#include "render/pictures/picturedraw.h"
#include "render/renderers/iconresources.h"
#include "render/renderers/worldcopy.h"
#include "render/spotfields.h"
#include "render/spotgeometry.h"
#include "render/themebuttonroutes.h"
#include "shell/globals.h"
#include "store/memoryguard.h"
#include "store/objectrecords.h"

#include <array>
#include <cstring>

namespace {

// Cutting a rectangle that lies within these bounds to this one leaves it unchanged, which is how
// limit() says "no limit".
constexpr Rect kEverywhere{-32767, -32767, 32767, 32767};

// What every drawing of a theme button brackets: the object being drawn, the theme drawing state
// and the clip, all given back on every way out.
class drawing {
 public:
  // The theme state is normalised only once it has been saved, since otherwise the destructor
  // could not put it back. Without a port or a new region no clip is saved, and ready() then
  // reports false.
  drawing(Handle list, SInt16 index) {
    mainglobals.drawspotlist = list;
    mainglobals.drawspotindex = index;
    if (GetThemeDrawingState(&state_) == noErr) NormalizeThemeDrawingState();
    port_ = CurrentPort();
    if (port_ && (clip_ = NewRgn())) GetClip(clip_);
  }
  ~drawing() {
    if (clip_) {
      SetClip(clip_);
      DisposeRgn(clip_);
    }
    // Passing true also disposes the saved state, so it must not be used again. The spot globals
    // below go back to -1 and null, not to earlier values, so a nested drawing would leave the
    // outer one without its spot.
    if (state_) SetThemeDrawingState(state_, true);
    mainglobals.drawspotindex = -1;
    mainglobals.drawspotlist = nullptr;
  }
  // A copy would restore the state and dispose the region twice.
  drawing(const drawing&) = delete;
  drawing& operator=(const drawing&) = delete;
  bool ready() const { return port_ && IsValidPort(port_) && clip_; }
  GrafPtr port() const { return port_; }

 private:
  ThemeDrawingState state_ = nullptr;
  RgnHandle clip_ = nullptr;
  GrafPtr port_ = nullptr;
};

// The part of the port a control may draw into: everything while a picture is recorded or a card
// goes elsewhere, else what the port shows.
Rect limit(GrafPtr port) {
  // In these two cases the current port's bounds say nothing about where the drawing ends up, so
  // they must not cut it.
  if (portrecords(port) || mainglobals.drawingtogworld) return kEverywhere;
  Rect bounds;
  GetPortBounds(port, &bounds);
  return bounds;
}

// The area drawn: the drawn rectangle (popups take in their menu's reach) outset by 1, cut to the limit.
bool area(const spot* s, Handle list, SInt16 index, GrafPtr port, Rect* out) {
  calcspot(list, index, out);
  // A popup at left 10, top 10, right 110, bottom 30 without a focus ring reaches from 8 to 112
  // across and down to 35; with one it grows by 4 on each side instead. The union keeps whatever
  // calcspot gave beyond that.
  if (s->type == 206) {
    Rect reach = s->rect;
    if (s->flags & spotflagfocusring) InsetRect(&reach, -4, -4);
    else reach.left -= 2, reach.right += 2, reach.bottom += 5;
    UnionRect(out, &reach, out);
  }
  InsetRect(out, -1, -1);
  const Rect bound = limit(port);
  // False when nothing is left after the cut; the caller then skips the drawing.
  return SectRect(out, &bound, out);
}

bool focused() { return mainglobals.current.window && IsWindowHilited(mainglobals.current.window); }

void focusring(const spot* s, ControlRef c) {
  if (!(s->flags & spotflagfocusring)) return;
  Rect r;
  GetControlBounds(c, &r);
  // This type's ring follows the spot's rectangle, made 2 taller, instead of the control's bounds.
  // The corner diameter equals the height, so the ends are half circles: top 10 and bottom 30 give
  // a height and diameter of 22.
  if (s->type == 201) {
    r = s->rect;
    r.bottom += 2;
    RgnHandle pill = NewRgn();
    if (!pill) return;
    // While the region is open the framing is collected into it and nothing is drawn; CloseRgn
    // stores the outline in pill.
    OpenRgn();
    const SInt16 diameter = SInt16(r.bottom - r.top);
    FrameRoundRect(&r, diameter, diameter);
    CloseRgn(pill);
    DrawThemeFocusRegion(pill, focused());
    DisposeRgn(pill);
    return;
  }
  DrawThemeFocusRect(&r, focused());
  // For type 216 the second ring lies one pixel outside the first; for other types it is drawn
  // over the first.
  if (s->type == 216) InsetRect(&r, -1, -1);
  DrawThemeFocusRect(&r, focused());
}

// Up, draw within the area (with the well's picture), ring, down.
void throughcontrol(spot* s, Handle list, SInt16 index, bool picture) {
  // Declared first so that it is destroyed last: clip and theme state come back after the control
  // is down, on each return below.
  drawing d(list, index);
  if (!d.ready()) return;
  // The second argument tells whether the spot belongs to the background, judged by comparing the
  // list with the current window's background list.
  ControlRef c = docontrolup(s, list == mainglobals.current.backspots);
  if (!c) return;
  Rect drawn;
  // The control is already up here, so this way out has to take it down too.
  if (!area(s, list, index, d.port(), &drawn)) {
    docontroldown(s);
    return;
  }
  // This clip also bounds the well's picture and the focus ring; the destructor of d puts the old
  // one back.
  ClipRect(&drawn);
  Draw1Control(c);
  // The picture goes over the drawn control and under the ring, so the order of these steps
  // matters.
  if (picture) {
    drawwellbackground(s, drawn, d.port());
    DrawPictureInfo(s);
  }
  focusring(s, c);
  docontroldown(s);
}

void drawsegmented(spot* s, Handle list, SInt16 index) {
  throughcontrol(s, list, index, false);
  // Building a segmented control may change the spot's value, maximum and rectangle, so the spot
  // is stored back into its list entry. The index is checked first, and the list is dereferenced
  // only after the drawing, when its block may have moved.
  if (list && index >= 0 && index < countof<spot>(list)) recordsof<spot>(list)[index] = *s;
}

// The icon's 32 x 32 bits drawn into a recorded picture, dimmed when the button is disabled.
PicHandle iconpicture(const spot* s, const UInt8* bits) {
  const Rect frame{0, 0, 32, 32};
  GWorldPtr world = nullptr;
  if (NewGWorld(&world, 8, &frame, nullptr, nullptr, 0) != noErr || !world) return nullptr;
  CGrafPtr savedport = nullptr;
  GDHandle saveddevice = nullptr;
  GetGWorld(&savedport, &saveddevice);
  // The picture records what is drawn in the current port, so the world has to be current before
  // OpenPicture.
  SetGWorld(world, nullptr);
  PicHandle picture = OpenPicture(&frame);
  if (picture) {
    BitMap icon{};
    icon.baseAddr = reinterpret_cast<Ptr>(const_cast<UInt8*>(bits));
    // 4 bytes a row are 32 one-bit pixels; 32 such rows make the 128 bytes both callers provide.
    icon.rowBytes = 4;
    icon.bounds = frame;
    const RGBColor gray{0x8000, 0x8000, 0x8000}, black{0, 0, 0};
    // CopyBits paints the set bits of a one-bit source in the foreground colour, so gray here is
    // what dims a disabled icon.
    RGBForeColor((s->flags & spotflagdisabled) ? &gray : &black);
    CopyBits(&icon, GetPortBitMapForCopyBits(world), &frame, &frame, srcCopy, nullptr);
    ClosePicture();
  }
  // The old port returns before the world is disposed, so the current port is never a disposed
  // one. The picture stands on its own and passes to the caller.
  SetGWorld(savedport, saveddevice);
  DisposeGWorld(world);
  return picture;
}

}  // namespace

void DrawNewControlSpot(spot* s, Handle list, SInt16 index) { throughcontrol(s, list, index, false); }

void DrawNewCheckboxOrRadioBtn(spot* s, Handle list, SInt16 index) {
  if (s->rect.right - s->rect.left > 14 && s->rect.bottom - s->rect.top > 11) DrawNewControlSpot(s, list, index);
}

void DrawPopupBtn(spot* s, Handle list, SInt16 index) {
  DrawNewControlSpot(s, list, index);
  // Cleared even when no control could be brought up or nothing was drawn; only the pointer is
  // reset here.
  s->control = nullptr;
}

void DrawImageWellBtn(spot* s, Handle list, SInt16 index) { throughcontrol(s, list, index, true); }

short hasAppearanceMgr() { return 0; }

short hasContextualMenus() {
  SInt32 features = 0;
  return Gestalt(fourcc("cmnu"), &features) == noErr && (features & 0x2) ? 1 : 0;
}

PicHandle GetIconAsPICT(const spot* s) {
  if (nomemory(8192)) return nullptr;
  std::array<UInt8, 128> bits{};
  if (!geticon(iconid(*s), bits.data())) return nullptr;
  return iconpicture(s, bits.data());
}

PicHandle GetIconResourceAsPICT(const spot* s) {
  if (nomemory(8192)) return nullptr;
  // Resource ids are signed 16-bit numbers, so only the low half of the icon id counts: 40000
  // becomes -25536.
  Handle icon = GetResource(fourcc("ICON"), SInt16(iconid(*s) & 0xFFFF));
  if (!icon) return nullptr;
  PicHandle picture = nullptr;
  // Only a whole 32 x 32 icon is drawn.
  if (GetHandleSize(icon) >= 128) picture = iconpicture(s, reinterpret_cast<const UInt8*>(*icon));
  // Released on both paths, but only after iconpicture has finished reading the bits.
  ReleaseResource(icon);
  return picture;
}

// Has to run before the object passes draw, as an empty entry draws nothing. Check boxes, popups,
// image wells and segmented views have routines of their own; the remaining styles share
// DrawNewControlSpot.
void installthemebuttons() {
  themebuttonroutes& t = themebuttonhooks;
  t.DrawNewPushBtn = DrawNewControlSpot;
  t.DrawNewCheckboxOrRadioBtn = DrawNewCheckboxOrRadioBtn;
  t.DrawNewBevelBtn = DrawNewControlSpot;
  t.DrawPopupBtn = DrawPopupBtn;
  t.DrawRoundBtn = DrawNewControlSpot;
  t.DrawNewSliderBtn = DrawNewControlSpot;
  t.DrawTabsBtn = DrawNewControlSpot;
  t.DrawImageWellBtn = DrawImageWellBtn;
  t.DrawDisclosureArrowBtn = DrawNewControlSpot;
  t.DrawNewScrollBarBtn = DrawNewControlSpot;
  t.DrawNewProgressBarBtn = DrawNewControlSpot;
  t.DrawNewIndeterminateBarBtn = DrawNewControlSpot;
  t.DrawNewRelevanceBarBtn = DrawNewControlSpot;
  t.DrawLittleArrowsBtn = DrawNewControlSpot;
  t.DrawChasingArrowsBtn = DrawNewControlSpot;
  t.DrawDisclosureTriangleBtn = DrawNewControlSpot;
  t.DrawPrimaryGroupBtn = DrawNewControlSpot;
  t.DrawSecondaryGroupBtn = DrawNewControlSpot;
  t.DrawPopupArrowBtn = DrawNewControlSpot;
  t.DrawPlacardBtn = DrawNewControlSpot;
  t.DrawWindowHeaderBtn = DrawNewControlSpot;
  t.DrawListHeaderBtn = DrawNewControlSpot;
  t.DrawSeparatorBtn = DrawNewControlSpot;
  t.DrawDataBrowserBtn = DrawNewControlSpot;
  t.DrawSegmentedBtn = drawsegmented;
}
