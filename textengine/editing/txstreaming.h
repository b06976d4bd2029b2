// Streaming a range of a record in one flavor into a handle, and the TEXT, styl and SOUP copy of
// a range. The flavors' forms belong to the format modules (formats/, fonttable.h).
#pragma once

#include "textengine/txtypes.h"

enum : OSErr { kTXErrUnknownFlavor = -1852 };

// start or end -1: the selection's; both pinned to the text. nilHandleErr without an output,
// paramErr for start after end, kTXErrUnknownFlavor for a flavor without a writer (RTF while
// there is no RTF writer). options: the low byte goes to object streams (SOUP), all of them to
// the style scrap writer (WEst).
OSErr TXStreamRange(SInt32 start, SInt32 end, FlavorType flavorType, UInt32 options, Handle output, TXHandle rec);
// TEXT, styl (options 0) and SOUP (options 2) into the handles given, in that order; the first
// failure ends it.
OSErr TXCopyRange(SInt32 start, SInt32 end, Handle text, Handle styl, Handle soup, TXHandle rec);
