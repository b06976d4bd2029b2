// The ruler control: its definition procedure, data access by four-character tag, tracking a
// press on an indent indicator (the drag writes the new indent to the text record's selection),
// snapping, help tags, and the link that makes a live ruler for one press in the open field.
#pragma once

#include "fields/rulerdata.h"

// Data access results.
enum : OSStatus { errRulerDataNotSupported = -30581, errRulerDataSizeMismatch = -30591 };

SInt32 RulerControlDefProc(SInt16 variation, ControlRef control, SInt16 message, std::intptr_t parameter);

// The kind whose indent a press at the port point changed, else 0.
SInt16 TrackRuler(ControlRef control, Point start);
SInt16 DragIndicator(Point start, ControlRef control);
SInt16 DragHangingIndicator(Point start, RulerDataRec* r, ControlRef control);
SInt16 DragRightIndicator(Point start, RulerDataRec* r, ControlRef control);
SInt16 DragFirstIndicator(Point start, RulerDataRec* r, ControlRef control);
SInt16 DragCombinationIndicator(Point start, RulerDataRec* r, ControlRef control);
// Rounds a fixed value to the unit's step, exact halves down; negative values toward zero.
void MakeIndicatorDragDiscrete(SInt16 units, Fixed* value);

OSStatus SetRulerData(ResType tag, const void* data, Size size, ControlRef control);
OSStatus GetRulerData(ResType tag, void* data, Size* size, ControlRef control);

// Help content of an indicator: its port rectangle and the texts of string list 200 (kind, and
// kind + 5 for the longer one). -850 without a record; false in *provided over no indicator.
struct rulerhelpcontent {
  Rect hot;
  Str255 brief;
  Str255 extended;
};
OSStatus RulerIndicatorHelpContentProc(ControlRef control, Point global, Boolean* provided, rulerhelpcontent* content);

struct spot;
// The creation options of a field's ruler over its text record: the field's units (its ruler-units
// byte less 1, inches for 0), a minimum text width of 72.
rulerfieldoptions rulercreationfor(const spot* s, TXHandle rec);
// The open field's live ruler, for one press: made (when the field shows a ruler), tracked, gone.
void rulerup(Handle spots);
void rulerdown();
// 1 when the press changed an indent.
short runrulercontrol(Handle spots, Point pt);
// The help content of the open field's indicator under the global point, asked of a ruler made
// for the moment; false over no indicator, without a ruler, or while a live ruler exists.
bool rulerhelpat(Handle spots, Point global, rulerhelpcontent* content);
// At idle: shows the indicator's help tag once the pointer has rested over it for the tag delay,
// and hides it when the pointer leaves the indicator.
void rulerhelpidle(Handle spots);

// The ruler's bounds for the window and text record; null without a record.
Rect* CheckRulerBounds(ControlRef control, Rect* out);
// Reloads indents and tabs; moves or redraws the ruler when they or its bounds changed.
void RulerUpdater(ControlRef control);
// Redraws when the text's left edge moved.
void RulerPositionChecker(ControlRef control);
