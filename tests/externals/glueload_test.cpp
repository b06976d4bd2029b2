// Loading the glue libraries by system level, the table they fill, the spell document's close at
// quit, and the spellCheck forms that fall back on older systems. The load is once per run: each
// test starts and ends with the glue forgotten, as at start-up.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "externals/gluetable.h"
#include "externals/spellcheck.h"
#include "platform/core/bundle.h"
#include "platform/core/gestalt.h"
#include "platform/core/memory.h"
#include "tests/support/guiapplication.h"
#include "tests/support/scripttesting.h"
#include "tests/support/tempdir.h"

namespace {

namespace fs = std::filesystem;

class GlueLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureGuiApplication();
    ASSERT_EQ(resetevaluatorstate(), 0);
    if (mainglobals.gluetable == nullptr) mainglobals.gluetable = NewHandleClear(sizeof(CocoaGlueTable));
    ForgetCocoaBundlesForTesting();
  }
  void TearDown() override {
    ForgetCocoaBundlesForTesting();
    GestaltSetSystemVersionForTesting(0);
  }

  static void* const* entries() { return reinterpret_cast<void* const*>(gluetable()); }
  // The function entries (4 to 53) that are bound.
  static int boundfunctions() {
    int bound = 0;
    for (int i = 4; i < 54; ++i) bound += entries()[i] != nullptr;
    return bound;
  }
  // The value of a spellCheck call, or its error as "error N".
  static std::string spellcheck(std::string_view call) {
    tokenizedscript script(call);
    long used = 0;
    fred value{};
    const short err = funspellcheck(nullptr, script.token(0), script.chars(), nullptr, &used, &value);
    if (err != 0) return "error " + std::to_string(err);
    std::string text = valuetext(value);
    disposfred(&value);
    return text;
  }
};

TEST_F(GlueLoad, OldSystemsLoadOnlyTheTextLibrary) {
  GestaltSetSystemVersionForTesting(0x1049);
  ASSERT_EQ(InitCocoaBundles(), 0);
  const CocoaGlueTable& t = *gluetable();
  EXPECT_NE(t.textglue, nullptr);
  EXPECT_NE(t.spelltag, 0);
  for (int entry : {1, 2, 8, 10, 11, 12, 14, 21, 22, 25, 26}) EXPECT_EQ(entries()[entry], nullptr) << entry;
  EXPECT_EQ(boundfunctions(), 41);
  // The forms of the missing libraries fall back.
  EXPECT_EQ(spellcheck("spellCheck(hasLearned, \"word\")"), "");
  EXPECT_EQ(spellcheck("spellCheck(grammar, \"They is happy.\")"), "");
  EXPECT_EQ(spellcheck("spellCheck(availableLanguages)"), "");
  EXPECT_EQ(spellcheck("spellCheck(identifyLanguageAutomatically)"), "");
  EXPECT_EQ(spellcheck("spellCheck(identifyLanguageAutomatically, \"true\")"), "false");
  EXPECT_EQ(spellcheck("spellCheck(guess, \"teh\", 1,3)").substr(0, 3), "the");
}

TEST_F(GlueLoad, AMissingLibraryMakesTheWholeGlueUnavailableForTheRun) {
  GestaltSetSystemVersionForTesting(0x1059);
  TempDir onlytext;
  fs::create_symlink(BundleExecutableFolder() + "/glue/textglue.so", onlytext.file("textglue.so"));
  setenv("KV_GLUE_DIR", onlytext.path().c_str(), 1);
  EXPECT_EQ(InitCocoaBundles(), kGlueUnavailable);
  EXPECT_EQ(gluetable()->textglue, nullptr);
  // No second load: the status holds although the library would now be found.
  unsetenv("KV_GLUE_DIR");
  EXPECT_EQ(InitCocoaBundles(), kGlueUnavailable);
  EXPECT_EQ(gluetable()->calendarglue, nullptr);
  EXPECT_EQ(spellcheck("spellCheck(words, \"a b\")"), "error 211");
  EXPECT_EQ(showanimationeffect(10, 0, 0), kGlueUnavailable);
}

TEST_F(GlueLoad, CurrentSystemsBindFiftyFunctionsOnce) {
  ASSERT_EQ(InitCocoaBundles(), 0);
  EXPECT_EQ(boundfunctions(), 50);
  EXPECT_NE(gluetable()->langglue, nullptr);
  const intptr_t tag = gluetable()->spelltag;
  EXPECT_EQ(InitCocoaBundles(), 0);
  EXPECT_EQ(gluetable()->spelltag, tag);
  EXPECT_EQ(showanimationeffect(10, 0x00100020, 0x00400040), 0);
}

TEST_F(GlueLoad, QuitClosesOnlyAnOpenSpellDocument) {
  EXPECT_EQ(MyKillSpellChecker(), 0);
  EXPECT_EQ(gluetable()->textglue, nullptr);  // quitting loads nothing
  ASSERT_EQ(InitCocoaBundles(), 0);
  const intptr_t first = gluetable()->spelltag;
  ASSERT_EQ(spellcheck("spellCheck(ignore, \"teh\")"), "");
  ASSERT_EQ(spellcheck("spellCheck(reset)"), "");
  const intptr_t newest = gluetable()->spelltag;
  EXPECT_NE(newest, first);
  EXPECT_EQ(MyKillSpellChecker(), 0);
  EXPECT_EQ(gluetable()->spelltag, 0);
  // The closed document keeps no ignored words.
  EXPECT_EQ(GlueArrayCount(gluetable()->ignoredwords(int32_t(newest))), 0);
}

TEST_F(GlueLoad, UnwritableLearnedWordsAnswer227) {
  ASSERT_EQ(OpenApplicationResources(), noErr);
  TempDir home;
  std::ofstream(home.file(".local")) << "a file where the folder should be";
  const std::string testhome = std::getenv("HOME");
  setenv("HOME", home.path().c_str(), 1);
  EXPECT_EQ(spellcheck("spellCheck(learnedWords, \"one\")"), "error 227");
  EXPECT_EQ(spellcheck("spellCheck(learnedWords)"), "");
  setenv("HOME", testhome.c_str(), 1);
}

}  // namespace
