// The engine's one global record `mainglobals`: fields are added here as the code using them lands.
#pragma once

#include "platform/core/mactypes.h"

struct globalrecord {
  Handle numberformat;  // text of the global property numberFormat (no length byte)
  Handle resulttext;    // the text of `the result`
  SInt16 altivec;       // the processor has vector instructions (read by the search signature test)
  Handle keywordhash;   // slots of the keyword hash, built once at start-up
  // One byte per command token 2001-2222, then per function token 3001-3203: 1 once some script
  // defined a handler of that name (never cleared).
  UInt8 handledtokens[222 + 203];
};

// Zero-filled before anything else runs.
extern globalrecord mainglobals;
