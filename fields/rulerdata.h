// The ruler control's record: its options and data tags, creation and disposal, the indents and
// tab list it copies from the field's text record, its offscreen buffer and label style, and the
// geometry of its track, indicators and drag bounds.
//
// Indents are 16.16 fixed-point points (one point a pixel); geometry takes their integer parts
// (the high 16 bits). Ruler-local coordinates start at the control's top-left; port coordinates
// are those of the control's bounds and of the text record's rectangles.
#pragma once

#include <array>

#include "platform/core/mactypes.h"
#include "platform/gui/customcontrols.h"
#include "platform/gui/draw/gworld.h"
#include "textengine/txtypes.h"

// Units of the scale.
enum : SInt16 { rulerinches = 0, rulercentimetres = 1, rulerpoints = 2, rulerpicas = 3 };
// Indicator kinds, also the control's part codes; 5 bounds tab drags.
enum : SInt16 { rulernone = 0, rulerhanging = 1, rulerright = 2, rulerfirst = 3, rulercombined = 4, rulertab = 5 };

constexpr SInt16 kRulerHeight = 31;
constexpr SInt16 kRulerLabelSize = 10;
constexpr UInt32 kRulerTabBytes = 164;

// The text style of the scale's labels and the values window.
struct rulerlabelstyle {
  SInt16 font;
  SInt16 size;
  Style face;
};

struct RulerDataRec {
  TXHandle rec;
  Fixed leftmargin;
  SInt16 mintextwidth;
  SInt16 units;
  SInt16 tabinset;
  UInt8 dragsounds;  // kept and answered; the desktop has no theme sounds to play
  UInt8 helptags;
  UInt8 valueswindow;
  UInt8 discrete;
  UInt8 updateflag;
  GWorldPtr offscreen;
  void* port;
  Rect offscreenbounds;
  UInt8 active;
  UInt8 dragcombined;
  UInt8 singleparagraph;
  SInt32 textleft;
  SInt16 dragging;
  Fixed leftindent;
  Fixed rightindent;
  Fixed firstindent;
  std::array<UInt8, kRulerTabBytes> tabs;
  rulerlabelstyle label;
};

// The options record (data tag "RUod"), passed whole; the mask says which fields count.
struct rulerfieldoptions {
  UInt32 mask;
  TXHandle rec;
  Fixed leftmargin;
  SInt16 mintextwidth;
  SInt16 units;
  SInt16 tabinset;
  UInt8 dragsounds;
  UInt8 helptags;
  UInt8 valueswindow;
  UInt8 discrete;
  UInt8 updateflag;
  UInt8 pad;
};
enum : UInt32 {
  rulersettext = 0x1,
  rulersetminwidth = 0x2,
  rulersetleftmargin = 0x4,
  rulersetsounds = 0x8,
  rulersethelp = 0x10,
  rulersetvalues = 0x20,
  rulersetunits = 0x40,
  rulersetdiscrete = 0x80,
  rulersetupdate = 0x100,
  rulersettabinset = 0x200,
};

// Points per unit and the snap step in points, by units (an out-of-range value counts as inches).
SInt16 rulerunitpoints(SInt16 units);
SInt16 rulersnapstep(SInt16 units);
// The units stored in a record made sound: 0-3, else inches.
SInt16 rulerunits(const RulerDataRec* r);

// Creates and attaches the record: 0, -108 without memory, or the buffer's or style's failure
// (nothing attached then).
OSStatus InitializeRuler(ControlRef control);
void DisposeRuler(ControlRef control);
RulerDataRec* GetRulerDataRec(ControlRef control);
void ActivateRuler(ControlRef control, Boolean active);
// -1 without a record; else 0, or the tab read's failure when the text record was given.
OSStatus SetRulerOptions(ControlRef control, const rulerfieldoptions* options);
// The record's creation defaults (units from the system's measurement setting).
void InitializeMiscellaneousRulerData(RulerDataRec* r);
// Application help tags switched on or off to match the record, with the ruler's delay when on.
constexpr UInt32 kRulerTagDelay = 800;
void MatchApplicationHelpTags(const RulerDataRec* r);
// A new text record: its selection's tab list (kept on a failed read) and its text's left edge.
OSStatus SetRulerTextRecord(RulerDataRec* r, TXHandle rec);

// Reload from the text record's selection; 1 when something changed.
Boolean UpdateRulerIndents(RulerDataRec* r);
Boolean UpdateRulerTabs(RulerDataRec* r);
// The indent of an indicator kind read from the selection; 0 for another kind or a failed read.
Fixed GetRulerIndent(SInt16 kind, const RulerDataRec* r);

OSStatus CreateRulerOffscreenBuffer(RulerDataRec* r, ControlRef control);
OSStatus UpdateOffscreenRuler(RulerDataRec* r, ControlRef control);
// Erases an intact buffer, rebuilds a purged one.
void InitializeOffscreenRuler(RulerDataRec* r, ControlRef control);
OSStatus CreateRulerATSUStyle(RulerDataRec* r);

// Geometry. The track runs from rows 6 to 24; with toport it is in port coordinates.
Rect* GetIndicatorTrackRect(Boolean toport, Rect* out, const RulerDataRec* r, ControlRef control);
// An indicator's 11-pixel rectangle (ruler-local, or port with toport); null without a record;
// another kind leaves the rectangle as it was.
Rect* GetRulerElementRect(Boolean toport, SInt16 kind, Rect* out, ControlRef control);
// The port rectangle within which a drag of the kind may move; null without a record.
Rect* GetIndicatorDragCostraintRect(SInt16 kind, ControlRef control, Rect* out);
Rect* GetRulerMatrixRect(Rect* out, const RulerDataRec* r, ControlRef control);
Rect* GetTabTrackRect(Boolean toport, ControlRef control, Rect* out);
// The kind under a port point: kinds 1, 2, 3, 4 tried in that order; 0 for none.
SInt16 GetIndicatorTypePointedTo(Point pt, ControlRef control);
SInt16 GetPartPointedTo(Point pt, ControlRef control);
// Port left and top minus the control's.
SInt16 GetRulerToPortHOffset(ControlRef control);
SInt16 GetRulerToPortVOffset(ControlRef control);
SInt32 GetRulerTextWidth(const RulerDataRec* r);
