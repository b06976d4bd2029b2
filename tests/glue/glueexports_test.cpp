// The glue values and the exports every glue library shares, reached as the engine reaches them:
// the libraries loaded from the glue folder and their functions bound by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "glue/common/sharedexports.h"
#include "glue/glueexports.h"
#include "tests/glue/gluetesting.h"

namespace {

TEST(GlueValues, DeepCopiesAreNewAtEveryLevel) {
  GlueRef inner = GlueDictionaryCreate();
  GlueRef word = string(u"word");
  GlueDictionarySet(inner, "key", word);
  GlueRef list = GlueArrayCreate();
  GlueArrayAppend(list, inner);
  GlueRef outer = GlueDictionaryCreate();
  GlueDictionarySet(outer, "list", list);

  // The copy is compared by handle first: a copy that shared its list or inner dictionary with the
  // original would give back the same GlueRef at that level.
  GlueRef copy = GlueDeepCopy(outer);
  GlueRef copiedlist = GlueDictionaryGet(copy, "list");
  GlueRef copiedinner = GlueArrayAt(copiedlist, 0);
  EXPECT_NE(copiedlist, list);
  EXPECT_NE(copiedinner, inner);
  EXPECT_EQ(textof(GlueDictionaryGet(copiedinner, "key")), u"word");
  // Writing through the copy shows the independence that differing handles alone cannot: the
  // original inner dictionary must still say "word" and the original list must still hold one
  // item.
  GlueRef other = string(u"other");
  GlueDictionarySet(copiedinner, "key", other);
  GlueArrayAppend(copiedlist, other);
  EXPECT_EQ(textof(GlueDictionaryGet(inner, "key")), u"word");
  EXPECT_EQ(GlueArrayCount(list), 1);
  // copiedlist and copiedinner are left out because they were fetched from copy, not created here;
  // releasing them too would be one release too many.
  for (GlueRef value : {inner, word, list, outer, copy, other}) GlueRelease(value);
}

TEST(GlueValues, StringsFromUTF8RefuseMalformedBytes) {
  // The length counts bytes, not characters: 3 for "caf", 2 for the accented letter, 1 for the
  // space and 4 for the emoji make 10.
  GlueRef good = GlueStringCreateUTF8("caf\xC3\xA9 \xF0\x9F\x98\x80", 10);
  EXPECT_EQ(textof(good), u"caf\u00E9 \U0001F600");
  GlueRelease(good);
  // In order: a lead byte with its continuation missing, an overlong two-byte form of "/", and a
  // UTF-16 surrogate encoded as three bytes. Each gives null rather than a string with replacement
  // characters.
  for (std::string_view bad : {std::string_view("\xC3"), std::string_view("\xC0\xAF"), std::string_view("\xED\xA0\x80")}) {
    EXPECT_EQ(GlueStringCreateUTF8(bad.data(), int32_t(bad.size())), nullptr);
  }
  // Accessors of the wrong kind answer nothing.
  GlueRef number = GlueNumberCreate(2);
  EXPECT_EQ(GlueStringUnits(number), nullptr);
  EXPECT_EQ(GlueArrayCount(number), 0);
  EXPECT_EQ(GlueRangeValueGet(number).length, 0);
  GlueRelease(number);
}

TEST(GlueExports, EmailAddressesMatchWhole) {
  for (const char* library : {"textglue", "calendarglue", "langglue"}) {
    auto valid = exported<decltype(&NSStringIsValidEmail)>(library, "NSStringIsValidEmail");
    ASSERT_NE(valid, nullptr) << library;
    struct example {
      std::u16string address;
      int32_t valid;
    };
    // The whole string has to match, so a leading space fails. A quoted local part may hold a
    // space only behind a backslash, address octets stop at 255, and a domain needs a dot and no
    // label starting with a hyphen. In the tagged literals a closing bracket counts as content
    // only when escaped.
    const example examples[] = {
        {u"a@b.example", 1},        {u"A@b.example", 0},      {u"", 0},
        {u"\"a\\ b\"@x.org", 1},    {u"\"a b\"@x.org", 0},    {u"a@[10.0.0.1]", 1},
        {u"a@[256.0.0.1]", 0},      {u"a.b@c-d.e.org", 1},    {u"a..b@c.org", 0},
        {u"a@-c.org", 0},           {u"a@c", 0},              {u" a@b.example", 0},
        {u"a@[1.2.3.tag:x]", 1},    {u"a@[1.2.3.tag:[]", 0},  {u"a@[1.2.3.tag:\\]]", 1},
    };
    for (const example& e : examples) {
      GlueRef address = string(e.address);
      EXPECT_EQ(valid(address), e.valid) << std::string(e.address.begin(), e.address.end());
      GlueRelease(address);
    }
    EXPECT_EQ(valid(nullptr), 0);
  }
}

// Kept at namespace scope because the callback is a plain function pointer, so its lambda can
// capture nothing.
std::vector<std::u16string> reports;

TEST(GlueExports, ErrorsReachTheStoredCallbackOnly) {
  auto report = exported<decltype(&ReportError)>("calendarglue", "ReportError");
  auto initresult = exported<decltype(&InitResult)>("calendarglue", "InitResult");
  ASSERT_NE(report, nullptr);
  ASSERT_NE(initresult, nullptr);
  GlueRef error = GlueDictionaryCreate();
  GlueRef description = string(u"The event could not be saved.");
  GlueRef reason = string(u"The calendar is read-only.");
  GlueDictionarySet(error, "description", description);
  GlueDictionarySet(error, "reason", reason);
  reports.clear();
  // Clearing the callback first makes the next report go nowhere; the later count of exactly one
  // also proves that it was not held back and delivered once a callback was set.
  initresult(nullptr);
  report(error);  // no callback: nothing happens
  const GlueResultCallback callback = [](GlueRef text) { reports.push_back(textof(text)); };
  EXPECT_EQ(initresult(callback), callback);
  report(error);
  ASSERT_EQ(reports.size(), 1u);
  // The text is the description and the reason joined by " : ".
  EXPECT_EQ(reports[0], u"The event could not be saved. : The calendar is read-only.");
  for (GlueRef value : {error, description, reason}) GlueRelease(value);
  initresult(nullptr);
}

struct shown {
  int32_t effect;
  float x, y, width, height;
};
std::vector<shown> effects;

TEST(GlueExports, AnimationEffectsUnpackSignedHalves) {
  auto show = exported<decltype(&ShowAnimationEffect)>("textglue", "ShowAnimationEffect");
  auto setplayer = exported<decltype(&SetAnimationPlayer)>("textglue", "SetAnimationPlayer");
  ASSERT_NE(show, nullptr);
  ASSERT_NE(setplayer, nullptr);
  effects.clear();
  setplayer(nullptr);
  show(10, 0, 0);  // no player: nothing shown
  setplayer([](int32_t effect, float x, float y, float width, float height) {
    effects.push_back({effect, x, y, width, height});
  });
  // Each argument packs two signed 16-bit halves, the high one first: 0x0064 is x 100 and 0xFFFF
  // is y -1, then 0x0020 is width 32 and 0x0010 is height 16.
  show(10, int32_t(0x0064FFFF), int32_t(0x00200010));
  // A negative high half must keep its sign: 0xFF9C is x -100, while the low half 0x0005 stays 5.
  show(10, int32_t(0xFF9C0005), 0);
  ASSERT_EQ(effects.size(), 2u);
  EXPECT_EQ(effects[0].effect, 10);
  EXPECT_EQ(effects[0].x, 100);
  EXPECT_EQ(effects[0].y, -1);
  EXPECT_EQ(effects[0].width, 32);
  EXPECT_EQ(effects[0].height, 16);
  EXPECT_EQ(effects[1].x, -100);
  EXPECT_EQ(effects[1].y, 5);
  setplayer(nullptr);
}

TEST(GlueExports, GrammarDetailsCarryTheirRange) {
  auto check = exported<decltype(&CheckGrammarOfStringWithOptions)>("calendarglue", "CheckGrammarOfStringWithOptions");
  auto rangeof = exported<decltype(&NSValueToCFRange)>("textglue", "NSValueToCFRange");
  ASSERT_NE(check, nullptr);
  ASSERT_NE(rangeof, nullptr);
  GlueRef text = string(u"The cat sleeps. They is happy.");
  GlueRef english = string(u"en_US");
  // A non-null filler, never to be dereferenced: the call has to overwrite it, so details left
  // untouched cannot pass for an answer.
  GlueRef details = reinterpret_cast<GlueRef>(1);
  const GlueRange found = check(text, 0, english, 0, 0, &details);
  // "They is" starts at 16, after the 15 units of the first sentence and a space, and is 7 long.
  EXPECT_EQ(found.location, 16);
  EXPECT_EQ(found.length, 7);
  ASSERT_EQ(GlueArrayCount(details), 1);
  GlueRef range = GlueDictionaryGet(GlueArrayAt(details, 0), "NSGrammarRange");
  // The detail's range counts from the start of the whole text, not of its sentence, which would
  // give 0. The value made by calendarglue is read here through textglue, which takes the address
  // of the handle.
  EXPECT_EQ(rangeof(&range).location, 16);
  EXPECT_EQ(rangeof(&range).length, 7);
  EXPECT_EQ(rangeof(nullptr).length, 0);
  GlueRelease(details);
  // Past the problem, and from beyond the text: nothing, and no details.
  details = reinterpret_cast<GlueRef>(1);
  // The problem ends at 23, so a check from 24, the "h" of "happy", no longer meets it.
  EXPECT_EQ(check(text, 24, english, 0, 0, &details).length, 0);
  EXPECT_EQ(details, nullptr);
  EXPECT_EQ(check(text, 1000, english, 0, 0, &details).length, 0);
  for (GlueRef value : {text, english}) GlueRelease(value);
}

}  // namespace
