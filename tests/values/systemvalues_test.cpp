// String lists, the result text, system strings and preference values.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/files/filetypes.h"
#include "platform/core/resourcefile.h"
#include "shell/globals.h"
#include "tests/support/tempdir.h"
#include "tests/values/valuetesting.h"
#include "values/preferencevalues.h"
#include "values/resulttext.h"
#include "values/stringlists.h"
#include "values/systemstrings.h"

namespace {

// A resource file holding a 'STR#' list with the given entries (others empty), current while it lives.
class stringlistfile {
 public:
  stringlistfile(short id, std::initializer_list<std::pair<int, std::string_view>> entries) {
    const std::string path = dir_.file("strings.rsrc");
    FSCreateResFile(path);
    ref_ = FSOpenResFile(path, fsRdWrPerm);
    int count = 0;
    for (const auto& [index, text] : entries) count = std::max(count, index);
    std::string bytes{char(count >> 8), char(count & 0xff)};
    for (int i = 1; i <= count; ++i) {
      std::string_view text;
      for (const auto& [index, t] : entries) {
        if (index == i) text = t;
      }
      bytes.push_back(char(text.size()));
      bytes.append(text);
    }
    AddResource(texthandle(bytes), fourcc("STR#"), id, pstr(""));
  }
  ~stringlistfile() { CloseResFile(ref_); }
  short ref() const { return ref_; }

