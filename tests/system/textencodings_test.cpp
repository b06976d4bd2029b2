// File kinds by extension, the sniffing of incoming bytes and the conversions between encodings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/files/catalog.h"
#include "platform/core/files/filetypes.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/core/textencoding.h"
#include "exchange/drag/dragstate.h"
#include "platform/gui/drag.h"
#include "platform/gui/events.h"
#include "system/filekinds.h"
#include "system/textencodings.h"
#include "tests/support/tempdir.h"

namespace {

OSType extensiontype(const char* extension) {
  Str255 e{};
  SetPascal(e, extension);
  return FileTypeFromExtension(e);
}
OSType nametype(const char* name) {
  Str255 n{};
  SetPascal(n, name);
  return FileExtensionToType(n);
}

struct handle {
  Handle h = nullptr;
  explicit handle(std::string_view bytes) { PtrToHand(bytes.data(), &h, Size(bytes.size())); }
  ~handle() { DisposeHandle(h); }
  std::string text() const { return {*h, std::size_t(GetHandleSize(h))}; }
};

TEST(FileKinds, ExtensionsWithoutADragTakeTheirTableType) {
  struct kindcase {
    const char* extension;
    OSType type;
  };
  const kindcase cases[] = {{".HTML", fourcc("RTF ")}, {".htm", fourcc("RTF ")},  {".webarchive", fourcc("RTF ")},
                            {".DOC", fourcc("W8BN")},  {".docx", fourcc("DOCX")}, {".PDF", fourcc("PDF ")},
                            {".plist", fourcc("TEXT")}, {".txtn", fourcc("TEXT")}, {".Ttro", fourcc("TEXT")},
                            {".pict", fourcc("PICT")}, {".rtfd", fourcc("RTFD")}, {".gz", 0},
                            {"", 0},                   {"HTML", 0}};
  for (const kindcase& c : cases) EXPECT_EQ(extensiontype(c.extension), c.type) << c.extension;
  EXPECT_EQ(nametype("notes.TXT"), fourcc("TEXT"));
  EXPECT_EQ(nametype("a.tar.gz"), 0u) << "only the last extension counts";
  EXPECT_EQ(nametype("README"), 0u);
}

// The keys held at the mouse-down of the current drag choose an HTML file's or a web archive's
// form: its source with control (before any shift row), HTML or a web archive with shift.
TEST(FileKinds, TheKeysOfTheCurrentDragChooseTheFormOfHTMLAndWebArchives) {
  struct keycase {
    const char* extension;
    EventModifiers keys;
    OSType type;
  };
  const keycase cases[] = {
      {".HTML", 0, fourcc("RTF ")},          {".html", controlKey, fourcc("TEXT")},
      {".htm", shiftKey, fourcc("HTML")},    {".HTML", controlKey | shiftKey, fourcc("TEXT")},
      {".webarchive", 0, fourcc("RTF ")},    {".WEBARCHIVE", controlKey, fourcc("TEXT")},
      {".webarchive", shiftKey, fourcc("weba")}, {".txt", shiftKey, fourcc("TEXT")},
      {".rtf", controlKey, fourcc("RTF ")},  {".pdf", shiftKey, fourcc("PDF ")},
      {".HTML", optionKey, fourcc("RTF ")},  {".gz", controlKey, 0},
  };
  for (const keycase& c : cases) {
    DragRef drag = nullptr;
    ASSERT_EQ(NewDrag(&drag), noErr);
    EventRecord down{};
    down.what = mouseDown;
    down.modifiers = c.keys;
    TrackDrag(drag, &down, nullptr);  // without a window system it ends at once, keeping the keys
    setcurrentdrag(drag);
    EXPECT_EQ(extensiontype(c.extension), c.type) << c.extension << " with keys " << c.keys;
    EXPECT_EQ(nametype((std::string("page") + c.extension).c_str()), c.type) << c.extension;
    setcurrentdrag(nullptr);
    DisposeDrag(drag);
  }
  EXPECT_EQ(extensiontype(".HTML"), fourcc("RTF ")) << "once the drag is over no key counts";
}

TEST(TextEncodings, SniffingDecidesInTableOrder) {
  struct sniffcase {
    std::string bytes;
    UInt32 encoding;
    std::string left;
  };
  const sniffcase cases[] = {
      {"\xEF\xBB\xBF", kSniffedUTF8, ""},
      {std::string("\xFE\xFF\x00\x41", 4), kSniffedUTF16BE, std::string("\x00\x41", 2)},
      {std::string("\xFF\xFEh\x00", 4), kSniffedUTF16LE, std::string("h\x00", 2)},
      {"{\\rtf1 caf\xC3\xA9}", kSniffedMacRoman, "{\\rtf1 caf\xC3\xA9}"},
      {"%PDF-1.", kSniffedUTF8, "%PDF-1."},  // too short for a PDF document
      {"x", kSniffedMacRoman, "x"},
      {"caf\x8E", kSniffedMacRoman, "caf\x8E"},
      {std::string("\x00h\x00i", 4), kSniffedUTF16BE, std::string("\x00h\x00i", 4)},
      // A Word document the glue cannot convert is not taken for RTF: the tests go on.
      {"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", kSniffedMacRoman, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"},
  };
  for (const sniffcase& c : cases) {
    handle h(c.bytes);
    EXPECT_EQ(sniffEncoding(h.h), c.encoding) << c.left;
    EXPECT_EQ(h.text(), c.left);
  }
}

TEST(TextEncodings, StringConversionsEndLinesWithReturnAndMarkWhatCannotBeHeld) {
  struct convertcase {
    std::string bytes;
    UInt32 source, target;
    OSErr status;
    std::string after;
  };
  const convertcase cases[] = {
      {"a\r\nb\nc", 0, 0, noErr, "a\rb\rc"},
      {"", 0, 0, noErr, ""},
      {"\xC3\xA9\xD0\x96", kSniffedUTF8, 0, noErr, "\x8E?"},
      {"\xC3(", kSniffedUTF8, 0, -41, "\xC3("},
      {std::string("h\x00i\x00\n\x00", 6), kSniffedUTF16LE, 0, noErr, "hi\r"},
      {"\x8E", 0, kSniffedUTF16BE, noErr, std::string("\x00\xE9", 2)},
      {"\x80", 0x0500, kSniffedUTF8, noErr, "\xE2\x82\xAC"},
      {"\xE9", 0x0600, 0, -41, "\xE9"},
      {"x", 0x7777, 0, -41, "x"},
  };
  for (const convertcase& c : cases) {
    handle h(c.bytes);
    EXPECT_EQ(cfconvertextencoding(h.h, c.source, c.target), c.status) << c.bytes;
    EXPECT_EQ(h.text(), c.after) << c.bytes;
  }
}

TEST(TextEncodings, UnicodeFormatsConvertWholeCharacters) {
  handle japanese(std::string("\x65\xE5\x67\x2C", 4));  // 日本 in UTF-16 big-endian
  EXPECT_EQ(convertextencoding(japanese.h, 4, 2), noErr);
  EXPECT_EQ(japanese.text(), "\xE6\x97\xA5\xE6\x9C\xAC");
  EXPECT_EQ(convertextencoding(japanese.h, 2, 7), noErr);
  EXPECT_EQ(japanese.text(), std::string("\xE5\x65\x00\x00\x2C\x67\x00\x00", 8));
  EXPECT_EQ(convertextencoding(japanese.h, 7, 5), noErr);
  EXPECT_EQ(japanese.text(), std::string("\xE5\x65\x2C\x67", 4));
  EXPECT_EQ(convertextencoding(japanese.h, 1, 2), kTextUnsupportedEncodingErr) << "UTF-7";
  handle cut("\xE6\x97");
  EXPECT_EQ(convertextencoding(cut.h, 2, 4), kTECPartialCharErr);
  EXPECT_EQ(cut.text(), "\xE6\x97");
  EXPECT_EQ(convertextencoding(nullptr, 2, 4), noErr);
}

}  // namespace

namespace {

TEST(FileKinds, AFilesTypeCreatorAndExtensionComeFromTheCatalog) {
  TempDir dir;
  const std::string path = dir.path() + "/notes.old.Txt";
  std::ofstream(path) << "x";
  FSRef ref{};
  ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(path.c_str()), &ref, nullptr), noErr);
  FSCatalogInfo info{};
  info.finderInfo.fileType = fourcc("TEXT");
  info.finderInfo.fileCreator = fourcc("ttxt");
  ASSERT_EQ(FSSetCatalogInfo(&ref, kFSCatInfoFinderInfo, &info), noErr);
  OSType type = 0, creator = 0;
  Str255 extension{}, kind{}, content{};
  SetPascal(kind, "old");
  EXPECT_EQ(FSTypeAndExtension(&ref, &type, &creator, extension, kind, content), noErr);
  EXPECT_EQ(type, fourcc("TEXT"));
  EXPECT_EQ(creator, fourcc("ttxt"));
  EXPECT_EQ(PascalView(extension), ".Txt");
  EXPECT_EQ(kind[0], 0);
  EXPECT_EQ(FSTypeAndExtension(&ref, nullptr, nullptr, extension, nullptr, nullptr), noErr) << "any out may be null";

  std::filesystem::remove(path);
  type = 7;
  EXPECT_NE(FSTypeAndExtension(&ref, &type, nullptr, nullptr, nullptr, nullptr), noErr);
  EXPECT_EQ(type, 7u) << "untouched on the catalog's error";
}

}  // namespace
