// The RTF entry functions: the only place where RTF exceptions end.
#include "fields/rtf/rtfentries.h"

#include "fields/rtf/rtfexception.h"
#include "fields/rtf/rtfoutputstream.h"
#include "fields/rtf/rtfwriter.h"
#include "platform/core/memory.h"

#include <limits>

namespace {

constexpr SInt32 kWriteFailed = 118;
constexpr SInt32 kReadFailed = -1;
constexpr unsigned long kFileBuffer = 65536;

template <typename Body>
SInt32 Guarded(SInt32 otherFailure, Body&& body) {
  try {
    body();
    return 0;
  } catch (const RTFException& e) {
    return e.code();
  } catch (...) {
    return otherFailure;
  }
}

void WriteDocument(SInt32 start, SInt32 end, TXHandle rec, Handle output, const char* footer, SInt16 flags,
                   const FSSpec* packageItem) {
  RTFWriter writer(start, end, rec);
  RTFHandleOutputStream stream(output);
  if (packageItem) {
    writer.SetBaseDirectory(*packageItem);
    writer.SetPackage(true);
  }
  writer.SetFooter(footer);
  writer.Write(stream, flags);
}

}  // namespace

SInt32 RTFWriteHandleCrutch(SInt32 start, SInt32 end, TXHandle rec, Handle output, const char* footer,
                            SInt16 flags) {
  return Guarded(kWriteFailed, [&] { WriteDocument(start, end, rec, output, footer, flags, nullptr); });
}

SInt32 RTFWriteFileCrutch(SInt32 start, SInt32 end, TXHandle rec, OSType kind, SInt16 forkRefNum,
                          const FSSpec* baseItem, const char* footer) {
  Handle document = NewHandle(0);
  if (!document) return memFullErr;
  const SInt32 result = Guarded(kWriteFailed, [&] {
    WriteDocument(start, end, rec, document, footer, 1, kind == fourcc("RTFD") ? baseItem : nullptr);
    // Only a whole document reaches the file, so a failed write leaves the file as it was.
    RTFFileOutputStream file(forkRefNum, kFileBuffer);
    file.Put(*document, static_cast<unsigned long>(GetHandleSize(document)));
    file.FinishFile();
  });
  DisposeHandle(document);
  return result;
}

SInt32 RTFReadFileCrutch(SInt32, SInt32, TXHandle, SInt16, const FSSpec*) { return kReadFailed; }
SInt32 RTFReadHandleCrutch(SInt32, SInt32, TXHandle, Handle) { return kReadFailed; }
SInt32 RTFDReadHandleCrutch(SInt32, SInt32, TXHandle, Handle, const FSSpec*) { return kReadFailed; }

OSErr NarrowRTFResult(SInt32 result) {
  return result >= std::numeric_limits<OSErr>::min() && result <= std::numeric_limits<OSErr>::max() ? OSErr(result)
                                                                                                    : OSErr(-1);
}
