// The clipboard as typed flavors: one current scrap, cleared and then filled flavor by flavor,
// read back by flavor type. It lives on the system clipboard, so other programs see it.
//
// Each flavor is one MIME type "application/x-kestravox-<code>" holding the flavor's bytes as
// given, in the order put; in <code> every byte of the four-char type that is not an ASCII
// letter or digit is written %XX (upper-case hex): 'RTF ' is "RTF%20". `TEXT` (Mac Roman, returns
// ending lines) is also put as text/plain in UTF-8 with line feeds, for other programs. A
// clipboard holding none of our types offers its text/plain as `utxt`: UTF-16 big-endian, with
// line feeds (and CR LF pairs) as returns. Nothing else of other programs is offered.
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
// Whether the flavor is on the clipboard, with its size.
inline bool ScrapHasFlavor(ScrapRef scrap, ScrapFlavorType flavorType, Size* flavorSize) {
  return GetScrapFlavorSize(scrap, flavorType, flavorSize) == noErr;
}
// Copies at most *byteCount bytes; *byteCount becomes the number copied.
OSStatus GetScrapFlavorData(ScrapRef scrap, ScrapFlavorType flavorType, Size* byteCount, void* destination);

// The MIME type that carries a flavor.
std::string ScrapFlavorMimeType(ScrapFlavorType flavorType);
