// Collecting dropped items as text.
#include "exchange/drop/collecttext.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <string_view>

#include "exchange/drag/dragtracking.h"
#include "platform/core/bigendian.h"
#include "platform/core/files/catalog.h"
#include "platform/core/files/filetypes.h"
#include "platform/core/files/forks.h"
#include "platform/core/macroman.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/gui/events.h"
#include "store/memoryguard.h"
#include "system/crlineends.h"
#include "system/filekinds.h"
#include "system/textencodings.h"
#include "textengine/editing/txdrop.h"
#include "textengine/editing/txedit.h"
#include "textengine/editing/txselection.h"
#include "textengine/txrecord.h"
#include "values/textsniffers.h"

namespace {

// Extra bytes that must be free beyond the text itself before a flavor or file is read; asking for
// more than the text needs makes a large drop fail early with memFullErr.
constexpr Size kTextHeadroom = 40000;
constexpr std::string_view kUTF8Mark = "\xEF\xBB\xBF";

// Disposes its handle on every way out of the collecting function, early error returns included.
// It must not be copied, since both copies would dispose the same handle.
struct Owned {
  Handle h = nullptr;
  ~Owned() {
    if (h != nullptr) DisposeHandle(h);
  }
};

// Compares without regard to case, so "NOTES.TXTN" ends with ".txtn". The length test comes first
// because the iterator arithmetic would otherwise start before the name.
bool endswith(std::string_view name, std::string_view tail) {
  if (name.size() < tail.size()) return false;
  return std::equal(tail.begin(), tail.end(), name.end() - std::ptrdiff_t(tail.size()),
                    [](char a, char b) { return std::tolower((unsigned char)a) == std::tolower((unsigned char)b); });
}

// Control counts if it was held at any of the three moments the drag reports: now, at mouse down
// or at mouse up.
bool controldown(DragRef drag) {
  SInt16 now = 0, down = 0, up = 0;
  GetDragModifiers(drag, &now, &down, &up);
  return ((now | down | up) & controlKey) != 0;
}

// Sets *out only on success, and the caller then owns the handle; on failure the handle is
// disposed here.
OSErr readflavor(DragRef drag, DragItemRef item, FlavorType type, Handle* out) {
  Size size = 0;
  if (const OSErr err = GetFlavorDataSize(drag, item, type, &size); err != noErr) return err;
  if (nomemory(size + kTextHeadroom) != 0) return memFullErr;
  Handle h = NewHandle(size);
  if (h == nullptr) return memFullErr;
  if (const OSErr err = GetFlavorData(drag, item, type, *h, &size, 0); err != noErr) {
    DisposeHandle(h);
    return err;
  }
  *out = h;
  return noErr;
}

// Does no checking of its own beyond the length: decode passes it only text that passed
// smells_like_utf8, or empty text.
void appendutf8(std::string_view bytes, std::u16string* out) {
  for (size_t i = 0; i < bytes.size();) {
    const unsigned char c = bytes[i];
    const size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    // A sequence cut off by the end of the bytes is dropped rather than read past the end.
    if (i + n > bytes.size()) break;
    std::uint32_t code = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
    for (size_t k = 1; k < n; ++k) code = (code << 6) | (std::uint8_t(bytes[i + k]) & 0x3F);
    // Codes above the 16-bit range become a surrogate pair: F0 9F 98 80 gives 0x1F600, less
    // 0x10000 is 0xF600, so the units are 0xD83D and 0xDE00.
    if (code >= 0x10000) {
      code -= 0x10000;
      *out += char16_t(0xD800 + (code >> 10));
      *out += char16_t(0xDC00 + (code & 0x3FF));
    } else {
      *out += char16_t(code);
    }
    i += n;
  }
}

// The bytes as characters of the sniffed encoding; false when they do not decode.
bool decode(Handle bytes, std::u16string* out) {
  const UInt32 encoding = sniffEncoding(bytes);
  const std::string_view text(*bytes, size_t(GetHandleSize(bytes)));
  switch (encoding) {
    case kSniffedMacRoman: *out = MacRomanToUTF16(text); return true;
    case kSniffedUTF8:
      // Marked as UTF-8 but not: the bytes after the mark are read as a file without one.
      if (!text.empty() && smells_like_utf8(bytes) == 0) {
        *out = MacRomanToUTF16(text.starts_with(kUTF8Mark) ? text.substr(kUTF8Mark.size()) : text);
        return true;
      }
      appendutf8(text, out);
      return true;
    case kSniffedUTF16BE:
    case kSniffedUTF16LE:
      // Pairs bytes by hand, so the result doesn't depend on the machine's byte order; an odd last
      // byte is ignored.
      for (size_t i = 0; i + 1 < text.size(); i += 2) {
        const auto hi = std::uint8_t(text[encoding == kSniffedUTF16BE ? i : i + 1]);
        const auto lo = std::uint8_t(text[encoding == kSniffedUTF16BE ? i + 1 : i]);
        *out += char16_t(hi << 8 | lo);
      }
      return true;
    default: return false;
  }
}

// The file named by the item's 'hfs ' flavor read into *text (nothing for a file that is not
// text); *styles from its 'styl' flavor is not looked for in files.
OSErr readfile(DragRef drag, DragItemRef item, bool control, Handle* text) {
  FSSpec location{};
  OSType type = 0;
  if (!droppedfilespec(drag, item, &location, &type)) return badDragFlavorErr;
  const std::string_view name = PascalView(location.name);
  // A missing, unknown or HTML type is replaced by what the extension table answers, so an HTML
  // file is taken here only if that answer is a text type, or HTML with control down.
  if (type == 0 || type == fourcc("????") || type == fourcc("HTML")) type = FileExtensionToType(location.name);
  static constexpr OSType texts[] = {fourcc("TEXT"), fourcc("ttxt"), fourcc("ttro"), fourcc("utxt"), fourcc("UTF8")};
  const bool istext = std::find(std::begin(texts), std::end(texts), type) != std::end(texts) ||
                      (control && type == fourcc("HTML"));
  // Leaves *text null with no error, which the caller takes as nothing to insert.
  if (!istext) return noErr;

  FSRef ref{};
  if (const OSErr err = FSpMakeFSRef(&location, &ref); err != noErr) return err;
  SInt16 fork = 0;
  if (const OSErr err = FSOpenFork(&ref, 0, nullptr, fsRdPermission, &fork); err != noErr) return err;
  SInt64 length = 0, start = 0;
  OSErr err = FSGetForkSize(fork, &length);
  // The first test keeps the length within 31 bits, so the later casts to Size and UInt32 lose
  // nothing. From here errors are carried in err, not returned, so that the fork gets closed.
  if (err == noErr && (length > 0x7FFFFFFF - kTextHeadroom || nomemory(Size(length) + kTextHeadroom) != 0))
    err = memFullErr;
  bool binaryplist = false;
  UInt8 header[12];
  UInt32 got = 0;
  if (err == noErr && !control && endswith(name, ".txtn") && length > 11) {
    // A counted file starts with two zero bytes, has "utxt" at offset 4 and a big-endian byte
    // count at offset 8. If the header doesn't match, start stays 0 and the whole file is read.
    if (FSReadFork(fork, fsFromStart, 0, 12, header, &got) == noErr && got == 12 && header[0] == 0 &&
        header[1] == 0 && std::memcmp(header + 4, "utxt", 4) == 0) {
      start = 12;
      // A 100-byte file whose header claims 500 bytes gives min(500, 88) = 88.
      length = std::min<SInt64>(getbe32(header + 8), length - 12);  // what the file holds
    }
  } else if (err == noErr && endswith(name, ".plist") && length >= 8) {
    // Only notes the format; the conversion waits until the whole file is in the handle. Unlike
    // the counted text, this also applies with control down.
    binaryplist = FSReadFork(fork, fsFromStart, 0, 8, header, &got) == noErr && got == 8 &&
                  std::memcmp(header, "bplist00", 8) == 0;
  }
  Handle h = nullptr;
  if (err == noErr && (h = NewHandle(Size(length))) == nullptr) err = memFullErr;
  if (err == noErr && length > 0) {
    err = FSReadFork(fork, fsFromStart, start, UInt32(length), *h, &got);
    // Reaching the end of the file is no failure when every requested byte arrived.
    if (err == eofErr && got == UInt32(length)) err = noErr;
  }
  FSCloseFork(fork);
  if (err == noErr && binaryplist) err = convertbinaryplist(h, nullptr);
  if (err != noErr) {
    if (h != nullptr) DisposeHandle(h);
    return err;
  }
  *text = h;
  return noErr;
}

void selectend(TXHandle rec) {
  const SInt32 end = TXGetTextLength(rec);
  TXSetSelection(end, end, rec);
}

}  // namespace

