// Dropped rich text collected into a text record: RTF read through the RTF reader, and Word, Word
// XML, HTML, web archive and PDF documents as the RTF or RTFD packages the glue makes of them.
#include "exchange/drop/collectrtf.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <string_view>

#include "exchange/drag/dragtracking.h"
#include "exchange/export/exportfiles.h"
#include "externals/glueconvert.h"
#include "externals/gluetable.h"
#include "fields/rtf/rtfentries.h"
#include "fields/rtf/rtfpackage.h"
#include "platform/core/files/catalog.h"
#include "platform/core/files/filetypes.h"
#include "platform/core/files/forks.h"
#include "platform/core/files/nodes.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/gui/events.h"
#include "shell/globals.h"
#include "store/memoryguard.h"
#include "system/crlineends.h"
#include "system/filekinds.h"
#include "system/handletext.h"
#include "textengine/editing/txedit.h"

namespace {

constexpr OSType kRtf = fourcc("RTF "), kRtfd = fourcc("RTFD"), kHtml = fourcc("HTML"), kWeba = fourcc("weba"),
                 kPdf = fourcc("PDF "), kDocx = fourcc("DOCX"), kWord = fourcc("W8BN"), kOldWord = fourcc("WDBN"),
                 kFolder = fourcc("fold");
constexpr Size kRtfHeadroom = 100000;
constexpr OSErr kNoDirectory = 186;
constexpr OSErr kDocumentTooBig = -41;  // a document that cannot be read into memory
constexpr float kPdfSizeScale = 4.0f / 3.0f;

struct Owned {
  Handle h = nullptr;
  ~Owned() {
    if (h != nullptr) DisposeHandle(h);
  }
};

bool endswith(std::string_view name, std::string_view tail) {
  return name.size() >= tail.size() &&
         std::equal(tail.begin(), tail.end(), name.end() - std::ptrdiff_t(tail.size()),
                    [](char a, char b) { return std::tolower((unsigned char)a) == std::tolower((unsigned char)b); });
}

bool controldrag(DragRef drag) {
  SInt16 now = 0, down = 0, up = 0;
  GetDragModifiers(drag, &now, &down, &up);
  return ((now | down | up) & controlKey) != 0;
}

// The kind of a dropped file's bytes: its stored type, else its name's extension. Without shift
// the extension table answers 'RTF ' for HTML files and web archives (it asks for their
// conversion to RTF), but their bytes are HTML or a property list, never RTF.
OSType documentkind(OSType stored, ConstStr255Param name) {
  if (stored != 0 && stored != fourcc("????")) return stored;
  const OSType type = FileExtensionToType(name);
  if (type != kRtf) return type;
  const std::string_view n = PascalView(name);
  if (endswith(n, ".htm") || endswith(n, ".html")) return kHtml;
  if (endswith(n, ".webarchive")) return kWeba;
  return type;
}

// Bytes inserted as plain text at the record's selection, line ends made CR.
OSErr insertplain(Handle bytes, TXHandle rec) {
  const std::string text = withcrlineends(std::string(*bytes, size_t(GetHandleSize(bytes))));
  return TXInsert(text.data(), SInt32(text.size()), nullptr, nullptr, rec);
}

// The data fork of the file, whole, into *out; `memory` is the answer when it does not fit.
OSErr readwhole(const FSSpec& location, Size headroom, OSErr memory, Handle* out) {
  FSRef ref{};
  if (const OSErr err = FSpMakeFSRef(&location, &ref); err != noErr) return err;
  SInt16 fork = 0;
  if (const OSErr err = FSOpenFork(&ref, 0, nullptr, fsRdPermission, &fork); err != noErr) return err;
  SInt64 length = 0;
  OSErr err = FSGetForkSize(fork, &length);
  if (err == noErr && (length > 0x7FFFFFFF - headroom || nomemory(Size(length) + headroom) != 0)) err = memory;
  Handle h = nullptr;
  if (err == noErr && (h = NewHandle(Size(length))) == nullptr) err = memory;
  if (err == noErr && length > 0) {
    UInt32 got = 0;
    err = FSReadFork(fork, fsFromStart, 0, UInt32(length), *h, &got);
    if (err == eofErr && got == UInt32(length)) err = noErr;
  }
  FSCloseFork(fork);
  if (err != noErr) {
    if (h != nullptr) DisposeHandle(h);
    return err;
  }
  *out = h;
  return noErr;
}

OSErr readflavor(DragRef drag, DragItemRef item, bool control, TXHandle rec) {
  Size size = 0;
  if (const OSErr err = GetFlavorDataSize(drag, item, kRtf, &size); err != noErr) return err;
  if (nomemory(size + kRtfHeadroom) != 0) return memFullErr;
  Owned rtf{NewHandle(size)};
  if (!rtf.h) return memFullErr;
  if (const OSErr err = GetFlavorData(drag, item, kRtf, *rtf.h, &size, 0); err != noErr) return err;
  if (control) return insertplain(rtf.h, rec);
  return NarrowRTFResult(RTFReadHandleCrutch((*rec)->selStart, (*rec)->selEnd, rec, rtf.h));
}

// An RTF file, or a package's "TXT.rtf" read with the package as the home of its attachments;
// with control its source text.
OSErr readrtf(const FSSpec& location, bool package, bool control, TXHandle rec) {
  FSSpec file = location;
  if (package) {
    FSRef ref{};
    FSCatalogInfo info{};
    if (FSpMakeFSRef(&location, &ref) != noErr ||
        FSGetCatalogInfo(&ref, kFSCatInfoVolume | kFSCatInfoNodeID, &info, nullptr, nullptr, nullptr) != noErr)
      return kNoDirectory;
    Str255 inner;
    SetPascal(inner, "TXT.rtf");
    if (const OSErr err = FSMakeFSSpec(SInt16(info.volume), SInt32(info.nodeID), inner, &file); err != noErr)
      return err;
  }
  if (control) {
    Owned bytes;
    if (const OSErr err = readwhole(file, kRtfHeadroom, memFullErr, &bytes.h); err != noErr) return err;
    return insertplain(bytes.h, rec);
  }
  FSRef ref{};
  if (const OSErr err = FSpMakeFSRef(&file, &ref); err != noErr) return err;
  SInt16 fork = 0;
  if (const OSErr err = FSOpenFork(&ref, 0, nullptr, fsRdPermission, &fork); err != noErr) return err;
  const OSErr err =
      NarrowRTFResult(RTFReadFileCrutch((*rec)->selStart, (*rec)->selEnd, rec, fork, package ? &file : nullptr));
  FSCloseFork(fork);
  return err;
}

// A temporary package read at the record's selection, its folder the home of its attachments, and
// removed afterwards.
OSErr readtemporarypackage(const std::string& folder, TXHandle rec) {
  FSSpec item{};
  SInt16 fork = 0;
  OSErr err = openexportfork(folder + "/" + std::string(kPackageTextName), fsRdPermission, &item, &fork)
                  ? OSErr(noErr)
                  : OSErr(fnfErr);
  if (err == noErr) {
    err = NarrowRTFResult(RTFReadFileCrutch((*rec)->selStart, (*rec)->selEnd, rec, fork, &item));
    FSCloseFork(fork);
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return err;
}

// An HTML file as an RTFD package made with its folder as the base of its pictures and style sheets.
OSErr readhtml(const FSSpec& location, TXHandle rec) {
  Owned html, base;
  if (const OSErr err = readwhole(location, 0, kDocumentTooBig, &html.h); err != noErr) return err;
  const std::optional<std::string> folder = PathOfNode(location.vRefNum, UInt32(location.parID));
  if (!folder || (base.h = newhandlewith(*folder)) == nullptr) return kNoDirectory;
  if (const OSErr err = converthtmlandbasetortfd(html.h, base.h); err != noErr) return err;
  return readtemporarypackage(withoutnuls(std::string(*html.h, size_t(GetHandleSize(html.h)))), rec);
}

// A document read whole and converted to a temporary package, which is read and removed.
OSErr readpackageconversion(const FSSpec& location, OSErr (*conversion)(Handle), TXHandle rec) {
  Owned document;
  if (const OSErr err = readwhole(location, 0, kDocumentTooBig, &document.h); err != noErr) return err;
  if (const OSErr err = conversion(document.h); err != noErr) return err;
  return readtemporarypackage(withoutnuls(std::string(*document.h, size_t(GetHandleSize(document.h)))), rec);
}

// A document's RTF, read with the reader's size scale set to `scale` for that one parse.
OSErr readrtfconversion(const FSSpec& location, OSErr (*conversion)(Handle), float scale, TXHandle rec) {
  Owned document;
  if (const OSErr err = readwhole(location, kRtfHeadroom, kDocumentTooBig, &document.h); err != noErr) return err;
  if (const OSErr err = conversion(document.h); err != noErr) return err;
  const float kept = mainglobals.rtfsizescale;
  mainglobals.rtfsizescale = scale;
  const OSErr err = NarrowRTFResult(RTFReadHandleCrutch((*rec)->selStart, (*rec)->selEnd, rec, document.h));
  mainglobals.rtfsizescale = kept;
  return err;
}

// The kinds whose files the glue converts: without it none is read.
bool convertedkind(OSType kind, bool control) {
  return kind == kWord || kind == kOldWord || kind == kDocx || (!control && (kind == kHtml || kind == kWeba || kind == kPdf));
}

}  // namespace

OSErr CollectOneRTFItemIntoTXRec(DragRef drag, UInt16 index, TXHandle rec) {
  DragItemRef item = 0;
  if (const OSErr err = GetDragItemReferenceNumber(drag, index, &item); err != noErr) return err;
  const bool control = controldrag(drag);
  if (dragitemhas(drag, item, kRtf)) return readflavor(drag, item, control, rec);
  FSSpec location{};
  OSType stored = 0;
  if (!droppedfilespec(drag, item, &location, &stored)) return badDragFlavorErr;
  const OSType kind = documentkind(stored, location.name);
  if (convertedkind(kind, control) && InitCocoaBundles() != 0) return badDragFlavorErr;
  // Word documents are converted with control too: their bytes are no text to show.
  if (kind == kWord || kind == kOldWord) return readpackageconversion(location, convertwordtortfd, rec);
  if (kind == kDocx) return readrtfconversion(location, convertwordxmltortf, mainglobals.rtfsizescale, rec);
  if (!control && kind == kHtml) return readhtml(location, rec);
  if (!control && kind == kWeba) return readpackageconversion(location, convertwebarchivedatatortfd, rec);
  if (!control && kind == kPdf) return readrtfconversion(location, convertpdftortf, kPdfSizeScale, rec);
  const bool package = kind == kFolder && location.name[0] > 5 && endswith(PascalView(location.name), ".rtfd");
  if (kind == kRtf || kind == kRtfd || package) return readrtf(location, package, control, rec);
  return noErr;
}
