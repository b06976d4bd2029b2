// Field text export: each format's bytes are made whole in memory (or, for packages, in their
// folder) before the target file is replaced, so a failure keeps what was there.
#include "exchange/export/textexport.h"

#include "exchange/export/documentroutes.h"
#include "exchange/export/exportfiles.h"
#include "fields/fieldobjects.h"
#include "fields/rtf/rtfentries.h"
#include "platform/core/macroman.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "shell/globals.h"
#include "store/memoryguard.h"
#include "system/filerefs.h"
#include "textengine/editing/txstreaming.h"
#include "textengine/formats/unicodetext.h"
#include "textengine/txrecord.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include <system_error>

// Every entry starts out null, so each one must be tested before it is called; a null entry is
// answered with kNoDocumentConversion.
documentroutes documenthooks{};

namespace {

constexpr short kErrCannotWrite = 13, kErrNoMemory = 37, kErrUnknownType = 182, kErrNotAFolder = 186;
// Added to the text length in the memory check before a package is built: 1000 characters ask for
// 1340 bytes.
constexpr SInt32 kPackageSlack = 340;
constexpr SInt16 kLittleEndianFlag = 0x4;
// Asks the path service for a POSIX path in UTF-8, the form that the file calls and the package
// conversions here take.
constexpr UInt32 kUTF8Encoding = 0x08000100;

enum class textform { plain, utf16, utf8, rtf, rtfd, word, wordxml, html, webarchive };

// Maps a file type to the way its bytes are made. Several types share the plain form, yet the file
// is still recorded under the type that was asked for. An unlisted type leaves *form untouched.
bool formof(OSType type, textform* form) {
  switch (type) {
    case fourcc("TEXT"):
    case fourcc("WDBN"):
    case fourcc("OXML"):
    case fourcc("OSIS"): *form = textform::plain; return true;
    case fourcc("utxt"): *form = textform::utf16; return true;
    case fourcc("UTF8"): *form = textform::utf8; return true;
    case fourcc("RTF "): *form = textform::rtf; return true;
    case fourcc("RTFD"): *form = textform::rtfd; return true;
    case fourcc("W8BN"): *form = textform::word; return true;
    case fourcc("DOCX"): *form = textform::wordxml; return true;
    case fourcc("HTML"): *form = textform::html; return true;
    case fourcc("weba"): *form = textform::webarchive; return true;
    default: return false;
  }
}

// A handle freed on every path.
class ownedhandle {
 public:
  // The default makes an empty handle, which is null when memory is short, so users test get()
  // first. Passing nullptr gives an empty owner for address() to fill.
  explicit ownedhandle(Handle h = NewHandle(0)) : h_(h) {}
  ~ownedhandle() {
    if (h_ != nullptr) DisposeHandle(h_);
  }
  // A copy would dispose of the same handle twice.
  ownedhandle(const ownedhandle&) = delete;
  ownedhandle& operator=(const ownedhandle&) = delete;
  Handle get() const { return h_; }
  // For routines that hand back a new handle. Use it only while the owner is empty, because a
  // handle overwritten this way is no longer freed.
  Handle* address() { return &h_; }
  // Copies the contents, so the string stays good after the handle is disposed of.
  std::string bytes() const { return h_ ? std::string(*h_, std::size_t(GetHandleSize(h_))) : std::string(); }

