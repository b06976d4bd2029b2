// The streaming RTF reader: text, style runs, tables, buffer splits and the limits.
#include "fields/rtf/rtfstreamreader.h"
#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/fontregistry.h"
#include "shell/globals.h"
#include "values/stringlists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Decodes RTF with the streaming reader and compares the finished handle with expected style runs,
// text and trailing settings. Decode initializes a state, feeds it one or more buffers, has Parse
// take the handle apart and then ends the state; the same state carries over between buffers,
// which the split tests rely on. The fixture swaps known values into the global paint settings and
// an empty handle into the global result text, because the reader takes its defaults from the one
// and reports a reached limit in the other.
struct StyleRun {
  SInt32 offset;
  SInt16 font;
  UInt8 face;
  SInt16 size;
  UInt16 red, green, blue;
  bool operator==(const StyleRun&) const = default;
};

// Lets a failed comparison print its runs. The face is cast to int because a UInt8 would print as
// a character.
std::ostream& operator<<(std::ostream& os, const StyleRun& r) {
  return os << "{" << r.offset << " font " << r.font << " face " << int(r.face) << " size " << r.size << " rgb "
            << r.red << "," << r.green << "," << r.blue << "}";
}

struct Output {
  std::vector<StyleRun> runs;
  std::string text;
  std::string tail;
  bool operator==(const Output&) const = default;
};

// The handle holds a two-byte run count, 20 bytes for each run, the text and a 14-byte tail, with
// the numbers in big-endian order. With three runs the text starts at 2 + 60 = 62.
Output Parse(Handle h) {
  Output out;
  const std::string bytes(*h, std::size_t(GetHandleSize(h)));
  const int count = getbe16s(bytes.data());
  std::size_t at = 2;
  for (int i = 0; i < count; ++i, at += 20) {
    const char* r = bytes.data() + at;
    // Bytes 4 to 7 and byte 11 of a run are not read, so no test here checks them.
    out.runs.push_back({getbe32s(r), getbe16s(r + 8), UInt8(r[10]), getbe16s(r + 12), getbe16(r + 14),
                        getbe16(r + 16), getbe16(r + 18)});
  }
  // No text length is stored; it is what remains between runs and tail. One run and five
  // characters make 41 bytes, and 41 - 22 - 14 = 5.
  out.text = bytes.substr(at, bytes.size() - at - 14);
  out.tail = bytes.substr(bytes.size() - 14);
  return out;
}

Output Decode(const std::vector<std::string>& buffers) {
  RTFStreamState state;
  Handle h = nullptr;
  EXPECT_EQ(RTFInitialize(&h, &state), noErr);
  for (const std::string& b : buffers) EXPECT_EQ(RTFDecode(h, b.data(), long(b.size()), &state), noErr);
  // Parse copies what it needs, so it has to run before RTFDone gets the handle.
  Output out = Parse(h);
  RTFDone(h, &state);
  return out;
}

// Naming the vector type sends the call to the overload above instead of back to this one.
Output Decode(const std::string& rtf) { return Decode(std::vector<std::string>{rtf}); }

SInt16 Family(const char* name) {
  Str255 pascal{};
  // A Pascal string keeps its length in the first byte, so names may have at most 255 characters.
  pascal[0] = UInt8(std::strlen(name));
  std::memcpy(pascal + 1, name, pascal[0]);
  SInt16 family = 0;
  GetFNum(pascal, &family);
  return family;
}

class RTFStreamReader : public testing::Test {
 protected:
  void SetUp() override {
    // These globals outlive the test, so they are saved here and put back in TearDown.
    saved_ = mainglobals.paint;
    // Font 3 and size 10 are what runs show when the RTF sets neither.
    mainglobals.paint.textfont = 3;
    mainglobals.paint.textsize = 10;
    mainglobals.paint.textstyle = 0;
    mainglobals.paint.textalign = -2;
    mainglobals.paint.textheight = -1;
    savedResult_ = mainglobals.resulttext;
    mainglobals.resulttext = NewHandle(0);
  }
  void TearDown() override {
    // The test's own handle is freed before the saved one takes its place; the other way round
    // would free the saved one.
    DisposeHandle(mainglobals.resulttext);
    mainglobals.resulttext = savedResult_;
    mainglobals.paint = saved_;
  }
  static std::string Result() {
    return std::string(*mainglobals.resulttext, std::size_t(GetHandleSize(mainglobals.resulttext)));
  }

 private:
  paintsettings saved_{};
  Handle savedResult_ = nullptr;
};

