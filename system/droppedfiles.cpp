// Dropped files translated to text.
#include "system/droppedfiles.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <string_view>

#include "externals/glueconvert.h"
#include "platform/core/bigendian.h"
#include "platform/core/files/catalog.h"
#include "platform/core/files/filetypes.h"
#include "platform/core/files/forks.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/gui/events.h"
#include "system/filekinds.h"
#include "system/fileopeners.h"
#include "system/longpaths.h"
#include "system/pathforms.h"
#include "system/textencodings.h"
#include "values/textsniffers.h"

namespace {

constexpr OSErr kBadFlavor = -1852;
constexpr UInt32 kMacRomanEncoding = 0;

bool sametext(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower((unsigned char)x) == std::tolower((unsigned char)y);
         });
}

bool textlike(OSType type, bool plaintext) {
  static constexpr OSType texts[] = {fourcc("TEXT"), fourcc("ttxt"), fourcc("ttro"), fourcc("utxt"), fourcc("HTML")};
  static constexpr OSType documents[] = {fourcc("W8BN"), fourcc("WDBN"), fourcc("weba"), fourcc("RTF "),
                                         fourcc("RTFD"), fourcc("PDF "), fourcc("DOCX")};
  return std::find(std::begin(texts), std::end(texts), type) != std::end(texts) ||
         (plaintext && std::find(std::begin(documents), std::end(documents), type) != std::end(documents));
}

// The item's path into `text`: HFS, or POSIX with option; a package's HFS path without its ':'.
OSErr givepath(const FSRef& ref, bool option, bool package, bool afterfirst, Handle text) {
  Handle path = nullptr;
  if (FSRefMakeHFSPath(&ref, &path) != 0 || path == nullptr || GetHandleSize(path) == 0) {
    if (path != nullptr) DisposeHandle(path);
    return kBadFlavor;
  }
  OSErr err = noErr;
  if (option) {
    if (const SInt32 converted = hfs2posix(path); converted != 0) err = converted == 37 ? OSErr(memFullErr) : kBadFlavor;
  } else if (package && GetHandleSize(path) > 1) {
    SetHandleSize(path, GetHandleSize(path) - 1);
    err = MemError();
  }
  if (err == noErr) {
    const Size length = GetHandleSize(path);
    const Size lead = afterfirst ? 1 : 0;
    SetHandleSize(text, length + lead);
    err = MemError();
    if (err == noErr) {
      if (lead != 0) (*text)[0] = '\r';
      std::memcpy(*text + lead, *path, size_t(length));
    }
  }
  DisposeHandle(path);
  return err;
}

// Reads `count` bytes from `start` of the open fork into the handle, and closes the fork.
OSErr readinto(SInt16 fork, SInt64 start, SInt64 count, Handle text) {
  SetHandleSize(text, Size(count));
  OSErr err = MemError();
  if (err == noErr && count > 0) {
    UInt32 got = 0;
    err = FSReadFork(fork, fsFromStart, start, UInt32(count), *text, &got);
    if (err == eofErr && got == UInt32(count)) err = noErr;
  }
  FSCloseFork(fork);
  return err;
}

OSErr convertbytype(OSType type, Handle text) {
  if (type == fourcc("RTF ") || type == fourcc("RTFD")) return convertrtftotext(text);
  if (type == fourcc("W8BN") || type == fourcc("WDBN")) return convertwordtotext(text);
  if (type == fourcc("HTML")) return converthtmltotext(text);
  if (type == fourcc("PDF ")) return convertpdftotext(text);
  if (type == fourcc("DOCX")) return convertwordxmltotext(text);
  if (type == fourcc("weba")) return convertwebarchivetotext(text);
  return noErr;
}

}  // namespace

