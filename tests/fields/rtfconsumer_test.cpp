// Our RTF read by another program: pandoc must see the styles, the link, the letters and the title.
#include "fields/rtf/rtfdocument.h"
#include "platform/core/files/wholefile.h"
#include "platform/gui/draw/fontregistry.h"
#include "platform/core/macroman.h"
#include "platform/core/memory.h"
#include "rtfsupport.h"
#include "tests/support/guiapplication.h"
#include "tests/support/installedprogram.h"
#include "tests/support/tempdir.h"
#include "tests/textengine/textsupport.h"
#include "textengine/txinfo.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

// Writes a styled record as an RTF file, runs pandoc over it and searches the native output for
// the elements the styles should become. The record is built first, then saved in a temporary
// folder, then converted twice: once for the body and once with -s for the title. Both outputs
// pass through Squeezed, so the expected strings must be written without spaces.
std::string OutputOf(const std::string& command) {
  std::string out;
  std::FILE* pipe = ::popen(command.c_str(), "r");
  // An empty result makes the searches in the test fail with a message instead of reading from a
  // null pipe.
  if (!pipe) return out;
  std::array<char, 4096> buffer{};
  while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
  ::pclose(pipe);
  return out;
}

std::string Squeezed(std::string text) {
  // This also removes spaces inside quoted strings, not just the layout between elements.
  std::erase_if(text, [](char c) { return c == ' ' || c == '\n'; });
  return text;
}

Handle TextHandle(std::string_view text) {
  Handle h = nullptr;
  EXPECT_EQ(PtrToHand(text.data(), &h, Size(text.size())), noErr);
  return h;
}

TEST(RTFConsumer, PandocReadsStylesLinksLettersAndTitle) {
  KV_REQUIRE_PROGRAM("pandoc", "pandoc");
  EnsureGuiApplication();
  CurrentWorld world(kFontIDHelvetica, 12);
  TestRecord rec;
  // Bytes 0x80-0x9F are accented letters in Mac Roman: é is 0x8E, ü 0x9F, ñ 0x96.
  std::string letters;
  // The counter is an int because 0x9F does not fit a signed char. The loop adds 32 letters.
  for (int c = 0x80; c <= 0x9F; ++c) letters.push_back(char(c));
  // The style ranges below are offsets into this string: bold 0-4, italic 5-11, under 12-17, code
  // 18-22. The letters fill 23-54, and the L is at 56 of 57 bytes.
  const std::string text = "bold italic under code " + letters + " L";
  rec.setText(text);
  // The base font covers the whole text and is set first; set after the Courier run, it would
  // overwrite it.
  SetAttribute<SInt16>(rec, 0, SInt32(text.size()), fourcc("font"), kFontIDHelvetica);
  SetAttribute<UInt8>(rec, 0, 4, fourcc("bold"), 1);
  SetAttribute<UInt8>(rec, 5, 11, fourcc("ital"), 1);
  SetAttribute<UInt8>(rec, 12, 17, fourcc("undl"), 1);
  SetAttribute<SInt16>(rec, 18, 22, fourcc("font"), kFontIDCourier);
  const SInt32 link = SInt32(text.size()) - 1;
  InsertIota(rec, link, fourcc("HLnk"), TextHandle("here"), Point{12, 20}, "https://example.org/", fourcc("TLnk"));
  ASSERT_EQ(TXSetProperty(kRTFInfoOwner, fourcc("Titl"), 9, "The Title", rec), noErr);

  TempDir dir;
  const std::string path = dir.file("doc.rtf");
  ASSERT_TRUE(ReplaceWholeFile(path, path + ".XXXXXX", WrittenRTF(rec, 1), 0644));
  // pandoc's native form, without its layout spaces; letters above 127 appear as \<code point>.
  const std::string native = Squeezed(OutputOf("pandoc -f rtf -t native " + path + " 2>&1"));
  std::string escaped;
  // Byte 0x8E is é, U+00E9, so it is expected as \233.
  for (char c : letters) escaped += "\\" + std::to_string(UInt32(UnicodeFromMacRoman(UInt8(c))));
  for (const std::string& expected :
       {std::string("Strong[Str\"bold\"]"), std::string("Emph[Str\"italic\"]"),
        std::string("Underline[Str\"under\"]"), std::string("Code(\"\",[],[])\"code\""),
        "Str\"" + escaped + "\"", std::string("Link(\"\",[],[])[Str\"here\"](\"https://example.org/\",\"\")")}) {
    EXPECT_NE(native.find(expected), std::string::npos) << expected << "\n" << native;
  }
  // Without -s pandoc prints the body alone, and the title would not appear.
  const std::string standalone = Squeezed(OutputOf("pandoc -s -f rtf -t native " + path + " 2>&1"));
  EXPECT_NE(standalone.find("(\"title\",MetaInlines[Str\"The\",Space,Str\"Title\"])"), std::string::npos)
      << standalone;
}

}  // namespace
