// The doors to the RTF code: field text read from and written as RTF, in files and handles.
//
// Each call builds a reader or writer and a stream, runs it and turns any exception into its
// result: 0, the RTFException's code (which may be wider than an OSErr), -1 for any other failure
// while reading and 118 while writing.
#pragma once

#include "platform/core/files/filetypes.h"
#include "textengine/txtypes.h"

// Replace [start, end) by the RTF read from an open fork or a handle; the base item, when
// given, is "TXT.rtf" of an RTFD package, whose folder holds the attachments.
SInt32 RTFReadFileCrutch(SInt32 start, SInt32 end, TXHandle rec, SInt16 forkRefNum, const FSSpec* baseItem);
SInt32 RTFReadHandleCrutch(SInt32 start, SInt32 end, TXHandle rec, Handle rtf);
SInt32 RTFDReadHandleCrutch(SInt32 start, SInt32 end, TXHandle rec, Handle rtf, const FSSpec* baseItem);
// The whole text of a record made for the reading replaced by the RTF, read once: the caller
// disposes of the record when the reading fails (the other entries read a document twice, so that
// damage leaves their record as it was).
SInt32 RTFReadFileIntoNewRecord(TXHandle rec, SInt16 forkRefNum, const FSSpec* baseItem);
SInt32 RTFDReadHandleIntoNewRecord(TXHandle rec, Handle rtf, const FSSpec* baseItem);

// [start, end) as RTF into an open fork from its current position, which then ends there; the
// file is written only once the whole document is made. Kind 'RTFD' writes picture attachments
// into the folder of the base item. The footer (valid RTF) or null. Flags as for the handle entry.
SInt32 RTFWriteFileCrutch(SInt32 start, SInt32 end, TXHandle rec, OSType kind, SInt16 forkRefNum,
                          const FSSpec* baseItem, const char* footer, SInt16 flags = 1);
// [start, end) as RTF in place of the handle's contents; non-zero flags close a range that does
// not end with a return with \par.
SInt32 RTFWriteHandleCrutch(SInt32 start, SInt32 end, TXHandle rec, Handle output, const char* footer,
                            SInt16 flags);

// The result as an OSErr for the text engine: codes wider than 16 bits become -1.
OSErr NarrowRTFResult(SInt32 result);