OSErr translatehfsproc(DragRef drag, DragItemRef item, FlavorType requested, Handle text, SInt32, TXHandle) {
  SInt16 modifiers = 0, down = 0, up = 0;
  GetDragModifiers(drag, &modifiers, &down, &up);
  const bool command = (modifiers & cmdKey) != 0, control = (modifiers & controlKey) != 0;
  const bool shift = (modifiers & shiftKey) != 0, option = (modifiers & optionKey) != 0;
  const bool content = command || control;
  const bool plaintext = command && !control;
  if (requested != fourcc("TEXT")) return kBadFlavor;

  UInt8 flavor[kHFSFlavorSize] = {};
  Size size = kHFSFlavorSize;
  if (const OSErr err = GetFlavorData(drag, item, kHFSFlavor, flavor, &size, 0); err != noErr) return err;
  if (text == nullptr) return noErr;

  UInt16 items = 0;
  if (const OSErr err = CountDragItems(drag, &items); err != noErr) return err;
  FSSpec location{};
  location.vRefNum = SInt16(getbe16(flavor + 10));
  location.parID = SInt32(getbe32(flavor + 12));
  std::memcpy(location.name, flavor + 16, size_t(std::min<UInt8>(flavor[16], 63)) + 1);
  location.name[0] = std::min<UInt8>(location.name[0], 63);
  FSRef ref{};
  if (const OSErr err = FSpMakeFSRef(&location, &ref); err != noErr) return err;
  Boolean alias = false, folder = false;
  if (const OSErr err = FSIsAliasFile(&ref, &alias, &folder); err != noErr) return err;
  const bool package = FSRefIsPackage(&ref) != 0;
  DragItemRef first = 0;
  const bool afterfirst = items > 1 && GetDragItemReferenceNumber(drag, 1, &first) == noErr && first != item;

  if (alias || (folder && !package) || items > 1 || !content) return givepath(ref, option, package, afterfirst, text);

  // The type, from the extension when the flavor says nothing useful.
  OSType type = getbe32(flavor);
  std::string extension;
  if (type == 0 || type == fourcc("????") || package || (!shift && type == fourcc("HTML"))) {
    const std::string_view name = PascalView(location.name);
    if (const size_t dot = name.rfind('.'); dot != std::string_view::npos) extension.assign(name.substr(dot));
    Str255 dotted;
    SetPascal(dotted, extension);
    type = FileTypeFromExtension(dotted);
  }
  const bool istext = textlike(type, plaintext);

  bool binaryplist = false;
  SInt16 fork = 0;
  if (package && type == fourcc("RTFD")) {
    FSCatalogInfo info{};
    if (const OSErr err = FSGetCatalogInfo(&ref, kFSCatInfoVolume | kFSCatInfoNodeID, &info, nullptr, nullptr,
                                           nullptr);
        err != noErr)
      return err;
    Str255 inner;
    SetPascal(inner, "TXT.rtf");
    if (fsopenit(inner, info.volume, SInt32(info.nodeID), &fork, nullptr, nullptr) != noErr)
      return givepath(ref, option, package, afterfirst, text);
    SInt64 length = 0;
    if (const OSErr err = FSGetForkSize(fork, &length); err != noErr) {
      FSCloseFork(fork);
      return err;
    }
    if (const OSErr err = readinto(fork, 0, length, text); err != noErr) return err;
  } else {
    if (FSOpenFork(&ref, 0, nullptr, fsRdPermission, &fork) != noErr)
      return givepath(ref, option, package, afterfirst, text);
    SInt64 length = 0;
    if (const OSErr err = FSGetForkSize(fork, &length); err != noErr) {
      FSCloseFork(fork);
      return err;
    }
    SInt64 start = 0;
    UInt8 header[12];
    UInt32 got = 0;
    if (sametext(extension, ".plist") || (type == fourcc("weba") && !shift)) {
      binaryplist = FSReadFork(fork, fsFromStart, 0, 8, header, &got) == noErr && got == 8 &&
                    std::memcmp(header, "bplist00", 8) == 0;
    } else if (plaintext && sametext(extension, ".txtn") && length > 11) {
      if (FSReadFork(fork, fsFromStart, 0, 12, header, &got) == noErr && got == 12 && header[0] == 0 &&
          header[1] == 0 && std::memcmp(header + 4, "utxt", 4) == 0) {
        start = 12;
        length = std::min<SInt64>(getbe32(header + 8), length - 12);  // what the file holds
      }
    }
    if (length > 0x7FFFFFFF) {
      FSCloseFork(fork);
      return memFullErr;
    }
    if (const OSErr err = readinto(fork, start, length, text); err != noErr) return err;
  }

  if (!istext) return noErr;
  if (binaryplist && (command || shift) && type != fourcc("weba")) {
    if (const OSErr err = convertbinaryplist(text, nullptr); err != noErr) return err;
  }
  if (!plaintext) return noErr;
  if (!shift) return cfconvertextencoding(text, sniffEncoding(text), kMacRomanEncoding);
  return convertbytype(type, text);
}
