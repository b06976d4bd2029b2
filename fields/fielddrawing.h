// Field drawing over the text engine: temporary text records for fields drawn while not open, the
// scroll bar and ruler drawn as controls that exist only while they are drawn, and the picture
// comments that open a text block in recorded pictures.
#pragma once

#include "fields/rulerdata.h"
#include "platform/core/mactypes.h"
#include "platform/gui/controls.h"
#include "platform/gui/windows.h"
#include "textengine/txtypes.h"

struct spot;

// A temporary record filled from packed field text; the caller disposes it; null when none.
TXHandle westupidtext(const LongRect* dest, const LongRect* view, Handle packedtext, Handle* uprops, short nowrap,
                      short canscroll, short readonly, short monostyle);
TXHandle weoldstupidtext(const LongRect* dest, const LongRect* view, Handle packedtext, Handle* uprops, short nowrap,
                         short canscroll);
// A record for a field spot from its stored text, kept on the spot unless it is a list field.
TXHandle westupidertext(const LongRect* dest, const LongRect* view, spot* s, SInt16 unused1, SInt16 unused2,
                        short readonly, short monostyle);
TXHandle weoldstupidertext(const LongRect* dest, const LongRect* view, spot* s);
// Draws a scrolling field's bar (styles 301 and 303) from its record; text that fits is pinned to
// the top margin and the field's scroll becomes 0.
void wefakecontrol(spot* s, TXHandle rec);
// Makes a field's ruler control, its options sent as control data "RUod"; the creation's status.
OSStatus CreateRulerControl(WindowRef window, const Rect* bounds, const rulerfieldoptions* data, ControlRef* out);
// Draws a field's ruler as a temporary ruler control showing the selection's indents.
void wefakerulercontrol(spot* s, TXHandle rec);
// The picture comments 130 and 150 that open a text block, while a picture is recorded or the
// card is drawn into another port (the erase hook that erases nothing is render/renderers/recordtext's).
void weopentextcom(TXHandle rec);
