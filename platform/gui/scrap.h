// The clipboard as typed flavors: one current scrap, cleared and then filled flavor by flavor,
// read back by flavor type. It lives on the system clipboard, so other programs see it.
//
// Flavors travel as MIME types (platform/gui/mimeflavors.h tells how): ours each as its own type
// with the standard forms rendered only when asked for; another program's as the flavors made of
// its standard types. Another program's HTML without plain text beside it also gets a `TEXT`
// form, made by the HTML conversion the engine hands over (the platform has none of its own), so
// that a page copied in a browser pastes as text.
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

// Another program's HTML (its bytes as given) as plain text: Mac Roman, returns ending lines;
// false when it does not convert. Without one, HTML has no `TEXT` form.
using ScrapHtmlText = bool (*)(const std::string& html, std::string* text);
void SetScrapHtmlText(ScrapHtmlText convert);

// The MIME type that carries a flavor.
std::string ScrapFlavorMimeType(ScrapFlavorType flavorType);
