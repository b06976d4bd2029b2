// The clipboard of text records: copying the selection in the engine's flavors, cutting, pasting
// by the best flavors on the clipboard, and pasting plain text without its indentation.
//
// A copy puts, in this order, TEXT, styl, FISH, WEpf, WEru, WEcf, WEst and SOUP (a mono-styled
// record TEXT only; a selection of exactly one object that object's own flavor). A paste takes
// the character formats from WEcf with WEst, else from styl with FISH; paragraph formats from
// WEpf with WEru; objects from SOUP; failing TEXT, utxt; failing both, a registered object type.
// utxt comes before TEXT when it holds characters that only an enabled script other than Roman
// holds: they went into another program's TEXT as question marks.
#pragma once

#include <span>

#include "textengine/txtypes.h"

enum : OSErr { kTXErrEmptySelection = -10013 };

OSErr TXCopy(TXHandle rec);
OSErr TXCut(TXHandle rec);
OSErr TXPaste(TXHandle rec);
Boolean TXCanPaste(TXHandle rec);
// The next TXPaste (only that one) takes utxt before TEXT.
void TXSetPreferUTXTFlag(SInt16 flag);
// noTypeErr (-102) when the clipboard has no TEXT.
OSErr TXPasteTextMinusIndenting(TXHandle rec);
// The clipboard's text for a paste without styles, in a new handle, with the encoding TXPut takes
// it in: utxt (kTXEncodingUnicode) when a paste would take it before TEXT, else TEXT
// (kTXEncodingMultiRun). noTypeErr when there is no TEXT.
OSErr TXGetScrapPlainText(Handle* text, UInt32* encoding);

Boolean _TXHasScrapFlavor(FlavorType flavorType);
// The flavors the record offers, in order: TEXT alone for a mono-styled record, else the standard
// list (RTF , TEXT, styl, FISH, WEpf, WEru, WEcf, WEst, SOUP).
std::span<const FlavorType> _TXFlavorList(TXHandle rec);
// The walk over the formatting flavors of a paste or drop: from entry 0, each entry names the next
// by whether its flavor is there; a flavor of 0 ends it.
struct TXPasteStep {
  FlavorType flavor;
  SInt16 ifPresent;
  SInt16 ifAbsent;
};
std::span<const TXPasteStep> _TXPasteLookup();
// A new handle holding the flavor; on any failure *data is null and the failure returned
// (noTypeErr for a flavor that is not there).
OSErr _TXGetScrapHandle(FlavorType flavorType, UInt16 allocationOptions, Handle* data);
// Puts the handle's bytes on the clipboard under the flavor, with no flavor flags. Nothing is
// reported: a clipboard that refuses leaves the scrap as it was.
void _TXPutScrapHandle(FlavorType flavorType, Handle data);
// 1 when an odd number of double quotes stands in the first min(offset, size) bytes of the text.
SInt16 inquote(Handle text, SInt32 offset);
