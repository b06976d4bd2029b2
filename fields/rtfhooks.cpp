// The RTF entries the text engine reaches.
#include "fields/rtfhooks.h"

#include "fields/rtf/rtfentries.h"

// Gives the text engine its RTF entries as captureless lambdas, which convert to the plain
// function pointers the struct holds, matched to its fields by position.
rtfservices rtfhooks{
    [](SInt32 start, SInt32 end, TXHandle rec, Handle rtf) {
      return NarrowRTFResult(RTFReadHandleCrutch(start, end, rec, rtf));
    },
    [](SInt32 start, SInt32 end, TXHandle rec, SInt16 fork, const FSSpec* baseItem) {
      return NarrowRTFResult(RTFReadFileCrutch(start, end, rec, fork, baseItem));
    },
    [](SInt32 start, SInt32 end, TXHandle rec, Handle output, const char* footer, SInt16 flags) {
      // The hook returns an OSErr, so the writer's result is narrowed explicitly, not by implicit
      // conversion.
      return NarrowRTFResult(RTFWriteHandleCrutch(start, end, rec, output, footer, flags));
    },
};
