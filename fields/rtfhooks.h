// What the text engine calls of the RTF reader and writer, through hooks the RTF code fills; an
// empty entry is a direction not built (then the clipboard's RTF counts as absent, or a range
// cannot be streamed as RTF).
#pragma once

#include "platform/core/files/filetypes.h"
#include "textengine/txtypes.h"

struct rtfservices {
  // Reads the RTF text in the handle into the record in place of [start, end) and lays it out.
  OSErr (*RTFReadHandleCrutch)(SInt32 start, SInt32 end, TXHandle rec, Handle rtf);
  // Reads an RTF file (an open fork; pictures it names are looked for beside the item) the same way.
  OSErr (*RTFReadFileCrutch)(SInt32 start, SInt32 end, TXHandle rec, SInt16 forkRefNum, const FSSpec* baseItem);
  // Writes [start, end) as RTF into the output handle; a null footer and flags 0 ask for none.
  OSErr (*RTFWriteHandleCrutch)(SInt32 start, SInt32 end, TXHandle rec, Handle output, const char* footer,
                                SInt16 flags);
};
extern rtfservices rtfhooks;
