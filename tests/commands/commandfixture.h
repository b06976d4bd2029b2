// Runs single statements through the command dispatch with a message box, `the result` and a
// compiled-script record whose text is the statement's, so that errors are recorded against it.
#pragma once

#include <string>
#include <string_view>

#include "../properties/statement.h"
#include "commands/syscom.h"
#include "platform/core/bundle.h"
#include "platform/core/memory.h"
#include "properties/propertyget.h"
#include "properties/windowrestriction.h"
#include "script/hier.h"
#include "script/scripterrors.h"
#include "shell/globals.h"

inline Handle& testmessagebox() {
  static Handle box = nullptr;
  return box;
}

class CommandTest : public StatementTest {
 protected:
  void SetUp() override {
    StatementTest::SetUp();
    static const OSErr resources = OpenApplicationResources();  // the result texts
    (void)resources;
    installpropertyhooks();
    if (mainglobals.resulttext == nullptr) mainglobals.resulttext = NewHandle(0);
    SetHandleSize(mainglobals.resulttext, 0);
    testmessagebox() = NewHandle(0);
    evalhooks.messageboxtext = [] { return testmessagebox(); };
    setwindowrestricted(0);
    clearscripterror();
  }
  void TearDown() override {
    DisposeHandle(testmessagebox());
    testmessagebox() = nullptr;
    setwindowrestricted(0);
    StatementTest::TearDown();
  }
  // Runs the statement; the recorded error's text offset goes to *posted (-1 when none).
  short run(std::string_view words, SInt32* posted = nullptr) {
    tokenizedscript s(words);
    hier context{};
    context.textptr = const_cast<char*>(s.chars());
    context.tokenptr = s.token(0);
    clearscripterror();
    const short result = syscom(&context, s.token(0), s.chars(), vars);
    if (posted) *posted = mainglobals.errortokenoffset;
    return result;
  }
  static std::string handletext(Handle h) { return h ? std::string(*h, size_t(GetHandleSize(h))) : ""; }
  std::string result() { return handletext(mainglobals.resulttext); }
  std::string messagebox() { return handletext(testmessagebox()); }
  void setresult(std::string_view text) { PtrToXHand(text.data(), mainglobals.resulttext, Size(text.size())); }
};
