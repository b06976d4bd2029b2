// Typed content: type words and extensions to content codes, the decoder steps, and files read
// whole for fields.
#include "fields/typedcontent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "tests/system/systemtestsupport.h"

namespace {

using namespace std::string_literals;

TEST(TypedContent, ExtensionsGiveContentCodes) {
  struct Case {
    const char* path;
    const char* type;
    SInt16 code;
  } cases[] = {
      {"Disk:notes.RTF", "RTF", kContentRTF}, {"readme", "", kContentOther},   {"a.b.JPG", "JPG", kContentJPEG},
      {"ends.", "", kContentOther},           {"Pic.PcT", "PcT", kContentPicture}, {"page.htm", "htm", kContentHTML},
      {"x.webarchive", "webarchive", kContentWebArchive}, {"x.docx", "docx", kContentDocx},
      {"x.utf8", "utf8", kContentUTF8},       {"x.pictures", "pictures", kContentOther}, {"", "", kContentOther},
  };
  for (const Case& c : cases) {
    Str255 path, type, fromhandle;
    SetPascal(path, c.path);
    typefromurl(path, type);
    EXPECT_EQ(pascaltext(type), c.type) << c.path;
    Handle h = texthandle(c.path);
    typefromurlh(h, fromhandle);
    EXPECT_EQ(pascaltext(fromhandle), c.type) << c.path;
    DisposeHandle(h);
    urldecoder state{};
    state.pictureflags = 7;
    EXPECT_EQ(url_set_type(&state, type), 0);
    EXPECT_EQ(state.contentcode, c.code) << c.path;
    EXPECT_EQ(state.pictureflags, c.code == kContentPicture ? 0 : 7) << c.path;
  }
}

TEST(TypedContent, DecoderStepsCountInputAndFreeWhatTheyMade) {
  urldecoder state{};
  url_set_buf(&state, "abc", 3);
  url_set_buf(&state, "de", 2);
  EXPECT_EQ(state.totalinput, 5u);
  url_set_buf(&state, nullptr, 0);
  EXPECT_EQ(state.totalinput, 0u);
  state.contentcode = kContentJPEG;
  state.jpegdata = NewHandle(10);
  const long handles = LiveHandleCount();
  EXPECT_EQ(url_decompress_init(&state), 0);
  EXPECT_EQ(url_decompress(&state), 0);
  EXPECT_EQ(url_decompress_done(&state), 0);
  EXPECT_EQ(state.jpegdata, nullptr);
  EXPECT_EQ(LiveHandleCount(), handles - 1);
}

// RTF content decoded buffer by buffer, a keyword split between two: the style scrap holds the
// text with a bold run and a plain one, and is freed at the end.
TEST(TypedContent, RtfContentIsDecodedIntoAStyleScrap) {
  urldecoder state{};
  state.contentcode = kContentRTF;
  const long handles = LiveHandleCount();
  ASSERT_EQ(url_decompress_init(&state), 0);
  ASSERT_NE(state.stylescrap, nullptr);
  for (const std::string_view buffer : {"{\\rtf1\\ansi {\\b bo", "ld} caf\\'e9}"}) {
    url_set_buf(&state, buffer.data(), UInt32(buffer.size()));
    EXPECT_EQ(url_decompress(&state), 0);
  }
  const auto* bytes = reinterpret_cast<const unsigned char*>(*state.stylescrap);
  const Size size = GetHandleSize(state.stylescrap);
  const int runs = bytes[0] << 8 | bytes[1];
  ASSERT_EQ(runs, 2);
  const auto run = [&](int i) { return bytes + 2 + 20 * i; };
  EXPECT_EQ(run(0)[10] & 1, 1);  // bold
  EXPECT_EQ(run(1)[10] & 1, 0);
  EXPECT_EQ(run(1)[3], 4);  // the plain run starts after "bold"
  const std::string text(reinterpret_cast<const char*>(run(2)), size_t(size - 2 - 20 * runs - 14));
  EXPECT_EQ(text, "bold caf\xE9");  // characters are not converted
  EXPECT_EQ(url_decompress_done(&state), 0);
  EXPECT_EQ(state.stylescrap, nullptr);
  EXPECT_EQ(LiveHandleCount(), handles);
}

std::string txtn(std::uint32_t count, const std::string& text) {
  return "\0\0\0\0utxt"s + char(count >> 24) + char(count >> 16) + char(count >> 8) + char(count) + text;
}

TEST(TypedContent, FilesAreReadWholeWithTheirSpecialForms) {
  HFSTree tree;
  // One object, true, at offset 8; its offset at 9; the trailer.
  const std::string binarylist = "bplist00\x09\x08"s + std::string(6, '\0') + "\x01\x01" + std::string(7, '\0') +
                                 "\x01" + std::string(8, '\0') + std::string(7, '\0') + "\x09";
  struct Case {
    const char* name;
    std::string bytes;
    SInt16 asked;
    SInt16 result;
    SInt16 code;
    std::string data;  // "<xml>" for a property list's XML text
  } cases[] = {
      {"plain.txt", "hello\r", kContentOther, 0, kContentText, "hello\r"},
      {"kept.txt", "hello", kContentUnicodeText, 0, kContentUnicodeText, "hello"},
      {"empty.txt", "", kContentOther, 163, kContentOther, ""},
      {"note.txtn", txtn(4, "ABCDEF"), kContentOther, 0, kContentText, "ABCD"},
      {"past.TXTN", txtn(1000, "AB"), kContentOther, 0, kContentText, "AB"},
      {"raw.txtn", txtn(4, "ABCDEF"), kContentRawText, 0, kContentRawText, txtn(4, "ABCDEF")},
      {"other.txtn", "\0\0\0\0text\0\0\0\1Z"s, kContentOther, 0, kContentText, "\0\0\0\0text\0\0\0\1Z"s},
      {"short.txtn", "\0\0\0\0utxt\0\0\0"s, kContentOther, 0, kContentText, "\0\0\0\0utxt\0\0\0"s},
      {"list.plist", binarylist, kContentOther, 0, kContentText, "<xml>"},
      {"text.plist", "not a list", kContentOther, 0, kContentText, "not a list"},
  };
  for (const Case& c : cases) tree.makefile(c.name, c.bytes);
  for (const Case& c : cases) {
    Str255 name;
    SetPascal(name, c.name);
    SInt16 code = c.asked;
    Handle data = reinterpret_cast<Handle>(1);
    EXPECT_EQ(getextdata(name, kBootVolumeRefNum, tree.folderid(), &code, &data), c.result) << c.name;
    EXPECT_EQ(code, c.code) << c.name;
    if (c.result != 0) {
      EXPECT_EQ(data, nullptr) << c.name;
    } else if (c.data == "<xml>") {
      EXPECT_EQ(textof(data).rfind("<?xml", 0), 0u) << c.name;
      EXPECT_NE(textof(data).find("<true/>"), std::string::npos) << textof(data);
    } else {
      EXPECT_EQ(textof(data), c.data) << c.name;
    }
    if (c.result == 0) DisposeHandle(data);
  }

  // Missing files; a file past the longest read is refused rather than cut.
  tree.makefile("huge.txt");
  std::filesystem::resize_file(tree.posix("huge.txt"), kLongestContentFile + 1);
  struct Refusal {
    const char* name;
    SInt32 folder;
    SInt16 result;
  } refusals[] = {{"missing.txt", tree.folderid(), 183}, {"x.txt", 0x7FFFFFF0, 186}, {"huge.txt", tree.folderid(), 37}};
  for (const Refusal& r : refusals) {
    Str255 name;
    SetPascal(name, r.name);
    SInt16 code = kContentOther;
    Handle data = nullptr;
    EXPECT_EQ(getextdata(name, kBootVolumeRefNum, r.folder, &code, &data), r.result) << r.name;
    EXPECT_EQ(data, nullptr);
  }
}

TEST(TypedContent, CharacterHelpersStayWithinTheLength) {
  char text[] = "a,b,c;d,e";
  EXPECT_EQ(strnchr(text, ',', 9), text + 1);
  EXPECT_EQ(strnchr(text, ';', 5), nullptr);
  EXPECT_EQ(strnchr(text, 'a', 0), nullptr);
  myreplacechar(text, 5, ',', '\t');
  EXPECT_STREQ(text, "a\tb\tc;d,e");
}

}  // namespace
