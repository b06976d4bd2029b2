// The ruler control's record: creation, options, the copies of the selection's paragraph format,
// the offscreen buffer and the label style.
#include "fields/rulerdata.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/gui/draw/port.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/helptags.h"
#include "platform/gui/valuetip.h"
#include "textengine/txattributes.h"
#include "textengine/txrecord.h"

namespace {

// Keeps the ruler's state in a heap record whose pointer hangs on the control as a property, from
// InitializeRuler until DisposeRuler. The text record is only referred to; the indents and tabs
// held here are copies of its selection's format, reloaded by UpdateRulerIndents and
// UpdateRulerTabs, which report whether anything changed. The offscreen buffer belongs to the
// ruler's record and is released with it. InitializeOffscreenRuler and UpdateOffscreenRuler can
// call each other when the pixels are gone, and a null control ends that exchange.
constexpr OSType kRulerCreator = fourcc("rucr");
constexpr OSType kRulerDataTag = fourcc("ruda");
constexpr SInt16 kLabelFont = 0;  // the system font at the theme's label size

Fixed readindent(OSType tag, TXHandle rec) {
  Fixed value = 0;
  // A missing record and a failed read both give 0, which a caller can't tell from a real indent
  // of zero.
  if (rec == nullptr || TXGetOneAttribute(-1, tag, &value, sizeof value, rec) != noErr) return 0;
  return value;
}

bool storeindent(Fixed* field, Fixed value) {
  if (*field == value) return false;
  *field = value;
  return true;
}

Rect controlsize(ControlRef control) {
  Rect b{};
  GetControlBounds(control, &b);
  return Rect{0, 0, SInt16(b.bottom - b.top), SInt16(b.right - b.left)};
}

}  // namespace

SInt16 rulerunitpoints(SInt16 units) {
  // Whole points keep the scale on whole pixels: a centimetre is about 28.35 points and counts as
  // 28. The values match the label steps in kScales for inches and centimetres.
  switch (units) {
    case rulercentimetres: return 28;
    case rulerpoints: return 1;
    case rulerpicas: return 12;
    default: return 72;
  }
}

SInt16 rulersnapstep(SInt16 units) {
  // These equal the finest tick steps in kScales, so the two must change together: 9 is an eighth
  // of an inch, 7 a quarter of the 28-point centimetre.
  switch (units) {
    case rulercentimetres: return 7;
    case rulerpoints: return 10;
    case rulerpicas: return 12;
    default: return 9;
  }
}

SInt16 rulerunits(const RulerDataRec* r) {
  // Units arrive unchecked through SetRulerData and SetRulerOptions, so a stored 7 is read as
  // inches here; DrawRulerMatrix relies on this to index its table.
  return r->units >= rulerinches && r->units <= rulerpicas ? r->units : SInt16(rulerinches);
}

void InitializeMiscellaneousRulerData(RulerDataRec* r) {
  r->helptags = r->valueswindow = r->discrete = r->updateflag = 1;
  r->active = r->singleparagraph = 1;
  r->units = IsMetricMeasurement() ? rulercentimetres : rulerinches;
}

void MatchApplicationHelpTags(const RulerDataRec* r) {
  HMSetHelpTagsDisplayed(r->helptags != 0);
  if (r->helptags) HMSetTagDelay(kRulerTagDelay);
}

OSStatus InitializeRuler(ControlRef control) {
  auto* r = new (std::nothrow) RulerDataRec{};
  if (r == nullptr) return memFullErr;
  // The record is passed along directly because GetRulerDataRec can't find it until the property
  // is set at the end.
  if (const OSStatus err = CreateRulerOffscreenBuffer(r, control); err != noErr) {
    delete r;
    return err;
  }
  if (const OSStatus err = CreateRulerATSUStyle(r); err != noErr) {
    DisposeGWorld(r->offscreen);
    delete r;
    return err;
  }
  InitializeMiscellaneousRulerData(r);
  MatchApplicationHelpTags(r);
  // The property holds the pointer, not the record's contents, so its size is that of a pointer.
  // Attaching comes last, so a failure in an earlier step leaves nothing on the control to undo.
  const OSStatus err = SetControlProperty(control, kRulerCreator, kRulerDataTag, sizeof r, &r);
  if (err != noErr) {
    DisposeGWorld(r->offscreen);
    delete r;
  }
  return err;
}

void DisposeRuler(ControlRef control) {
  RulerDataRec* r = GetRulerDataRec(control);
  if (r == nullptr) return;
  // Detached before it is freed, so that GetRulerDataRec can't hand out a dangling pointer.
  RemoveControlProperty(control, kRulerCreator, kRulerDataTag);
  if (r->offscreen) DisposeGWorld(r->offscreen);
  delete r;
}

RulerDataRec* GetRulerDataRec(ControlRef control) {
  RulerDataRec* r = nullptr;
  UInt32 size = 0;
  if (GetControlProperty(control, kRulerCreator, kRulerDataTag, sizeof r, &size, &r) != noErr || size != sizeof r)
    return nullptr;
  return r;
}

void ActivateRuler(ControlRef control, Boolean active) {
  if (RulerDataRec* r = GetRulerDataRec(control)) r->active = active ? 1 : 0;
}

OSStatus SetRulerTextRecord(RulerDataRec* r, TXHandle rec) {
  // The handle is stored even if the tab read then fails; the old tabs stay, the left edge is
  // still refreshed, and the failure is returned. A null record leaves the old tabs and left edge
  // in place.
  r->rec = rec;
  if (rec == nullptr) return noErr;
  std::array<UInt8, kRulerTabBytes> tabs{};
  const OSErr err = TXGetOneAttribute(-1, fourcc("tabs"), tabs.data(), kRulerTabBytes, rec);
  if (err == noErr) r->tabs = tabs;
  LongRect dest{};
  TXGetDestRect(&dest, rec);
  r->textleft = dest.left;
  return err;
}

