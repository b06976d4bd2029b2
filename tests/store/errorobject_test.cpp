// The object of a recorded script error: where scriptError goes (the error report's receiver) and
// the errorOffset of its script, over projects on disk with no window open.
#include <gtest/gtest.h>

#include <string>

#include "commands/erroroffset.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "script/errorroutes.h"
#include "script/hiercache.h"
#include "script/scripterrors.h"
#include "shell/globals.h"
#include "shell/shellutils.h"
#include "store/objref.h"
#include "tests/store/referencefixture.h"
#include "tests/support/fixtureproject.h"
#include "tests/support/scripttesting.h"
#include "values/fred.h"

namespace {

const std::string kScript = "on mouseUp\r  beep\r  bad words\rend mouseUp";
const std::string kButton = "card button \"B\" of card 1 of project \"scripted.kv45\"";

// The script as stored protected: the tag and form words, then the text coded byte by byte.
std::string protectedscript(const std::string& text) {
  std::string stored("\0KVP\0\0\0\0", 8);
  for (const char c : text) stored += char(UInt8(c) ^ 0x5A);
  return stored;
}

// Where the engine records an error at byte `plain` of kScript when it runs the stored form:
// the offset of that token in the stored script as the message path compiles it. The tokens
// after those of a protection header are the plain text's, so they are matched from the end.
SInt32 compiledoffset(const std::string& stored, SInt32 plain) {
  tokenizedscript text(kScript);
  const Size count = atomcount(text.tokens);
  Size index = 0;
  while (index < count && text.token(int(index))->offset != plain) ++index;
  EXPECT_LT(index, count) << "no token starts at " << plain;
  Handle script = newscript(0);
  Munger(script, 0, nullptr, 0, stored.data(), Size(stored.size()));
  hier compiled{};
  EXPECT_EQ(makehier(script, 2, nullptr, &compiled), 0);
  const SInt32 offset = compiled.tokenptr[atomcount(compiled.tokens) - (count - index)].offset;
  releasehier(&compiled);
  while (cleanhier() != 0) {
  }
  DisposeHandle(script);
  return offset;
}

class ErrorObject : public ReferenceFixture {
 protected:
  void SetUp() override {
    ReferenceFixture::SetUp();
    fixtureproject p;
    fixturewindow& w = addwindow(p, "W");
    const size_t bg = addbackground(w, "Plain");
    addcard(w, bg, "C", {button("B", kScript), button("P", protectedscript(kScript))});
    Str255 name;
    SetPascal(name, "scripted.kv45");
    ASSERT_EQ(writefixtureproject(p, mainglobals.defaultvolume, mainglobals.defaultfolder, name, nullptr), noErr);
    installreferencehooks();
  }
  void TearDown() override {
    record("", -1);
    ReferenceFixture::TearDown();
  }
  static void record(const std::string& reftext, SInt32 offset) {
    if (mainglobals.errorreftext == nullptr) mainglobals.errorreftext = NewHandle(0);
    PtrToXHand(reftext.data(), mainglobals.errorreftext, Size(reftext.size()));
    mainglobals.errortokenoffset = offset;
  }
  // errorOffset's text, or "error N".
  static std::string offsettext() {
    fred value{};
    const short err = erroroffset(&value);
    if (err != 0) return "error " + std::to_string(err);
    const std::string text = valuetext(value);
    disposfred(&value);
    return text;
  }
};

TEST_F(ErrorObject, ErrorOffsetCountsLinesOfTheObjectsScript) {
  const SInt32 bad = SInt32(kScript.find("bad"));
  const SInt32 line3 = SInt32(kScript.find("  bad"));
  const std::vector<std::pair<std::pair<std::string, SInt32>, std::string>> cases = {
      {{kButton, -1}, ""},  // nothing recorded
      {{kButton, bad}, "3," + std::to_string(line3) + "," + std::to_string(bad)},
      {{kButton, 3}, "1,0,3"},
      {{"card button \"P\" of card 1 of project \"scripted.kv45\"", compiledoffset(protectedscript(kScript), bad)},
       "3," + std::to_string(line3) + "," + std::to_string(bad)},  // offsets in the plain text
      {{"card 1 of project \"scripted.kv45\"", 3}, ""},  // a card without a script
      {{"card 9 of project \"scripted.kv45\"", 3}, "error 51"},
      {{"kestravox", 3}, "error 2"},
      {{"sharedScript", 3}, "error 2"},  // no shared file
  };
  for (const auto& [recorded, text] : cases) {
    record(recorded.first, recorded.second);
    EXPECT_EQ(offsettext(), text) << recorded.first << " at " << recorded.second;
  }
}

TEST_F(ErrorObject, ScriptErrorGoesToTheCardUnlessTheObjectCanTakeIt) {
  const std::vector<std::string> toCard = {
      kButton,                                  // its window is not open
      "card 1 of project \"scripted.kv45\"",
      "project \"scripted.kv45\"",              // neither open nor the shared file
      "menu 1 of project \"fixture.kv45\"",     // not in the menu bar
      "card 9 of project \"scripted.kv45\"",    // does not resolve
      "no such words",
  };
  for (const std::string& reftext : toCard) {
    record(reftext, 0);
    Handle h = nullptr;
    PtrToHand(reftext.data(), &h, Size(reftext.size()));
    EXPECT_EQ(errorhooks.receiver(h), kErrorToCard) << reftext;
    DisposeHandle(h);
  }
}

}  // namespace