TEST_F(RTFStreamReader, TextOfKeywordsSymbolsEscapesAndSkippedGroups) {
  // Among the rules covered: text before the rtf word is dropped; a backslash before a line break
  // is a return, while bare line breaks and form feeds vanish; a zero byte from \'00 is left out;
  // an indent of 289 twips becomes two spaces and 0 none; braces inside a skipped group are
  // counted, but an escaped brace is not; text after the closing brace of the document is ignored.
  struct Case {
    const char* rtf;
    std::string text;
  } cases[] = {
      {"before{\\rtf1 after}", "after"},
      {"{\\rtf1 a\\\nb\r\nc\fd}", "a\rbcd"},
      {"{\\rtf1 a\\\\\nb}", "a\\b"},
      {"{\\rtf1 \\{\\}\\\\\\~\\-}", "{}\\~-"},
      {"{\\rtf1 \\'e9\\'41\\'00!}", "\xE9" "A!"},
      {"{\\rtf1 \\bullet\\emdash\\endash\\ldblquote\\rdblquote\\lquote\\rquote}", "\xA5--\"\"''"},
      {"{\\rtf1 a\\tab b\\par c}", "a\tb\rc"},
      {"{\\rtf1 \\li289 x\\li0 y}", "  xy"},
      {"{\\rtf1 \\unknown12 x\\pard\\caps y}", "xy"},
      {"{\\rtf1 a{\\pict{\\x {y}}0102}b}", "ab"},
      {"{\\rtf1 a{\\*\\generator \\{ not text}b}", "ab"},
      {"{\\rtf1 a{\\info{\\title t}}{\\header h}{\\field{\\fldinst x}}b}", "ab"},
      {"{\\rtf1 a}}}b", "a"},
      {"{\\rtf1 a\\colortbl;\\red9;}", "a"},
  };
  for (const Case& c : cases) EXPECT_EQ(Decode(c.rtf).text, c.text) << c.rtf;
}

TEST_F(RTFStreamReader, StyleRunsFollowFacesSizesGroupsAndPlain) {
  // Face bits add up: bold 0x01, italic 0x02, ul 0x04, uldb 0x80. At e both underline bits give
  // 0x84, and ulnone then clears only 0x04. Sizes are half points rounded down, so fs31 is 15, and
  // plain goes to 12 rather than the global 10. The picture takes no offset, so d starts at 3.
  const Output out = Decode("{\\rtf1\\fs24 a\\b b{\\i c{\\pict 00}}d\\b0\\ul\\uldb e\\ulnone\\fs31 f\\plain g}");
  const std::vector<StyleRun> expected = {
      {0, 3, 0x00, 12, 0, 0, 0}, {1, 3, 0x01, 12, 0, 0, 0}, {2, 3, 0x03, 12, 0, 0, 0},
      {3, 3, 0x01, 12, 0, 0, 0}, {4, 3, 0x84, 12, 0, 0, 0}, {5, 3, 0x80, 15, 0, 0, 0},
      {6, 3, 0x00, 12, 0, 0, 0},
  };
  EXPECT_EQ(out.runs, expected);
  EXPECT_EQ(out.text, "abcdefg");
  // expnd: above 0 extend, below 0 condense, 0 neither.
  const Output spacing = Decode("{\\rtf1\\expnd2 a\\expndtw-3 b\\expnd0 c}");
  ASSERT_EQ(spacing.runs.size(), 3u);
  EXPECT_EQ(spacing.runs[0].face, 0x40);
  EXPECT_EQ(spacing.runs[1].face, 0x20);
  EXPECT_EQ(spacing.runs[2].face, 0x00);
}

TEST_F(RTFStreamReader, ColourAndFontTables) {
  // Runs styled alike are one run.
  const Output colours = Decode(
      "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}\\cf1 r\\cf300 x\\cf2 b\\cf7 k\\cf0 z}");
  EXPECT_EQ(colours.text, "rxbkz");
  // Components are widened by 257, so 255 becomes 0xFFFF. The x after cf300 keeps the red and
  // joins the first run; cf7 has no entry and is black, as is cf0, so k and z share a run.
  EXPECT_EQ(colours.runs, (std::vector<StyleRun>{{0, 3, 0, 10, 0xFFFF, 0, 0}, {2, 3, 0, 10, 0, 0, 128 * 257}, {3, 3, 0, 10, 0, 0, 0}}));

  const SInt16 times = Family("times");
  const SInt16 courier = Family("Courier");
  // A family that is not installed comes back as 0, which would make the comparison below
  // meaningless.
  ASSERT_GT(times, 0);
  ASSERT_GT(courier, 0);
  const Output fonts = Decode(
      "{\\rtf1{\\fonttbl{\\f0\\froman Times;}{\\f1\\fswiss Courier;}{\\f2\\fnil NoSuchFamilyAnywhere;}}"
      "\\f1 c\\f2 n\\f0 t\\f9 d\\f40000 x\\fmodern m\\plain p}");
  EXPECT_EQ(fonts.text, "cntdxmp");
  // Seven letters make five runs, since neighbours with the same font merge: n with t, both Times,
  // and d with x, both the default font 3.
  std::vector<SInt16> numbers;
  for (const StyleRun& r : fonts.runs) numbers.push_back(r.font);
  // \fnil takes the font of the default entry; an unknown name keeps the family's font; an
  // undefined entry is the default font; \plain goes back to the default entry.
  EXPECT_EQ(numbers, (std::vector<SInt16>{courier, times, 3, courier, times}));
}