 private:
  TempDir dir_;
  short ref_ = -1;
};

class ResultTextTest : public ::testing::Test {
 protected:
  void SetUp() override { mainglobals.resulttext = NewHandle(0); }
  void TearDown() override {
    DisposeHandle(mainglobals.resulttext);
    mainglobals.resulttext = nullptr;
  }
};

TEST_F(ResultTextTest, StringListsGiveEmptyTextsWhenMissing) {
  EXPECT_EQ(upstrsrc(1)[0], 0);
  EXPECT_EQ(resultstr(110)[0], 0);
  stringlistfile labels(1005, {{2, "Cancel"}});
  ASSERT_GE(labels.ref(), 0);
  EXPECT_EQ(pascal(upstrsrc(2)), "Cancel");
  EXPECT_EQ(upstrsrc(3)[0], 0);
}

TEST_F(ResultTextTest, FileSystemErrorFillsOnlyTheIntegerPlaceholder) {
  stringlistfile results(1007, {{110, "Error %ld: %s at 100%%"}, {82, "tolerated"}});
  ASSERT_GE(results.ref(), 0);
  EXPECT_EQ(resultfilesystemerr(-43), 0);
  EXPECT_EQ(handtext(mainglobals.resulttext), "Error -43: %s at 100%");
  EXPECT_EQ(maskBadOSVersionErr(-30873), 0);
  EXPECT_EQ(handtext(mainglobals.resulttext), "tolerated");
  SetHandleSize(mainglobals.resulttext, 0);
  EXPECT_EQ(maskBadOSVersionErr(124), 0);
  EXPECT_EQ(handtext(mainglobals.resulttext), "tolerated");
  SetHandleSize(mainglobals.resulttext, 0);
  EXPECT_EQ(maskBadOSVersionErr(-43), -43);
  EXPECT_EQ(handtext(mainglobals.resulttext), "");
  SimulateMemoryShortage(0);
  EXPECT_EQ(resultfilesystemerr(-36), 37);
  SimulateMemoryShortage(-1);
  Handle result = mainglobals.resulttext;
  mainglobals.resulttext = nullptr;
  EXPECT_EQ(resultfilesystemerr(-36), 1);
  EXPECT_EQ(maskBadOSVersionErr(124), 0);
  mainglobals.resulttext = result;
}

TEST(SystemStrings, ConvertThroughMacRoman) {
  const std::u16string cafe = u"caf\u00e9";
  Handle h = nullptr;
  EXPECT_EQ(cfstrtonewh(&cafe, &h), 0);
  EXPECT_EQ(handtext(h), "caf\x8e");
  DisposeHandle(h);
  EXPECT_EQ(cfstrtonewnullh(&cafe, &h), 0);
  EXPECT_EQ(handtext(h), std::string("caf\x8e\0", 5));
  DisposeHandle(h);
  EXPECT_EQ(cfstrtonewh(nullptr, &h), 0);
  EXPECT_EQ(handtext(h), "");
  DisposeHandle(h);
  EXPECT_EQ(cfstrtonewnullh(nullptr, &h), 0);
  EXPECT_EQ(handtext(h), std::string(1, '\0'));
  DisposeHandle(h);

  const std::u16string han = u"\u6f22";
  EXPECT_EQ(cfstrtonewh(&han, &h), 237);
  EXPECT_EQ(h, nullptr);
  Handle target = texthandle("old");
  EXPECT_EQ(cfstrtohand(&han, target), 237);
  EXPECT_EQ(GetHandleSize(target), 0);
  EXPECT_EQ(cfstrtohand(&cafe, target), 0);
  EXPECT_EQ(handtext(target), "caf\x8e");
  EXPECT_EQ(cfstrtohand(nullptr, target), 0);
  EXPECT_EQ(handtext(target), "caf\x8e");
  DisposeHandle(target);

  EXPECT_EQ(CFStringCreateMutableWithCString("caf\x8e", kCFStringEncodingMacRoman), cafe);
  EXPECT_EQ(CFStringCreateMutableWithBytes(reinterpret_cast<const UInt8*>("ab\0c"), 4, kCFStringEncodingMacRoman),
            std::u16string(u"ab\0c", 4));
  EXPECT_FALSE(CFStringCreateMutableWithCString("x", 0x08000100).has_value());
  EXPECT_EQ(CFRangeEqual({1, 2}, {1, 2}), 1);
  EXPECT_EQ(CFRangeEqual({1, 2}, {1, 3}), 0);
  const std::pair<UInt32, short> widths[] = {{0, 2}, {4, 2}, {5, 2}, {3, 4}, {6, 4}, {7, 4}, {1, 1}, {2, 1}, {8, 1}};
  for (const auto& [format, bytes] : widths) EXPECT_EQ(bytesperchar(format), bytes) << format;
}

TEST(SystemStrings, ValuesAndSystemStrings) {
  const std::u16string shortword = u"\u00fcber";
  const std::u16string longword(40, u'w');
  const std::u16string han = u"\u6f22";
  fred f;
  EXPECT_EQ(CFStringtonewfred(&shortword, &f), 0);
  EXPECT_EQ(f.format, kFredInline);
  EXPECT_EQ(fredtextnow(f), "\x9f" "ber");
  EXPECT_EQ(CFStringtofred(&longword, &f), 0);
  EXPECT_EQ(f.format, kFredHand);
  EXPECT_EQ(fredtextnow(f), std::string(40, 'w'));
  EXPECT_EQ(CFStringtofred(&han, &f), 237);
  EXPECT_EQ(fredtextnow(f), std::string(40, 'w'));
  std::u16string back;
  EXPECT_EQ(fredtonewcfstring(&f, &back), 0);
  EXPECT_EQ(back, longword);
  disposfred(&f);
  EXPECT_EQ(CFStringtonewfred(&han, &f), 237);
  EXPECT_EQ(fredtextnow(f), "");
  disposfred(&f);
  EXPECT_EQ(cfstrtonewfred(&shortword, &f), 0);
  EXPECT_EQ(f.format, kFredHand);  // a handle also for short texts
  disposfred(&f);
  EXPECT_EQ(cfstrtonewfred(nullptr, &f), 0);
  EXPECT_EQ(f.format, kFredInline);
  EXPECT_EQ(getfredsize(&f), 0);
  disposfred(&f);

  HFSUniStr255 name{};
  name.length = 3;
  name.unicode[0] = 'a';
  name.unicode[1] = 0xe9;
  name.unicode[2] = 'z';
  Str255 out;
  EXPECT_TRUE(hfsunistr255tostring(&name, out));
  EXPECT_EQ(pascal(out), "a\x8ez");
  name.unicode[1] = 0x6f22;
  EXPECT_FALSE(hfsunistr255tostring(&name, out));
  EXPECT_EQ(out[0], 0);
}

TEST(PreferenceValues, RoundTripsEachKind) {
  const std::string domain = "org.kestravox.valuetests";
  fred v;
  longtonewfred(-12, &v);
  EXPECT_TRUE(CFPreferencesSetAppFredValue("long", &v, domain, 0));
  doubletonewfred(2.5, &v);
  EXPECT_TRUE(CFPreferencesSetAppFredValue("double", &v, domain, 0));
  fooltonewfred(1, &v);
  EXPECT_TRUE(CFPreferencesSetAppFredValue("bool", &v, domain, 0));
  stringtonewfred(pstr("caf\x8e"), &v);
  EXPECT_TRUE(CFPreferencesSetAppFredValue("text", &v, domain, 0));
  longtonewfred(7, &v);
  EXPECT_TRUE(CFPreferencesSetAppFredValue("data", &v, domain, 1));
  EXPECT_EQ(v.format, kFredHand);  // stored from its handle form
  disposfred(&v);

  fred r;
  newfred(&r, kFredTemp, kFredInline, 0);
  EXPECT_EQ(CFPreferencesGetAppFredValue("long", domain, &r), 0);
  EXPECT_EQ(r.format, kFredLong);
  EXPECT_EQ(r.number, -12);
  EXPECT_EQ(CFPreferencesGetAppFredValue("double", domain, &r), 0);
  EXPECT_EQ(r.format, kFredDouble);
  EXPECT_EQ(r.real, 2.5);
  EXPECT_EQ(CFPreferencesGetAppFredValue("bool", domain, &r), 0);
  EXPECT_EQ(r.format, kFredBool);
  EXPECT_EQ(r.number, 1);
  EXPECT_EQ(CFPreferencesGetAppFredValue("text", domain, &r), 0);
  EXPECT_EQ(r.format, kFredHand);
  EXPECT_EQ(fredtextnow(r), "caf\x8e");
  EXPECT_EQ(CFPreferencesGetAppFredValue("data", domain, &r), 0);
  EXPECT_EQ(fredtextnow(r), "7");
  EXPECT_EQ(CFPreferencesGetAppFredValue("missing", domain, &r), 0);
  EXPECT_EQ(r.fclass, kFredReleased);
  EXPECT_EQ(CFPreferencesGetAppFredValue("long", domain, nullptr), 1);
  EXPECT_EQ(CFPreferencesSetAppFredValue("long", nullptr, domain, 0), 1);
}

}  // namespace
