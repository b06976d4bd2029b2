// The RTF entry functions: the only place where RTF exceptions end.
#include "fields/rtf/rtfentries.h"

#include "fields/newobjecttarget.h"
#include "fields/rtf/rtfdocument.h"
#include "fields/rtf/rtfexception.h"
#include "fields/rtf/rtfinputstream.h"
#include "fields/rtf/rtfoutputstream.h"
#include "fields/rtf/rtfparser.h"
#include "fields/rtf/rtfwriter.h"
#include "fields/rtfstate.h"
#include "platform/core/memory.h"
#include "shell/textrecordflags.h"
#include "store/fieldtext.h"
#include "textengine/editing/txselection.h"
#include "textengine/txinfo.h"
#include "textengine/txlayout.h"
#include "textengine/txrecord.h"

#include <limits>
#include <memory>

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
                          const FSSpec* baseItem, const char* footer, SInt16 flags) {
  Handle document = NewHandle(0);
  if (!document) return memFullErr;
  const SInt32 result = Guarded(kWriteFailed, [&] {
    WriteDocument(start, end, rec, document, footer, flags, kind == fourcc("RTFD") ? baseItem : nullptr);
    // Only a whole document reaches the file, so a failed write leaves the file as it was.
    RTFFileOutputStream file(forkRefNum, kFileBuffer);
    file.Put(*document, static_cast<unsigned long>(GetHandleSize(document)));
    file.FinishFile();
  });
  DisposeHandle(document);
  return result;
}

namespace {

// A record configured like the target, which the document is read into first, so that a
// document that fails half way leaves the target as it was (the document is then read again
// into the target: reading is exact, so a document read once without failing reads again).
class ScratchRecord {
 public:
  explicit ScratchRecord(TXHandle like) {
    LongRect dest{}, view{};
    TXGetDestRect(&dest, like);
    TXGetViewRect(&view, like);
    RTFException::ThrowIfError(TXNew(&dest, &view, 0, &rec_));
    if (!rec_) throw RTFException(memFullErr);
    TXFeatureFlag(featureInhibitRecal, 1, rec_);
    TXFeatureFlag(featureInhibitRedraw, 1, rec_);
    TXFeatureFlag(featureMonoStyled, TXFeatureFlag(featureMonoStyled, kFeatureTest, like), rec_);
    (*rec_)->refCon = (*like)->refCon;
    if (GetAllowObjectsFlag(like)) TXInstallObjectHandlers(rec_);
    if (uintptr_t tab = 0; TXGetUserInfo(kTabWidthTag, &tab, like) == noErr) TXSetUserInfo(kTabWidthTag, tab, rec_);
  }
  ~ScratchRecord() { TXDispose(rec_); }
  ScratchRecord(const ScratchRecord&) = delete;
  ScratchRecord& operator=(const ScratchRecord&) = delete;
  TXHandle record() const { return rec_; }

 private:
  static constexpr SInt16 kFeatureTest = 3;
  static constexpr OSType kTabWidthTag = fourcc("tbsz");
  TXHandle rec_ = nullptr;
};

// Reads the whole document into the record at its selection; Parse's result.
template <typename MakeStream>
OSErr ParseInto(TXHandle rec, const FSSpec* baseItem, MakeStream& makeStream) {
  RTFParser parser(rec);
  auto stream = makeStream();
  if (baseItem) parser.SetBaseDirectory(*baseItem);
  return parser.Parse(*stream);
}

// How a document is read into its target.
enum class Reading {
  checkedFirst,  // into a scratch record first, so that damage leaves the target as it was
  once,          // the target is new and goes when the reading fails
};

template <typename MakeStream>
SInt32 ReadDocument(SInt32 start, SInt32 end, TXHandle rec, const FSSpec* baseItem, Reading reading,
                    MakeStream&& makeStream) {
  const SInt16 wasInhibited = TXFeatureFlag(featureInhibitRecal, 1, rec);
  OSErr parsed = noErr;
  SInt32 result = Guarded(kReadFailed, [&] {
    // A first reading into a scratch record finds damage before the target is touched; no field
    // hears of the objects it makes.
    if (reading == Reading::checkedFirst) {
      const NewObjectTarget nobody(nullptr, -1, nullptr);
      const ScratchRecord scratch(rec);
      ParseInto(scratch.record(), baseItem, makeStream);
    }
    TXSetSelection(start, end, rec);
    // Scripts and programs write locked text too.
    const SInt16 readOnly = TXFeatureFlag(featureReadOnly, 0, rec);
    setParsingRTF(1);
    try {
      parsed = ParseInto(rec, baseItem, makeStream);
    } catch (...) {
      setParsingRTF(0);
      TXFeatureFlag(featureReadOnly, readOnly, rec);
      throw;
    }
    setParsingRTF(0);
    TXFeatureFlag(featureReadOnly, readOnly, rec);
  });
  TXFeatureFlag(featureInhibitRecal, wasInhibited, rec);
  if (result == 0) result = parsed;
  if (!wasInhibited) {
    const OSErr laidOut = TXCalText(rec);
    if (result == 0) result = laidOut;
  }
  return result;
}

}  // namespace

SInt32 RTFReadFileCrutch(SInt32 start, SInt32 end, TXHandle rec, SInt16 forkRefNum, const FSSpec* baseItem) {
  return ReadDocument(start, end, rec, baseItem, Reading::checkedFirst,
                      [&] { return std::make_unique<RTFFileInputStream>(forkRefNum, kFileBuffer); });
}

SInt32 RTFReadHandleCrutch(SInt32 start, SInt32 end, TXHandle rec, Handle rtf) {
  return RTFDReadHandleCrutch(start, end, rec, rtf, nullptr);
}

SInt32 RTFDReadHandleCrutch(SInt32 start, SInt32 end, TXHandle rec, Handle rtf, const FSSpec* baseItem) {
  return ReadDocument(start, end, rec, baseItem, Reading::checkedFirst,
                      [&] { return std::make_unique<MyHandleStream>(rtf); });
}

SInt32 RTFReadFileIntoNewRecord(TXHandle rec, SInt16 forkRefNum, const FSSpec* baseItem) {
  return ReadDocument(0, TXGetTextLength(rec), rec, baseItem, Reading::once,
                      [&] { return std::make_unique<RTFFileInputStream>(forkRefNum, kFileBuffer); });
}

SInt32 RTFDReadHandleIntoNewRecord(TXHandle rec, Handle rtf, const FSSpec* baseItem) {
  return ReadDocument(0, TXGetTextLength(rec), rec, baseItem, Reading::once,
                      [&] { return std::make_unique<MyHandleStream>(rtf); });
}

OSErr NarrowRTFResult(SInt32 result) {
  return result >= std::numeric_limits<OSErr>::min() && result <= std::numeric_limits<OSErr>::max() ? OSErr(result)
                                                                                                    : OSErr(-1);
}