OSStatus SetRulerOptions(ControlRef control, const rulerfieldoptions* o) {
  RulerDataRec* r = GetRulerDataRec(control);
  if (r == nullptr) return -1;
  if (o == nullptr) return noErr;
  OSStatus result = noErr;
  // A failure here doesn't stop the remaining options from being applied; it is only reported at
  // the end.
  if (o->mask & rulersettext) result = SetRulerTextRecord(r, o->rec);
  if (o->mask & rulersetminwidth) r->mintextwidth = o->mintextwidth;
  if (o->mask & rulersetleftmargin) r->leftmargin = o->leftmargin;
  if (o->mask & rulersetsounds) r->dragsounds = o->dragsounds;
  if (o->mask & rulersethelp) {
    r->helptags = o->helptags;
    MatchApplicationHelpTags(r);
  }
  if (o->mask & rulersetvalues) r->valueswindow = o->valueswindow;
  if (o->mask & rulersetunits) {
    r->units = o->units;
    InitializeOffscreenRuler(r, control);
  }
  if (o->mask & rulersetdiscrete) r->discrete = o->discrete;
  if (o->mask & rulersetupdate) r->updateflag = o->updateflag;
  if (o->mask & rulersettabinset) r->tabinset = o->tabinset;
  return result;
}

Boolean UpdateRulerIndents(RulerDataRec* r) {
  bool changed = storeindent(&r->leftindent, readindent(fourcc("lein"), r->rec));
  // The compound assignment makes each read run even after a change was found; a short-circuiting
  // test would leave the later copies stale.
  changed |= storeindent(&r->rightindent, readindent(fourcc("riin"), r->rec));
  changed |= storeindent(&r->firstindent, readindent(fourcc("fidt"), r->rec));
  return changed;
}

Boolean UpdateRulerTabs(RulerDataRec* r) {
  if (r->rec == nullptr) return false;
  bool changed = false;
  std::array<UInt8, kRulerTabBytes> tabs{};
  if (TXGetOneAttribute(-1, fourcc("tabs"), tabs.data(), kRulerTabBytes, r->rec) == noErr && tabs != r->tabs) {
    r->tabs = tabs;
    changed = true;
  }
  SInt32 start = 0, end = 0;
  TXGetSelection(&start, &end, r->rec);
  // A selection whose ends fall in one paragraph run gives 1. Crossing into or out of that state
  // counts as a change even when the tab list is the same.
  const UInt8 single = TXOffsetToParaRun(start, r->rec) == TXOffsetToParaRun(end, r->rec) ? 1 : 0;
  changed |= single != r->singleparagraph;
  r->singleparagraph = single;
  return changed;
}

Fixed GetRulerIndent(SInt16 kind, const RulerDataRec* r) {
  switch (kind) {
    case rulerhanging:
    // The combined indicator reports the left indent, as the hanging one does. The value comes
    // fresh from the text, not from the record's copy.
    case rulercombined: return readindent(fourcc("lein"), r->rec);
    case rulerright: return readindent(fourcc("riin"), r->rec);
    case rulerfirst: return readindent(fourcc("fidt"), r->rec);
    default: return 0;
  }
}

OSStatus CreateRulerOffscreenBuffer(RulerDataRec* r, ControlRef control) {
  // The record keeps the true size while the buffer is at least one pixel each way: a 0 by 0
  // control has empty bounds but a 1 by 1 buffer.
  r->offscreenbounds = controlsize(control);
  Rect bounds = r->offscreenbounds;
  // A control not yet placed still gets a buffer; it is sized when the control is.
  bounds.right = std::max<SInt16>(bounds.right, 1);
  bounds.bottom = std::max<SInt16>(bounds.bottom, 1);
  const QDErr err = NewGWorld(&r->offscreen, 0, &bounds, nullptr, nullptr, 0);
  if (err != noErr) return err;
  InitializeOffscreenRuler(r, control);
  return noErr;
}

OSStatus UpdateOffscreenRuler(RulerDataRec* r, ControlRef control) {
  r->offscreenbounds = controlsize(control);
  Rect bounds = r->offscreenbounds;
  bounds.right = std::max<SInt16>(bounds.right, 1);
  bounds.bottom = std::max<SInt16>(bounds.bottom, 1);
  // UpdateGWorld answers with flags, not an error code, so only the error bit is tested.
  if (UpdateGWorld(&r->offscreen, 0, &bounds, nullptr, nullptr, 0) & gwFlagErr) return memFullErr;
  // The null control matters: if the new pixels can't be locked either, InitializeOffscreenRuler
  // returns instead of calling back here without end.
  InitializeOffscreenRuler(r, nullptr);
  return noErr;
}

void InitializeOffscreenRuler(RulerDataRec* r, ControlRef control) {
  if (r->offscreen == nullptr) return;
  const PixMapHandle pixels = GetGWorldPixMap(r->offscreen);
  // A failed lock means the pixels were purged; there is nothing to erase until the buffer is
  // rebuilt.
  if (!LockPixels(pixels)) {
    if (control != nullptr) UpdateOffscreenRuler(r, control);
    return;
  }
  CGrafPtr port = nullptr;
  GDHandle device = nullptr;
  GetGWorld(&port, &device);
  SetGWorld(r->offscreen, nullptr);
  Rect all{};
  GetPortBounds(r->offscreen, &all);
  EraseRect(&all);
  SetGWorld(port, device);
  UnlockPixels(pixels);
}

OSStatus CreateRulerATSUStyle(RulerDataRec* r) {
  r->label = rulerlabelstyle{kLabelFont, kRulerLabelSize, 0};
  return noErr;
}