// The text engine gets the first try at the item. If it refuses, the item's TEXT flavor or its
// file is fetched as bytes, then inserted decoded or raw. Each insertion goes to the end of the
// record, so calling this for successive items appends them in order.
OSErr CollectOneDraggedTextItem(DragRef drag, UInt16 index, TXHandle rec) {
  DragItemRef item = 0;
  if (const OSErr err = GetDragItemReferenceNumber(drag, index, &item); err != noErr) return err;
  selectend(rec);
  if (_TXReceiveDragItem(drag, item, TXGetTextLength(rec), rec) == noErr) {
    selectend(rec);
    return noErr;
  }
  const bool control = controldown(drag);
  Owned text, styles;
  Size size = 0;
  // Asking for the size only tests whether the flavor is there; readflavor asks again for itself.
  // Styles are looked for only beside TEXT.
  if (GetFlavorDataSize(drag, item, fourcc("TEXT"), &size) == noErr) {
    if (const OSErr err = readflavor(drag, item, fourcc("TEXT"), &text.h); err != noErr) return err;
    if (GetFlavorDataSize(drag, item, fourcc("styl"), &size) == noErr) {
      if (const OSErr err = readflavor(drag, item, fourcc("styl"), &styles.h); err != noErr) return err;
    }
  } else if (const OSErr err = readfile(drag, item, control, &text.h); err != noErr) {
    return err;
  }
  if (text.h == nullptr) return noErr;

  selectend(rec);
  OSErr err;
  std::u16string decoded;
  if (!control && decode(text.h, &decoded)) {
    // Line ends are changed after decoding, because in UTF-16 bytes a 0x0A may be half of another
    // character.
    const std::u16string normal = withcrlineends(decoded);
    const SInt32 end = TXGetTextLength(rec);
    err = TXPutCFString(end, end, &normal, 0, rec);
  } else {
    // Reached with control down or when the encoding is not one decode handles; the bytes go in
    // unchanged, with the styles if there were any.
    err = TXInsert(*text.h, SInt32(GetHandleSize(text.h)), styles.h, nullptr, rec);
  }
  selectend(rec);
  return err;
}