TEST_F(RTFStreamReader, AnySplitIntoBuffersReadsAsOne) {
  // Holds what is easily broken by a cut: a hex escape, an escaped CR LF pair, an escaped
  // backslash followed by a bare line break, and a skipped group with an escaped brace in it.
  const std::string rtf =
      "{\\rtf1\\mac{\\fonttbl{\\f0\\froman Times;}}{\\colortbl;\\red10\\green20\\blue30;}"
      "\\f0\\fs28 one\\b\\cf1  two\\'e9\\\\\\\r\nthree{\\pict{\\x}\\} 0a}\\b0\\li600 four\\\\\nfive\\par}";
  const Output whole = Decode(rtf);
  EXPECT_EQ(whole.text, "one two\xE9\\\rthree   four\\five\r");
  // The cuts at 0 and at the full size also pass an empty buffer first or last.
  for (std::size_t cut = 0; cut <= rtf.size(); ++cut)
    EXPECT_EQ(Decode({rtf.substr(0, cut), rtf.substr(cut)}), whole) << "cut at " << cut;
  std::vector<std::string> bytes;
  for (const char ch : rtf) bytes.emplace_back(1, ch);
  EXPECT_EQ(Decode(bytes), whole);
}

TEST_F(RTFStreamReader, AnEscapedLineBreakAfterAZeroByteReadsAsOneAtAnyCut) {
  // The length of 11 is given because the literal contains a zero byte, where a plain C string
  // would end.
  const std::string rtf("li\\rtf1\\\0\nx", 11);
  const Output whole = Decode(rtf);
  EXPECT_EQ(whole.text, "\rx");
  for (std::size_t cut = 0; cut <= rtf.size(); ++cut)
    EXPECT_EQ(Decode({rtf.substr(0, cut), rtf.substr(cut)}), whole) << "cut at " << cut;
}

TEST_F(RTFStreamReader, StartsWithTheGlobalTextSettingsInTheTail) {
  mainglobals.paint.textalign = 1;
  mainglobals.paint.textstyle = 2;
  const Output out = Decode(std::string());
  EXPECT_TRUE(out.runs.empty());
  EXPECT_TRUE(out.text.empty());
  // Two bytes each: alignment 1, height -1, font 3, size 10, style 2, then four zero bytes.
  EXPECT_EQ(out.tail, std::string("\x00\x01\xFF\xFF\x00\x03\x00\x0A\x00\x02\x00\x00\x00\x00", 14));
  EXPECT_EQ(Decode("{\\rtf1 x}").runs.front().face, 0x02);
}

TEST_F(RTFStreamReader, TextStopsAtTheLimitAndRunsAtTheirs) {
  const std::string body(600000, 'a');
  const Output out = Decode({"{\\rtf1 " + body, body, "\\b more}"});
  // The buffers hold 1,200,000 letters, more than the limit. Decoding still returns noErr, and the
  // bold text after the limit adds no run; the message in the result text is what tells of the
  // cut.
  EXPECT_EQ(out.text.size(), std::size_t(rtfstream::kTextLimit));
  EXPECT_EQ(out.runs.size(), 1u);
  EXPECT_EQ(Result(), std::string(reinterpret_cast<const char*>(resultstr(57) + 1), resultstr(57)[0]));

  // An indent far past the limit fills the text to it, no further.
  EXPECT_EQ(Decode("{\\rtf\\li33333333330}").text, std::string(std::size_t(rtfstream::kTextLimit), ' '));

  std::string many = "{\\rtf1 ";
  for (int i = 0; i < 20000; ++i) many += "\\b x\\b0 y";
  many += "}";
  const Output runs = Decode(many);
  EXPECT_EQ(runs.runs.size(), std::size_t(rtfstream::kRunLimit));
  EXPECT_EQ(runs.text.size(), 40000u);
  // Each letter changes the face, so run n starts at offset n. The 40000 letters are all kept even
  // though the runs stop at their limit.
  EXPECT_EQ(runs.runs.back().offset, rtfstream::kRunLimit - 1);
}

}  // namespace
