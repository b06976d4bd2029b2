// Loading externals from bundles and project resources, and calling them as commands and
// functions, over a real project and the example externals.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "externals/bundleload.h"
#include "externals/codedirectory.h"
#include "externals/codelife.h"
#include "externals/routinetable.h"
#include "externals/xcall.h"
#include "platform/core/files/catalog.h"
#include "platform/core/files/wholefile.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "shell/globals.h"
#include "store/objectcache.h"
#include "store/projectrecord.h"
#include "tests/externals/externalsproject.h"
#include "tests/support/fixtureproject.h"
#include "tests/support/scripttesting.h"
#include "tests/support/tempdir.h"
#include "values/calltables.h"
#include "values/namekeys.h"

namespace fs = std::filesystem;

namespace {

class ExternalCalls : public ExternalsProject {
 protected:
  void SetUp() override {
    ExternalsProject::SetUp();
    fixtureproject p;
    addresource(p, fourcc("XCmd"), 128, "shout", examplelibrary("echo"));
    write(p);
    open();
  }

  // Calls the statement's first word as a command (or a function) external.
  short call(std::string_view statement, short* found, fred* value = nullptr) {
    tokenizedscript script(statement);
    // A null value asks for a command and a fred asks for a function. The script object must live
    // until xlookup returns, as its token and characters are passed on.
    return xlookup(nullptr, script.token(0), script.chars(), nullptr, found, value);
  }
  // A bundle folder in the test's folder, with an Info.plist of the entries and the files.
  std::string bundle(const std::string& name, const std::string& entries,
                     std::initializer_list<std::pair<std::string, std::string>> files = {}) {
    const fs::path folder = fs::path(dir_.path()) / (name + ".kvx");
    fs::create_directories(folder);
    std::ofstream(folder / "Info.plist") << "<plist version=\"1.0\"><dict>" << entries << "</dict></plist>";
    for (const auto& [file, bytes] : files) std::ofstream(folder / file, std::ios::binary) << bytes;
    return folder.string();
  }
  static std::string entries(const std::string& type, const std::string& executable) {
    return "<key>KVExternalType</key><string>" + type + "</string><key>CFBundleExecutable</key><string>" +
           executable + "</string>";
  }
};

TEST_F(ExternalCalls, BundlesThatAreNoExternalsAreRefused) {
  std::string library;
  ASSERT_TRUE(ReadWholeFile(KV_TEST_LIBRARIES "/nomain.so", &library));
  std::string otherversion;
  ASSERT_TRUE(ReadWholeFile(KV_TEST_LIBRARIES "/otherversion.so", &otherversion));
  const std::string echo = examplelibrary("echo");
  // The file outside the bundle is a working library, so the two cases that reach it, by ../ and
  // by a link, can only fail for where it lies.
  fs::create_directories(fs::path(dir_.path()) / "outside");
  std::ofstream(fs::path(dir_.path()) / "outside" / "x.so", std::ios::binary) << echo;
  const std::string linked = bundle("linked", entries("XCmd", "x.so"));
  fs::create_symlink(fs::path(dir_.path()) / "outside" / "x.so", fs::path(linked) / "x.so");
  struct refused {
    std::string path;
    short error;
  };
  // 229 answers a missing folder, 230 an unusable property list or executable name, 231 a file
  // that does not load, 232 otherversion.so and 233 nomain.so. The noplist folder does hold a
  // property list, but its dict is empty; the executable's name in long has 35 characters.
  const refused cases[] = {
      {dir_.path() + "/nowhere.kvx", 229},
      {bundle("noplist", "") + "/../noplist.kvx", 230},
      {bundle("notype", "<key>CFBundleExecutable</key><string>x.so</string>", {{"x.so", echo}}), 230},
      {bundle("lowercase", entries("xcmd", "x.so"), {{"x.so", echo}}), 230},
      {bundle("longtype", entries("XCmdX", "x.so"), {{"x.so", echo}}), 230},
      {bundle("up", entries("XCmd", "../outside/x.so")), 230},
      {linked, 230},
      {bundle("nosuffix", entries("XCmd", "x"), {{"x", echo}}), 230},
      {bundle("long", entries("XCmd", std::string(32, 'n') + ".so"), {{std::string(32, 'n') + ".so", echo}}), 230},
      {bundle("text", entries("XCmd", "text.so"), {{"text.so", "not a library"}}), 231},
      {bundle("nomain", entries("XCmd", "nomain.so"), {{"nomain.so", library}}), 233},
      {bundle("version", entries("XCmd", "version.so"), {{"version.so", otherversion}}), 232},
  };
  for (const refused& c : cases) {
    EXPECT_EQ(loadbundle(c.path), c.error) << c.path;
    EXPECT_EQ(project_->loadedcount, 0) << c.path;
  }
}

TEST_F(ExternalCalls, ABundleLoadsOncePerKindAndIsCalledByName) {
  const std::string path = std::string(KV_EXTERNALS_DIR) + "/echo.kvx";
  EXPECT_EQ(loadbundle(path), 0);
  EXPECT_EQ(result(), "echo\rXCmd");
  // Loading the same kind again also answers 0; only the result text and the unchanged count tell
  // that nothing was added.
  EXPECT_EQ(loadbundle(path), 0);
  EXPECT_EQ(result(), "That external is already loaded! You must quit KV first before you can debug a new version.");
  EXPECT_EQ(project_->loadedcount, 1);
  // The same library under the other kind gets a record of its own, which brings the count to 2.
  EXPECT_EQ(loadxcmd(project_, (path + "/echo.so").c_str(), "echo", fourcc("XFcn")), 0);
  EXPECT_EQ(project_->loadedcount, 2);

  const long live = LiveHandleCount();
  short found = 0;
  EXPECT_EQ(call("echo 1, 2", &found), 0);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(result(), "2:1,2");
  // An unknown name is no error: the status stays 0 and found alone says that nothing was called.
  EXPECT_EQ(call("nothing 1", &found), 0);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(LiveHandleCount(), live);
}

TEST_F(ExternalCalls, FunctionCallsNeedParenthesesAndCommas) {
  ASSERT_EQ(loadbundle(std::string(KV_EXTERNALS_DIR) + "/upper.kvx"), 0);
  const long live = LiveHandleCount();
  struct form {
    const char* call;
    short error;
    short found;
    const char* value;
  };
  // A trailing comma adds nothing, so "a", still gives A. The missing comma between 1 and 2 stops
  // with 2 and the missing parentheses with 49, both with found at 0.
  const form forms[] = {
      {"upper(\"ab\")", 0, 1, "AB"}, {"upper()", 0, 1, ""}, {"upper(\"a\",)", 0, 1, "A"},
      {"upper(1 2)", 2, 0, ""},      {"upper", 49, 0, ""},
  };
  for (const form& f : forms) {
    short found = -1;
    fred value{};
    EXPECT_EQ(call(f.call, &found, &value), f.error) << f.call;
    EXPECT_EQ(found, f.found) << f.call;
    if (f.error == 0) {
      EXPECT_EQ(valuetext(value), f.value) << f.call;
    }
    disposfred(&value);
  }
  EXPECT_EQ(LiveHandleCount(), live);
}

// External code is handed the running handler's table and may keep its handle: the table of each
// call under way then dies with its call, where one nothing saw is kept under its own handle.
TEST_F(ExternalCalls, TheTableOfACallThatRanExternalCodeDiesWithTheCall) {
  ASSERT_EQ(loadbundle(std::string(KV_EXTERNALS_DIR) + "/echo.kvx"), 0);
  const calltablescope running;
  for (const bool external : {false, true}) {
    Handle table = NewHandle(0);
    {
      const calltablescope handlercall;
      short found = 0;
      if (external) EXPECT_EQ(call("echo 1", &found), 0);
      // Without an external call the table survives the scope's end; after echo has run, the same
      // handing back ends with a handle that is no longer valid.
      givebackcalltable(table, 0);
    }
    EXPECT_EQ(IsHandleValid(table), !external) << external;
  }
}

// The example that calls the engine through its header's toolbox prototypes.
TEST_F(ExternalCalls, AnExternalCallsTheEnginesRoutinesThroughTheToolboxTable) {
  ASSERT_EQ(loadbundle(std::string(KV_EXTERNALS_DIR) + "/halve.kvx"), 0);
  // Text that is no number is answered in words, with status 0 and found 1, not as a script error.
  for (const auto& [call_, value] : {std::pair{"halve(\"7\")", "3.5"}, std::pair{"halve(\"-1000\")", "-500"},
                                     std::pair{"halve(\"seven\")", "not a number"}}) {
    short found = -1;
    fred answer{};
    EXPECT_EQ(call(call_, &found, &answer), 0) << call_;
    EXPECT_EQ(found, 1) << call_;
    EXPECT_EQ(valuetext(answer), value) << call_;
    disposfred(&answer);
  }
}

TEST_F(ExternalCalls, ACodeResourceOfTheProjectIsPreparedOnItsFirstCall) {
  ASSERT_EQ(project_->codedircount, 1);
  EXPECT_EQ(reinterpret_cast<XCodeRecord*>(*project_->codedir)->code, nullptr);
  short found = 0;
  EXPECT_EQ(call("SHOUT \"a\"", &found), 0);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(result(), "1:a");
  EXPECT_NE(reinterpret_cast<XCodeRecord*>(*project_->codedir)->code, nullptr);
}

TEST_F(ExternalCalls, CodeOfAProjectClosedDuringACallWaitsForIdle) {
  ASSERT_EQ(loadbundle(std::string(KV_EXTERNALS_DIR) + "/echo.kvx"), 0);
  // Copied by value, because closeprojectcode takes the loaded list away and the record is needed
  // afterwards.
  const XCodeRecord loaded = reinterpret_cast<XLoadedRecord*>(*project_->loadedlist)->record;
  // A depth of 1 stands for a call still running, so closing moves the code to the condemned list
  // instead of letting it go.
  mainglobals.xcalldepth = 1;
  closeprojectcode(project_);
  EXPECT_EQ(project_->loadedlist, nullptr);
  ASSERT_NE(mainglobals.condemnedcode, nullptr);
  EXPECT_EQ(condemnaway(&loaded), 0);  // the same record again: still one
  EXPECT_EQ(GetHandleSize(mainglobals.condemnedcode), Size(sizeof(XCodeRecord)));
  mainglobals.xcalldepth = 0;
  killcondemnedaways();
  EXPECT_EQ(mainglobals.condemnedcode, nullptr);
}

TEST(ZeroTerminatedAnswers, AreCopiedUpToTheirZeroAndNeverReadPastAHandle) {
  Handle text = nullptr;
  ASSERT_EQ(PtrToHand("ab\0cd", &text, 5), noErr);
  // The call block is global and makezerohand reports through its result, so it starts from a
  // known 0.
  xcall.xcmd.result = 0;
  Handle copy = makezerohand(text);
  EXPECT_EQ(std::string(*copy, size_t(GetHandleSize(copy))), "ab");
  EXPECT_EQ(xcall.xcmd.result, 0);
  DisposeHandle(copy);
  DisposeHandle(text);
  int notahandle = 0;
  // The address of a plain int is no handle: the answer is still a new, empty handle for the
  // caller to dispose, and the result becomes 1.
  copy = makezerohand(reinterpret_cast<Handle>(&notahandle));
  EXPECT_EQ(GetHandleSize(copy), 0);
  EXPECT_EQ(xcall.xcmd.result, 1);
  DisposeHandle(copy);
}

}  // namespace
