// Field text between the store and text-engine records: the two generations of packers and loaders,
// the making of a field's text record, and the user info the store keeps on text records.
//
// Older form (list fields, text graphics): the packed text's style elements cover the whole text;
// with more than one, the user property "__fontTable" holds the text's font table, else the tail
// carries the style and "__textFont" the name of a font that is neither the system nor the
// application font. Newer form (text fields, styles 300 and 301): the elements describe only the
// first character and the full formatting is kept as text-engine streams in the field's
// attachments: 104 WEcf, 105 WEst, 102 WEpf, 103 WEru (and 100 FISH, 101 SOUP, accepted when
// loading). A loader falls back to the elements and the tail when the streams are incomplete.
//
// User info on a text record: DIRT the text changed since it was loaded or packed; RECT the field
// margin {i16 top offset of the destination from the spot's top, i16 left offset}. The record
// property JOVR/ftyp holds 2 for a field that allows embedded objects, else 1.
#pragma once

#include "platform/core/mactypes.h"
#include "textengine/txtypes.h"

struct spot;

enum : SInt32 { altfonttable = 100, altsoup = 101, altparaformats = 102, altrulers = 103, altcharformats = 104, altstyles = 105 };
enum : UInt32 { spotflagnowrap = 0x800, spotflagtabs = 0x400000 };

// Older form of a text record into `out`; clears DIRT; with `maintainfonts` keeps "__fontTable" and
// "__textFont" in *props. Nothing for a null output or record.
OSErr wepacktext(Handle out, Handle* props, TXHandle rec, short maintainfonts);
// Loads an older-form text (props may be null).
OSErr weunpacktext(Handle packed, Handle* props, TXHandle rec);
// Newer form into the spot's data handle and, except for list fields, its streams; clears DIRT.
OSErr wenewpacktext(spot* s, TXHandle rec);
// How a loaded record comes out: laid out to be shown or measured, or only to be edited and packed.
enum class loadedlayout { laidout, unlaid };
// Loads a field's newer-form text and streams.
OSErr wenewunpacktext(spot* s, TXHandle rec, loadedlayout laying = loadedlayout::laidout);
// A configured text record for a field spot with its text loaded; null when none can be made.
TXHandle createwerec(spot* s, const LongRect* dest, const LongRect* view,
                     loadedlayout laying = loadedlayout::laidout);
void TXInstallObjectHandlers(TXHandle rec);

SInt32 SetTXRecDirtyFlag(TXHandle rec, SInt32 value);
SInt32 GetTXRecDirtyFlag(TXHandle rec);
void SetTXRecSpotMargin(TXHandle rec, UInt32 margin);
Boolean GetTXRecSpotMargin(TXHandle rec, UInt32* margin);
