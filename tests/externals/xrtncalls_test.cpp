// The example XRTN watch, kept in a project: called as a function, its handlers taking events,
// unloading itself, and hearing its project close.
#include <gtest/gtest.h>

#include <string>

#include "externals/globalrequests.h"
#include "externals/xcall.h"
#include "externals/xrtnblock.h"
#include "externals/xrtnevents.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "shell/globals.h"
#include "tests/externals/externalsproject.h"
#include "tests/support/fixtureproject.h"
#include "tests/support/scripttesting.h"
#include "values/calltables.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/variables.h"

namespace {

// Runs the example XRTN "watch" out of a fixture project, by script function calls and by events
// sent straight to its handlers. SetUp puts the library into the project as a resource before the
// project is opened, since the calls look it up there. The handlers and the tests share two
// globals: watchtake lists the codes a handler is to take, and watchlog collects the codes that
// reached it.
class XrtnCalls : public ExternalsProject {
 protected:
  void SetUp() override {
    ExternalsProject::SetUp();
    initxrtns();
    for (const char* name : {"watchlog", "watchtake"}) setglobal(name, "");
    fixtureproject p;
    addresource(p, fourcc("XRtn"), 140, "watch", examplelibrary("watch"));
    write(p);
    open();
  }
  // The globals are emptied last, so nothing a handler logs during the teardown reaches the next
  // test.
  void TearDown() override {
    ExternalsProject::TearDown();
    resetxrtnevents();
    for (const char* name : {"watchlog", "watchtake"}) setglobal(name, "");
  }

  // The function call's value; "not found" when no external answers it, "error N" for an error.
  static std::string call(std::string_view expression) {
    tokenizedscript script(expression);
    fred value{};
    short found = 0;
    const short err = xlookup(nullptr, script.token(0), script.chars(), nullptr, &found, &value);
    // The found flag is tested before the error, so an error counts only when an external
    // answered. The text is built before the value is disposed of.
    std::string text = found == 0 ? "not found" : err != 0 ? "error " + std::to_string(err) : valuetext(value);
    disposfred(&value);
    return text;
  }
  static std::string global(const char* name) {
    Str255 n{};
    SetPascal(n, name);
    varentry* entry = findglobal(n);
    return entry != nullptr ? valuetext(*recordof(*entry)) : "(none)";
  }
  static void setglobal(const char* name, const char* text) {
    Str255 n{}, value{};
    SetPascal(n, name);
    SetPascal(value, text);
    storeglobal(n, [&value](fred* f) { return stringtofred(value, f); });
  }
};

TEST_F(XrtnCalls, ArgumentsArriveEvaluatedAndASeparatorIsRequired) {
  EXPECT_EQ(call("watch()"), "0");
  // The leading 2 is the number of arguments; "a" & "b" arrives as ab and 1 + 1 as 2.
  EXPECT_EQ(call("watch(\"a\" & \"b\", 1 + 1)"), "2,ab,2");
  EXPECT_EQ(call("watch(\"register\", 2013 \"x\")"), "error 2");
  EXPECT_EQ(sendxrtnevent(nullptr, kXrtnKeyDown, nullptr), 0) << "the XRTN was not called";
  EXPECT_EQ(mainglobals.xcalldepth, 0);
}

// An XRTN's block carries the running handler's table, whose handle it may keep: the table dies
// with its call.
TEST_F(XrtnCalls, TheTableOfACallThatRanAnXrtnDiesWithTheCall) {
  const calltablescope running;
  Handle table = NewHandle(0);
  {
    // This inner scope plays the running handler's call. The outer one is still open at the final
    // check, so the table's end can come only from the inner one closing.
    const calltablescope handlercall;
    EXPECT_EQ(call("watch()"), "0");
    givebackcalltable(table, 0);
  }
  EXPECT_FALSE(IsHandleValid(table));
}

TEST_F(XrtnCalls, HandlersLogTheirCodesAndTakeWhatTheScriptSays) {
  setglobal("watchtake", "2019,2017");
  EXPECT_EQ(call("watch(\"register\", 2019)"), "registered");
  EXPECT_EQ(call("watch(\"register\", 2013)"), "registered");
  // 2019 is in watchtake, so the answer is 1; 2013 is not, so its answer is 0. Both are logged all
  // the same.
  EXPECT_EQ(sendxrtnevent(nullptr, kXrtnCopy, nullptr), 1);
  EXPECT_EQ(sendxrtnevent(nullptr, kXrtnKeyDown, nullptr), 0);
  EXPECT_EQ(global("watchlog"), "2019,2013");

  EXPECT_EQ(call("watch(\"post\", 2013)"), "posted");
  // Posting only queues the event; this pass delivers it and adds the third entry.
  sendxrtnposted();
  EXPECT_EQ(global("watchlog"), "2019,2013,2013");
}

TEST_F(XrtnCalls, UnloadingRemovesItsRegistrationsAndItsRecord) {
  call("watch(\"register\", 2013)");
  EXPECT_EQ(call("watch(\"unload\")"), "unloading");
  EXPECT_EQ(sendxrtnevent(nullptr, kXrtnKeyDown, nullptr), 0);
  EXPECT_EQ(global("watchlog"), "");
  // The record went with the registrations, so the name no longer finds a function.
  EXPECT_EQ(call("watch(1)"), "not found");
}

TEST_F(XrtnCalls, ClosingItsProjectTellsItOnceAndForgetsIt) {
  call("watch(\"register\", 2030)");
  call("watch(\"register\", 2013)");
  close();
  EXPECT_EQ(global("watchlog"), "2030");
  EXPECT_EQ(sendxrtnevent(nullptr, kXrtnKeyDown, nullptr), 0);
  // No XRTN registered with this address, so nobody is called and the log stays as it was.
  EXPECT_EQ(sendxrtneventoxrtn(nullptr, kXrtnUnloading, nullptr, this), 0);
  EXPECT_EQ(global("watchlog"), "2030");
}

}  // namespace
