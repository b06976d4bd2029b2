// Text properties over text-engine records: one property of a record's selection as words, a
// value applied to the selection, the same over a field's or text graphic's stored text through a
// temporary record, and a text field's text turned into the older packed form.
//
// Colour numbers are 1-based indexes into the colour table given: reading takes the first entry
// equal to the colour, else the first whose components agree in their top 10 bits; setting takes
// entry (n - 1) modulo the table's size. Without colour drawing, colours read "Unknown".
#pragma once

#include "platform/core/draw/qdtypes.h"
#include "platform/core/mactypes.h"
#include "textengine/txtypes.h"

struct fred;
struct spot;

// The tokens of the text properties.
enum : SInt16 {
  tokenstrike = 4267,      // strikeThrough
  tokenalign = 4270,       // textAlign
  tokenbackcolour = 4272,  // textBGColor
  tokencolour = 4273,      // textColor
  tokenfont = 4276,        // textFont
  tokenheight = 4277,      // textHeight
  tokenink = 4278,         // textInk
  tokensize = 4279,        // textSize
  tokenstyle = 4280,       // textStyle
  tokenunderscore = 4297,  // underscore
  tokenshift = 4306,       // verticalShift
};

// Colour n of the colour table, read as 256 entries (0 is 256, 257 is 1): false when the table
// has no such colour.
bool tablecolour(SInt32 number, CTabHandle clut, RGBColor* c);
// The property's words over the record's selection ("mixed" when the selection does not share
// one value); an unknown token leaves the text empty.
void werectostring(SInt16 token, TXHandle rec, StringPtr text, CTabHandle clut);
// Applies the value to the record's selection: 0 or the script error, nothing changed on an error.
short westyletorec(SInt16 token, TXHandle rec, fred* value, CTabHandle clut);

// The same over [start, end) of the spot's stored text (end past the text means its end): the
// reader leaves "" when no record can be made, the writer packs the changed text back (37 when
// no record can be made).
void fieldtext(spot* s, SInt16 token, StringPtr text, CTabHandle clut, SInt32 start, SInt32 end);
short fieldtext(spot* s, SInt16 token, fred* value, CTabHandle clut, SInt32 start, SInt32 end);

// A text field's stored text in the older packed form, its allowObjects flag cleared; with
// singlestyle all of it takes the first character's font, face and size, in black. Other
// objects are left alone. 0, or 37 when no record could be made (the text is then unchanged).
short convertotextonescraps(spot* s, bool singlestyle);

// The style bits of the words of a text ("bold, italic"): plain and selReset add nothing, commas
// are skipped, the first line ends the words; 83 for any other word (bits then 0).
short gettextstyles(ConstStr255Param text, short* bits);
