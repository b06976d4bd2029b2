// Editing text records: keys, putting (possibly styled, possibly Unicode) text with its flavors,
// inserting objects, deleting, style and ruler changes, case changes, and applying style scraps
// and object soups. Every change records one undo action and ends with one relayout and redraw.
//
// Unicode handed to TXPut (encoding 0x0100) is UTF-16, big-endian unless it begins with U+FEFF
// in the other order and putOptionByteOrder is given.
#pragma once

#include "textengine/txtypes.h"

#include <string>

enum : UInt32 { putOptionIntelligentPaste = 0x1, putOptionTyping = 0x2, putOptionByteOrder = 0x200 };
enum : UInt32 { kTXEncodingUnicode = 0x0100, kTXEncodingMultiRun = 0x0FFF };
enum : OSErr { kTXErrOddUnicode = -9469, kTXErrUnsupportedEncoding = -9473 };

void TXKey(SInt16 key, UInt16 modifiers, TXHandle rec);
OSErr TXPut(SInt32 start, SInt32 end, const void* text, SInt32 length, UInt32 encoding, UInt32 options,
            UInt32 flavorCount, const FlavorType* flavorTypes, const Handle* flavorHandles, TXHandle rec);
// The string's characters are native UTF-16 units.
OSErr TXPutCFString(SInt32 start, SInt32 end, const std::u16string* string, UInt32 options, TXHandle rec);
OSErr TXInsert(const void* text, SInt32 length, Handle stylScrap, Handle soup, TXHandle rec);
OSErr TXInsertFormattedText(const void* text, SInt32 length, Handle stylScrap, Handle soup, Handle paraFormat,
                            Handle rulerScrap, TXHandle rec);
OSErr TXInsertObject(OSType objectType, Handle dataHandle, Point size, TXHandle rec);
OSErr TXDelete(TXHandle rec);
OSErr TXSetStyle(UInt32 mode, const TXStyleAttributes* style, TXHandle rec);
OSErr TXSetRuler(UInt32 mode, const TXRuler* ruler, TXHandle rec);
// The paragraph alignment of the selection (-2 left, -1 right, 0 default, 1 centre, 2 justified).
OSErr TXSetAlignment(SInt16 alignment, TXHandle rec);
OSErr TXChangeCase(SInt16 toUpper, TXHandle rec);
OSErr TXUseStyleScrap(Handle stylScrap, TXHandle rec);
OSErr TXUseSoup(Handle soup, TXHandle rec);

// The typing style takes the chosen fields of style; an empty text takes it as its style too.
OSErr _TXSetNullStyle(UInt32 mode, const TXStyleAttributes* style, TXHandle rec);
OSErr _TXTypeChar(UInt8 byte, TXHandle rec);
OSErr _TXBackspace(TXHandle rec);
OSErr _TXForwardDelete(TXHandle rec);