 private:
  Handle h_;
};

// The document made from a temporary package by the conversion, the package removed afterwards.
SInt32 packageconversion(OSErr (*convert)(Handle), TXHandle rec, std::string* bytes) {
  // Both services are tested before anything is created, so a missing conversion leaves no
  // temporary package behind.
  if (convert == nullptr || documenthooks.TempRTFDPathNameHFS == nullptr) return kNoDocumentConversion;
  ownedhandle path(nullptr);
  if (const OSErr err = documenthooks.TempRTFDPathNameHFS(path.address(), kUTF8Encoding)) return err;
  // Kept as a separate copy because the conversion replaces the path in the handle with the
  // finished document, and the folder's name is still needed to remove it.
  const std::string folder = path.bytes();
  if (folder.empty()) return kErrCannotWrite;
  // The package is only read again: its text needs no closing return.
  SInt32 result = writertfdpackage(folder, rec, nullptr, 0);
  if (result == 0) {
    result = convert(path.get());
    if (result == 0) *bytes = path.bytes();
  }
  // Reached after failures of the writer and the conversion too. The removal reports through this
  // variable instead of throwing, and its error does not displace the result.
  std::error_code error;
  std::filesystem::remove_all(folder, error);
  return result;
}

// Writes the whole text as RTF into a handle; a conversion, when given, then replaces that RTF in
// place. A null convert means plain RTF is wanted, so callers must themselves refuse a missing
// conversion.
SInt32 rtfbytes(TXHandle rec, const char* footer, std::string* bytes, OSErr (*convert)(Handle)) {
  ownedhandle rtf;
  if (rtf.get() == nullptr) return kErrNoMemory;
  if (const SInt32 err = RTFWriteHandleCrutch(0, TXGetTextLength(rec), rec, rtf.get(), footer, 1)) return err;
  if (convert != nullptr)
    if (const OSErr err = convert(rtf.get())) return err;
  *bytes = rtf.bytes();
  return 0;
}

// Shared by UTF-16 and UTF-8, which differ only in format and options. *bytes is set only on
// success.
SInt32 unicodebytes(SInt32 start, SInt32 end, TXHandle rec, TextEncodingFormat format, UInt32 options,
                    std::string* bytes) {
  ownedhandle out;
  if (out.get() == nullptr) return kErrNoMemory;
  if (const OSErr err = TXGetTextRangeAsUnicode(start, end, out.get(), nullptr, nullptr, 0, format, options, rec))
    return err;
  *bytes = out.bytes();
  return 0;
}

// The bytes of a text export with each text link's placeholder (0x01, or U+FFFC in UTF-16) made
// the link's text; the placeholders of other objects stay.
std::string withlinktexts(const std::string& bytes, textform form, bool little,
                          const std::vector<std::optional<std::string>>& links) {
  // Links hold one entry per placeholder in text order, empty for objects that are not text links.
  // With no link text among them the bytes go back unchanged.
  if (std::none_of(links.begin(), links.end(), [](const auto& link) { return link.has_value(); })) return bytes;
  const std::size_t unit = form == textform::utf16 ? 2 : 1;
  // U+FFFC is stored as FC FF in little-endian order and FF FC in big-endian, so the search must
  // use the same order the text was written in.
  const std::string placeholder = unit == 1 ? std::string("\x01") : little ? std::string("\xFC\xFF") : std::string("\xFF\xFC");
  std::string out;
  std::size_t next = 0;
  // Steps by whole units, so in UTF-16 the second byte of one character and the first of the next
  // are never taken together for a placeholder.
  for (std::size_t at = 0; at + unit <= bytes.size(); at += unit) {
    const std::string_view piece(bytes.data() + at, unit);
    // The index moves on at each placeholder, even one that is kept, which is why the branches
    // below read next - 1. With links {none, "Home"} the plain text a, 0x01, b, 0x01 becomes a,
    // 0x01, b, Home.
    if (piece != placeholder || next >= links.size() || !links[next++]) {
      out += piece;
    } else if (form == textform::plain) {
      out += *links[next - 1];
    } else if (form == textform::utf8) {
      out += MacRomanToUTF8(*links[next - 1]);
    } else {
      for (char16_t c : MacRomanToUTF16(*links[next - 1])) {
        const char high = char(c >> 8), low = char(c & 0xFF);
        // The link's text must follow the byte order of the text around it: "A" is 0x0041, so 41
        // 00 in little-endian and 00 41 in big-endian.
        out += little ? std::string{low, high} : std::string{high, low};
      }
    }
  }
  return out;
}

// The file's new contents in the form: 0, or the error that keeps the file as it is.
SInt32 documentbytes(textform form, SInt32 start, SInt32 end, SInt16 flags, TXHandle rec, const char* footer,
                     std::string* bytes) {
  // Only the plain, UTF-16 and UTF-8 forms use start and end; the RTF-based ones take the whole
  // record.
  switch (form) {
    case textform::plain: {
      ownedhandle text;
      if (text.get() == nullptr) return kErrNoMemory;
      if (const OSErr err = TXStreamRange(start, end, fourcc("TEXT"), 0, text.get(), rec)) return err;
      *bytes = text.bytes();
      return 0;
    }
    case textform::utf16:
      return unicodebytes(start, end, rec, kUnicode16BitFormat,
                          getOptionByteOrder | ((flags & kLittleEndianFlag) ? UInt32(getOptionLittleEndian) : 0u), bytes);
    case textform::utf8: return unicodebytes(start, end, rec, kUnicodeUTF8Format, getOptionByteOrder, bytes);
    case textform::rtf: return rtfbytes(rec, footer, bytes, nullptr);
    case textform::word:
      // Tested here because rtfbytes reads a null conversion as a request for plain RTF, and would
      // otherwise put RTF into a file typed as Word.
      if (documenthooks.convertrtftoword == nullptr) return kNoDocumentConversion;
      return rtfbytes(rec, footer, bytes, documenthooks.convertrtftoword);
    case textform::wordxml:
      if (documenthooks.convertrtftowordxml == nullptr) return kNoDocumentConversion;
      return rtfbytes(rec, footer, bytes, documenthooks.convertrtftowordxml);
    case textform::html: return packageconversion(documenthooks.convertrtfdtohtml, rec, bytes);
    case textform::webarchive: return packageconversion(documenthooks.convertrtfdtowebarchive, rec, bytes);
    // FSWESave writes packages itself before it gets here, since a folder has no single run of
    // bytes to return.
    case textform::rtfd: break;
  }
  return kErrUnknownType;
}

}  // namespace

