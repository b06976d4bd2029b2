// What the text engine calls of the RTF reader and writer, through hooks the RTF code fills; both
// entries are empty while there is no RTF code (then the clipboard's RTF counts as absent and a
// range cannot be streamed as RTF).
#pragma once

#include "textengine/txtypes.h"

struct rtfservices {
  // Reads the RTF text in the handle into the record in place of [start, end) and lays it out.
  OSErr (*RTFReadHandleCrutch)(SInt32 start, SInt32 end, TXHandle rec, Handle rtf);
  // Writes [start, end) as RTF into the output handle; footer and flags 0 ask for none.
  OSErr (*RTFWriteHandleCrutch)(SInt32 start, SInt32 end, TXHandle rec, Handle output, SInt32 footer,
                                SInt32 flags);
};
extern rtfservices rtfhooks;
