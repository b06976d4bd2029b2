// Embedded objects of field text: the handler sets of pictures, TIFF images, links and iotas, the
// creation, streaming and disposal handlers, and the lookups over a text's object list.
//
// Every picture or link that enters a field's text becomes an 'Iota' object whose data is an
// iota record (store/objectrecords.h) with an id one more than the largest in its text (never
// below 100). Link iotas keep their target as attachment 300, their link kind ('TLnk', 'ILnk',
// 'ALnk') as 301 and an image link's image type as 302 (absent: 'PICT').
#pragma once

#include "platform/core/mactypes.h"
#include "textengine/txtypes.h"

#include <optional>
#include <string>
#include <vector>

struct iota;

// Installers: each returns the first failure of the text engine's installation, 0 when all succeed.
OSErr InstallPictureObject(TXHandle rec);
OSErr InstallTIFFObject(TXHandle rec);
OSErr InstallHyperlinkObjects(TXHandle rec);
OSErr InstallIotaObject(TXHandle rec);

// 'new ' handlers. Bad data gives -9478 (the engine then drops the object).
OSErr HandleNewIota(Point* size, TXObjectHandle object);
OSErr HandleNewPicture(Point* size, TXObjectHandle object);
OSErr HandleNewTIFF(Point* size, TXObjectHandle object);
OSErr HandleNewLegacyIota(Point* size, TXObjectHandle object);

// Keeps a creation failure in `embedresult` unless an earlier one is kept there; gives it back.
OSErr noteembedresult(OSErr err);

// 'strm' handlers: bit 1 of the destination kind is the engine's internal stream (packed record),
// any other destination gets a picture or nothing.
OSErr HandleStreamIota(SInt16 destination, FlavorType* flavor, Handle* data, TXObjectHandle object);
OSErr HandleStreamLegacyIota(SInt16 destination, FlavorType* flavor, Handle* data, TXObjectHandle object);

// 'free' handlers.
OSErr HandleDisposeIota(TXObjectHandle object);
OSErr HandleDisposeLegacyIota(TXObjectHandle object);
OSErr HandleDisposePicture(TXObjectHandle object);
OSErr HandleDisposeTIFF(TXObjectHandle object);

// 'draw' handlers: a picture, an iota of any kind, an older iota (dimmed in a disabled field).
OSErr HandleDrawPicture(const Rect* destination, TXObjectHandle object);
OSErr HandleDrawIota(const Rect* destination, TXObjectHandle object);
OSErr HandleDrawLegacyIota(const Rect* destination, TXObjectHandle object);
// The port's colour (blue, red when pressed; their grey in a disabled field), font, size and
// face with underline of a link in the style run.
void LinkStyle(const TXRunInfo& run, bool pressed);
// A link's text at the pen in the port's style, with the run's underline style and, for grouped
// text, the grey group line; the pen ends after the text.
void DrawLinkText(const char* text, SInt32 length, Fixed slop, SInt16 position, const TXRunInfo& run);

// 'clik' handlers: true when the object took the click (bit 0 of the modifiers: a double click).
Boolean HandleClickPicture(Point hit, UInt16 modifiers, UInt32 when, TXObjectHandle object);
Boolean HandleClickIota(Point hit, UInt16 modifiers, UInt32 when, TXObjectHandle object);
Boolean HandleClickLegacyIota(Point hit, UInt16 modifiers, UInt32 when, TXObjectHandle object);
// Follow the button until it goes up; true when the mouse was over the link at the last sample.
// A text link is redrawn red while the mouse is over it and blue when it leaves.
bool TrackTextLink(const iota& record, TXObjectHandle object);
bool TrackImageLink(const iota& record, TXObjectHandle object);
// A text or image link tracked within the text's view; false for other kinds.
bool TrackLink(const iota& record, TXObjectHandle object);
// The message of a click released on a link at the 1-based position: clickFieldObject (twice:
// doubleClickFieldObject) with the position, the id, the kind, the target and a text link's text,
// each text a literal. False when the link has no target: nothing is to be sent.
bool LinkClickMessage(const iota& record, SInt32 position, bool twice, std::string* message);

// The picture descent set by the two baseline comment forms; others are ignored.
void _TXProcessPictureComment(SInt16 kind, SInt16 dataSize, Handle data);

// The 1-based position of the first object at or after the offset (the list's closing entry
// counts as the last position); 0 when none.
SInt32 TXCountObjectUpToOffset(TXHandle rec, SInt32 offset);
// The texts of the text links among the objects in the range, in text order; none for the other
// objects.
std::vector<std::optional<std::string>> TXLinkTextsInRange(TXHandle rec, SInt32 start, SInt32 end);
// A link iota's kind (attachment 301), 0 when absent.
OSType GetLinkType(const iota& record);
// An image link's image type (attachment 302), 'PICT' when absent.
OSType GetLinkImageType(const iota& record);

// The name of a picture written beside packaged RTF text: "picture<number>.tiff".
std::string maketiffname(unsigned long number);