// Checks the type, record and path before making any content, then builds all the bytes and
// replaces the file last, so an earlier error leaves the file alone. RTFD is the exception: it is
// written directly into its folder.
short FSWESave(SInt32 start, SInt32 end, SInt16 volume, SInt32 folderid, ConstStr255Param name, OSType type,
               SInt16 flags, TXHandle rec, const char* footer) {
  textform form{};
  if (!formof(type, &form)) return kErrUnknownType;
  if (rec == nullptr) return kErrNoMemory;
  std::string posix;
  // The 227 of exportpathof is turned into 13 here, the error this function uses for a file that
  // cannot be written.
  if (exportpathof(volume, folderid, name, &posix) != 0) return kErrCannotWrite;
  // Only the three forms that build an RTFD package get this check. HTML and web archives are
  // included because they are converted from a temporary one.
  if (form == textform::rtfd || form == textform::html || form == textform::webarchive)
    if (nomemory(Size(TXGetTextLength(rec)) + kPackageSlack)) return kErrNoMemory;
  if (form == textform::rtfd) return short(writertfdpackage(posix, rec, footer));
  std::string bytes;
  if (const SInt32 err = documentbytes(form, start, end, flags, rec, footer, &bytes)) return short(err);
  // Link texts are put in only for the three text forms. They are gathered over the same range as
  // the bytes, which keeps placeholders and links in step.
  if (form == textform::plain || form == textform::utf8 || form == textform::utf16)
    bytes = withlinktexts(bytes, form, (flags & kLittleEndianFlag) != 0, TXLinkTextsInRange(rec, start, end));
  // The type as asked for is recorded, not the form, so a 'WDBN' file holds plain text but keeps
  // that type.
  return writeexportfile(posix, bytes, type) ? 0 : kErrCannotWrite;
}

short wewritefiletopath(TXHandle rec, Handle path, OSType type, const char* footer) {
  if (path == nullptr || GetHandleSize(path) == 0) return kErrNotAFolder;
  const std::string_view text(*path, std::size_t(GetHandleSize(path)));
  Str255 name;
  SInt16 volume = 0;
  SInt32 folderid = 0;
  // A bare name goes to the program's folder, unlike in exportpath, which prefers the chosen
  // default folder. Other paths are resolved by decomposepath, and any failure there becomes 186.
  if (text.find(':') == std::string_view::npos && !namesposixpath(text)) {
    SetPascal(name, text);
    volume = mainglobals.appvref;
    folderid = mainglobals.appdirid;
  } else if (decomposepath(path, name, &volume, &folderid, nullptr) != 0) {
    return kErrNotAFolder;
  }
  return FSWESave(0, TXGetTextLength(rec), volume, folderid, name, type, 0, rec, footer);
}
