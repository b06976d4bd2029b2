// What the object passes call of the object renderers (shapes, paint graphics, classic buttons,
// fields, spot lists in other ports), their pens and colours and the theme's focus drawing:
// declared with the signatures their modules give them and defined there (tests bring doubles).
#pragma once

#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/region.h"

struct spot;

// Graphics and classic buttons: the spot, the draw mode and the current port's depth.
void LowDrawOvalGrc(spot* s, SInt16 mode, SInt16 depth);
void LowDrawPolygonGrc(spot* s, SInt16 mode, SInt16 depth);
void LowDrawPaintGrc(spot* s, SInt16 mode, SInt16 depth);
void LowDrawTextGrc(spot* s, SInt16 mode, SInt16 depth);
void LowDrawArcGrc(spot* s, SInt16 mode, SInt16 depth);
void LowDrawRectBtn(spot* s, SInt16 mode, SInt16 depth);
void LowDrawPolygonBtn(spot* s, SInt16 mode, SInt16 depth);
// Fields: the spot, the draw mode and where it lies.
void LowDrawField(spot* s, SInt16 mode, Handle list, SInt16 index);
// The paint graphic being edited, from its open bits.
void drawbmap();
// Every object of a list into the current port (group members, other ports).
void drawspot(Handle list);

// Pens and colours: the pen mode of an ink; the shadow look of a shade code; fore and back
// colours from entries of the current colour table, dimmed in an inactive window.
void penmode(SInt16 ink);
void shadowpat(SInt16 shade);
void setpenforeback(UInt8 fore, UInt8 back);
void setfillforeback(UInt8 fore, UInt8 back);
void setextforeback(UInt8 fore, UInt8 back);
// The rectangle procedure that drops malformed rectangles (routine-table slot 290).
void PdrawRTsanitycheckedrectproc(GrafVerb verb, const Rect* r);

// The theme's focus ring around a region or a rectangle, and its edit-text frame.
void DrawThemeFocusRegion(RgnHandle region, Boolean active);
void DrawThemeFocusRect(const Rect* r, Boolean active);
void myDrawThemeEditTextFrame(const Rect* r, SInt16 active, spot* s);
