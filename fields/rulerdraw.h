// Drawing the ruler control: the strip composed off screen (scale, margin and default tab marks,
// indicators) and copied in one step, the dotted guide line drawn straight into the window over
// the text, and the values window that names a dragged indent in the ruler's units.
#pragma once

#include "fields/rulerdata.h"
#include "platform/gui/valuetip.h"

// The whole strip; nothing for an invisible control or one without a record.
void DrawRuler(ControlRef control);
// The scale of the record's units, an out-of-range units value drawing the inch scale.
void DrawRulerMatrix(RulerDataRec* r, ControlRef control);
void DrawInchesRulerMatrix(RulerDataRec* r, ControlRef control);
void DrawCentimetersRulerMatrix(RulerDataRec* r, ControlRef control);
void DrawPointsRulerMatrix(RulerDataRec* r, ControlRef control);
void DrawPicasRulerMatrix(RulerDataRec* r, ControlRef control);
void DrawMarginMarkers(RulerDataRec* r, ControlRef control);
// Only when the text record lays tabs out; a tab size below 1 counts as 36.
void DrawDefaultTabMarkers(ControlRef control);
void DrawIndicators(RulerDataRec* r, ControlRef control);
void DrawThemeRulerIndicator(const Rect* r, SInt16 kind, Boolean active);

// Removes the guide line at *guide (when not empty) and draws it at the value, measured from the
// text's left edge or, fromright, its right edge; *guide becomes the new line.
void DrawIndicatorGuidingLine(Fixed value, Boolean fromright, Rect* guide, RulerDataRec* r, ControlRef control);
// The rectangle framed in grey in exclusive-or mode: drawn twice it leaves the window as it was.
void DrawDottedLine(const Rect* r);

// The value in the units: "#0.000 in", "#0.000 cm", "###0 pt", "##0.00 pi" with the separator in
// place of the full stop, a negative section with a minus and a zero section for 0. 0 for a
// good text.
OSStatus rulervaluetext(Fixed value, SInt16 units, UInt8 separator, Str255 text);
OSStatus GetPascalStringFromFixedValue(Fixed value, const RulerDataRec* r, Str255 text);
// The number at the start of the text (with the locale's separator) in the record's units, as
// points; 0 when there is none.
void GetFixedValueFromPascalString(Fixed* value, const RulerDataRec* r, ConstStr255Param text);

// The values window over the control's window: null when none can be had (headless); shown
// beside the point only when the record asks for it.
OSStatus CreateValuesWindow(ControlRef control, ValueTipRef* window);
void ShowValuesWindow(Point pt, ControlRef control, ValueTipRef window);
void DrawValuesWindowContent(ValueTipRef window, const RulerDataRec* r);
void HideValuesWindow(ValueTipRef window);
