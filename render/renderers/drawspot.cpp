// Spot lists in other ports.
#include "render/renderers/drawspot.h"

#include "fields/fieldroutes.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/copybits.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/gworld.h"
#include "platform/gui/draw/masks.h"
#include "platform/gui/draw/pattern.h"
#include "platform/gui/draw/picture.h"
#include "platform/gui/draw/port.h"
#include "platform/core/draw/region.h"
#include "platform/gui/theme/brushes.h"
#include "platform/gui/theme/drawingstate.h"
#include "platform/gui/theme/themedrawing.h"
#include "platform/gui/windoworder.h"
#include "render/objectpasses.h"
#include "render/outlines.h"
#include "render/controlroutes.h"
#include "render/renderers/bottlenecks.h"
#include "render/renderers/pens.h"
#include "render/renderers/worldcopy.h"
#include "render/spotfields.h"
#include "render/spotgeometry.h"
#include "render/tempbuffer.h"
#include "render/windowtheme.h"
#include "shell/fieldflags.h"
#include "shell/globals.h"
#include "store/altlists.h"
#include "store/fieldtext.h"
#include "textengine/txrecord.h"
#include "values/objectpredicates.h"

namespace {

// Draws a list's objects in index order into the current port. A port that does not record gets
// plain lowdrawspots passes; for a recording port, drawintoport decides for each object whether it
// is drawn directly, rendered by throughworld in an offscreen world and copied in, or both.
// drawspot must run first, because it fills the shared visible region that the passes use and
// saves the port's procs and the open record's port, which it puts back at the end. The list
// entry, not a local copy, is where a newly made text record is kept.
enum : SInt16 { toolbrowse = 100, styleprimarygroup = 220 };

// Made again at the next draw when memory was short: one shortage does not lose it for the run.
RgnHandle savedvisible() {
  static RgnHandle visible = nullptr;
  if (visible == nullptr) visible = NewRgn();
  return visible;
}

bool hilitedwindow() { return mainglobals.current.window && IsWindowHilited(mainglobals.current.window); }

bool hasalternate(const spot& s) {
  // The size is tested first, so the first record is not read from a handle too short to hold one.
  return s.alts && GetHandleSize(s.alts) >= Size(sizeof(alt)) && recordsof<alt>(s.alts)[0].data != nullptr;
}

// The world the object's furniture is rendered in: the background's table while it is edited.
CTabHandle worldclut() {
  const wind& w = mainglobals.current;
  return w.editingbackground ? reinterpret_cast<CTabHandle>(w.backclut) : currentdrawingclut();
}

// A text field's scroll bar and ruler (and with them its text) drawn into the world.
void fieldcontrols(spot& s, Handle spots, SInt16 index) {
  if (!fieldhooks.ldestview || (!fieldhooks.wefakecontrol && !fieldhooks.wefakerulercontrol)) return;
  LongRect dest, view;
  fieldhooks.ldestview(&s, &dest, &view);
  TXHandle rec = nullptr;
  bool temporary = false, open = false;
  GrafPtr openport = nullptr;
  // The record is looked for in a fixed order: the open field's, the one the spot already keeps, a
  // new one that is then kept, and last a temporary one. Only the open record has its port
  // redirected here, and only the temporary one is disposed of at the end.
  if (havefield(&s) && mainglobals.openfieldrec) {
    rec = mainglobals.openfieldrec;
    open = true;
    SetDontWrapFlag(rec, (s.flags & spotflagnowrap) != 0);
    SetScrollBarFlag(rec, fieldcanscroll(&s));
    openport = (**rec).port;
    (**rec).port = CurrentPort();
  } else if (s.liverecord) {
    rec = static_cast<TXHandle>(s.liverecord);
  } else if (s.flags & spotflagallowsobjects) {
    const SInt16 locked = mainglobals.lockmessages;
    mainglobals.lockmessages = 1;
    rec = createwerec(&s, &dest, &view);
    mainglobals.lockmessages = locked;
    if (rec) {
      if (fieldisreadonly(&s)) TXFeatureFlag(featureReadOnly, 1, rec);
      if (fieldismonostyle(&s)) TXFeatureFlag(featureMonoStyled, 1, rec);
      // s is the caller's copy of the entry, so the new record is stored in both. Without the
      // store into the list, the next draw would find no record and make another.
      s.liverecord = rec;
      recordsof<spot>(spots)[index].liverecord = rec;
    }
  } else if (fieldhooks.westupidtext) {
    rec = fieldhooks.westupidtext(&dest, &view, s.data, &s.userprops, (s.flags & spotflagnowrap) != 0,
                                  fieldcanscroll(&s), fieldisreadonly(&s), fieldismonostyle(&s));
    temporary = rec != nullptr;
  }
  if (!rec) return;
  if (!open) {
    SetScrollBarFlag(rec, fieldcanscroll(&s));
    SetFieldMargins(&s, rec);
    // The recalculation works on the list entry; when it reports a result, the entry's scroll
    // value is copied into s so that the controls drawn below use it.
    if (s.type == 301 && fieldhooks.recalcfldscroll && fieldhooks.recalcfldscroll(spots, index, rec, 0, 1))
      setfieldscroll(&s, getfieldscroll(&recordsof<spot>(spots)[index]));
  }
  if (fieldhooks.wefakecontrol) fieldhooks.wefakecontrol(&s, rec);
  if (fieldhooks.wefakerulercontrol) fieldhooks.wefakerulercontrol(&s, rec);
  if (open) (**rec).port = openport;
  if (temporary) TXDispose(rec);
}

// The object's furniture in a world over R, copied into the port through the mask of what it drew.
void throughworld(spot& s, Handle spots, SInt16 index, const Rect& drawn, GrafPtr port, bool theme) {
  GWorldPtr world = nullptr;
  // The world's bounds are the object's rectangle in the port's own coordinates, so an object at
  // 100, 50 is drawn at 100, 50 in both and nothing needs shifting. A depth of 0 falls back to 32.
  // If no world can be had, only what was already drawn into the port remains.
  if (NewGWorld(&world, mainglobals.maindepth ? mainglobals.maindepth : 32, &drawn, worldclut(), nullptr, 0) != noErr ||
      !world)
    return;
  if (!LockPixels(GetGWorldPixMap(world))) {
    DisposeGWorld(world);
    return;
  }
  SetGWorld(world, nullptr);
  ClipRect(&drawn);
  if (mainglobals.portdrawing) SetPortGrafProcs(world, sanitycheckedprocs());
  NormalizeThemeDrawingState();
  RGBColor brush{0xFFFF, 0xFFFF, 0xFFFF};
  GetThemeBrushAsColor(getheme(&mainglobals.current), 32, true, &brush);
  RGBBackColor(&brush);
  EraseRect(&drawn);
  const SInt16 tool = mainglobals.current.tool;
  // The tool is switched for the passes below and put back after them. The early returns all lie
  // above this line, so none can leave it switched.
  mainglobals.current.tool = toolbrowse;
  if (s.spotclass == classfield && (s.type == 300 || s.type == 301)) fieldcontrols(s, spots, index);
  else if (theme || (s.spotclass == classgraphic && themefill(s) && !hasalternate(s)))
    lowdrawspots(3, spots, index, savedvisible(), 0);
  if (s.spotclass == classfield && (s.flags & spotflagshowframe))
    DrawThemeEditTextFrame(&s.rect, hilitedwindow() ? kThemeStateActive : kThemeStateInactive);
  RgnHandle outline = nullptr;
  if ((s.flags & spotflagfocusring) && !theme && getrgnfromspot(&s, &outline) == 0 && outline) {
    // A graphic's region is grown by its pen size before the ring is drawn around it: with a pen
    // of 2 by 2 it gains 2 on each side.
    if (s.spotclass == classgraphic) InsetRgn(outline, SInt16(-s.penwidth), SInt16(-s.penheight));
    DrawThemeFocusRegion(outline, true);
  }
  mainglobals.current.tool = tool;
  SetPortGrafProcs(world, nullptr);
  SetGWorld(port, nullptr);
  NormalizeThemeDrawingState();
  Pattern white;
  BackPat(GetQDGlobalsWhite(&white));

  RgnHandle mask = nullptr;
  BitMap bits{};
  if (NewBitMap(&bits, &drawn) == noErr && bits.baseAddr) {
    const BitMap* pixels = GetPortBitMapForCopyBits(world);
    const RGBColor black{0, 0, 0};
    // CalcCMask leaves out what can be reached from the rectangle's edges without crossing an edge
    // pixel, so areas enclosed by drawing belong to the mask as well.
    CalcCMask(pixels, &bits, &drawn, &drawn, &black, bwmatchproc, 0);
    mask = NewRgn();
    if (BitMapToRegion(mask, &bits) != noErr || EmptyRgn(mask)) {
      DisposeRgn(mask);
      mask = nullptr;
    }
    DisposePtr(bits.baseAddr);
  }
  const bool classic = s.spotclass == classbutton && !theme;
  // For graphics and classic buttons with a ring, the outline shrunk by 1 is cut out of the mask.
  // The ring is copied, while the inside stays as lowdrawspots drew it into the port.
  if (mask && outline && (s.spotclass == classgraphic || classic)) {
    InsetRgn(outline, 1, 1);
    DiffRgn(mask, outline, mask);
  }
  // Graphics and most theme buttons replace the pixels under the mask. Fields, classic buttons and
  // type 220 are copied transparently, which leaves the port untouched where the world has the
  // port's back colour.
  const bool copymode = s.spotclass == classgraphic || (theme && s.type != styleprimarygroup);
  CopyBits(GetPortBitMapForCopyBits(world), GetPortBitMapForCopyBits(port), &drawn, &drawn,
           copymode ? SInt16(srcCopy) : SInt16(transparent), mask);
  if (mask) DisposeRgn(mask);
  if (outline) DisposeRgn(outline);
  UnlockPixels(GetGWorldPixMap(world));
  DisposeGWorld(world);
}

// A list field open as text is drawn from its packed text: the text being edited goes back there.
void repackopenlist(Handle spots, TXHandle live) {
  const SInt16 index = mainglobals.openfield;
  // Text is packed only when this list is the one being edited and the index still lies within it,
  // since the open field may belong to another list.
  if (!live || spots != mainglobals.openfieldspots || index < 0 || index >= countof<spot>(spots)) return;
  spot& s = recordsof<spot>(spots)[index];
  if (s.spotclass == classfield && (s.type == 302 || s.type == 303) && s.data)
    wepacktext(s.data, &s.userprops, live, 1);
}

void drawintoport(Handle spots, SInt16 index, GrafPtr port) {
  spot s = recordsof<spot>(spots)[index];
  if (!(s.flags & spotflagvisible) && !showinginvisibles()) return;
  Rect drawn;
  lowcalc(&s, &drawn);
  // Objects outside the visible region are skipped, but not while portdrawing is set: then each
  // one is drawn wherever it lies.
  if (!mainglobals.portdrawing && !RectInRgn(&drawn, savedvisible())) return;
  // Set again for each object, because the previous object's pass ended by clearing the procs.
  if (mainglobals.portdrawing) SetPortGrafProcs(port, sanitycheckedprocs());
  const bool ring = (s.flags & spotflagfocusring) != 0;
  const bool theme = s.spotclass == classbutton && isversion4spot(&s);
  bool world = false;
  if (s.spotclass == classfield) {
    lowdrawspots(3, spots, index, savedvisible(), 0);
    world = true;
  } else if (s.spotclass == classgraphic) {
    lowdrawspots(3, spots, index, savedvisible(), 0);
    world = ring || (!hasalternate(s) && themefill(s));
  } else if (theme) {
    // A theme button is not drawn into the port directly; its whole look comes from the world. The
    // other kinds are drawn directly first, and the world adds to them.
    world = true;
  } else {
    lowdrawspots(3, spots, index, savedvisible(), 0);
    world = ring;
  }
  // Drawing may have made the field a record; the world works on the object as it is now.
  s = recordsof<spot>(spots)[index];
  if (world) throughworld(s, spots, index, drawn, port, theme);
  if (mainglobals.portdrawing) SetPortGrafProcs(port, nullptr);
}

}  // namespace

void drawspot(Handle spots) {
  GrafPtr port = CurrentPort();
  if (!spots || !port) return;
  TXHandle live = mainglobals.openfield >= 0 ? mainglobals.openfieldrec : nullptr;
  // Drawing may point the open record at another port, so its own is remembered here and given
  // back after the last object.
  GrafPtr liveport = live ? (**live).port : nullptr;
  GetPortVisibleRegion(port, savedvisible());
  const CQDProcs* procs = port->grafProcs;
  if (mainglobals.portdrawing) SetPortGrafProcs(port, sanitycheckedprocs());
  repackopenlist(spots, live);
  const SInt16 count = SInt16(GetHandleSize(spots) / Size(sizeof(spot)));
  if (!portrecords(port)) {
    for (SInt16 i = 0; i < count; ++i) lowdrawspots(3, spots, i, savedvisible(), 0);
  } else {
    for (SInt16 i = 0; i < count; ++i) drawintoport(spots, i, port);
  }
  SetPort(port);
  SetPortVisibleRegion(port, savedvisible());
  if (mainglobals.portdrawing) SetPortGrafProcs(port, procs);
  if (live) (**live).port = liveport;
}
