// The clipboard as typed flavors: one current scrap, cleared and then filled flavor by flavor,
// read back by flavor type. It lives on the system clipboard, so other programs see it.
//
// Each flavor is one MIME type "application/x-kestravox-<code>" holding the flavor's bytes as
// given, in the order put; in <code> every byte of the four-char type that is not an ASCII
// letter or digit is written %XX (upper-case hex): 'RTF ' is "RTF%20". Four flavors also go out
// in the form other programs read, each right after its own type and rendered only when asked
// for: `TEXT` (Mac Roman, returns ending lines) as text/plain in UTF-8 with line feeds, `PICT` as
// image/png (the picture played into a 32-bit image), `RTF ` as text/rtf, `TIFF` as image/tiff.
//
// A clipboard holding none of our types (another program's) offers, in this order: text/plain as
// `utxt` (UTF-16 big-endian, line feeds and CR LF pairs as returns) and as `TEXT` (Mac Roman,
// returns, "?" for what Mac Roman lacks); text/rtf as `RTF `; text/html as `HTML`; the first image
// type Qt reads as `PICT` (a direct-bits picture of the image); image/tiff also as `TIFF`. Such
// data is untrusted: a flavor over 50,000,000 bytes, an image over that many bytes of pixels and
// an image that does not decode are not offered.
//
// The clipboard generation counts the times the clipboard changed hands: it moves when another
// program takes the clipboard and when ours is cleared, never when we put flavors.
#pragma once

#include "platform/core/mactypes.h"

#include <string>

using ScrapRef = struct OpaqueScrapRef*;
using ScrapFlavorType = OSType;
using ScrapFlavorFlags = UInt32;

enum : OSErr { noScrapErr = -100, noTypeErr = -102 };

// The current scrap; noScrapErr when there is no clipboard (no GUI application).
OSStatus GetCurrentScrap(ScrapRef* scrap);
// Empties the clipboard; the next put starts a new scrap.
OSStatus ClearCurrentScrap();
// Adds (or replaces) one flavor. paramErr for no scrap, a negative size or missing data.
OSStatus PutScrapFlavor(ScrapRef scrap, ScrapFlavorType flavorType, ScrapFlavorFlags flavorFlags, Size flavorSize,
                        const void* flavorData);
// noTypeErr when the flavor is not on the clipboard.
OSStatus GetScrapFlavorFlags(ScrapRef scrap, ScrapFlavorType flavorType, ScrapFlavorFlags* flavorFlags);
OSStatus GetScrapFlavorSize(ScrapRef scrap, ScrapFlavorType flavorType, Size* flavorSize);
// Copies at most *byteCount bytes; *byteCount becomes the number copied.
OSStatus GetScrapFlavorData(ScrapRef scrap, ScrapFlavorType flavorType, Size* byteCount, void* destination);

// How many flavors the scrap holds, and their types in the clipboard's order (at most *count,
// which becomes the number written).
OSStatus GetScrapFlavorCount(ScrapRef scrap, UInt32* infoCount);
OSStatus GetScrapFlavorTypes(ScrapRef scrap, UInt32* infoCount, ScrapFlavorType* types);
UInt32 GetScrapGeneration();

// The MIME type that carries a flavor.
std::string ScrapFlavorMimeType(ScrapFlavorType flavorType);
