// A project of four menus (Edit, Font, Sub, Deep; items One, Two, Three) open, with empty menu
// sets, for the tests of menu lines and of the bar built from them.
#pragma once

#include "platform/core/bundle.h"
#include "shell/menusets.h"
#include "store/cardindex.h"
#include "store/objectrecords.h"
#include "tests/store/openproject.h"

#include <string>

class MenuProject : public OpenProject {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(OpenApplicationResources(), noErr); }  // result texts
  void SetUp() override { openmenus({"Edit", "Font", "Sub", "Deep"}); }
  void openmenus(std::initializer_list<const char*> names) {
    fixtureproject p;
    for (const char* name : names) addmenu(p, name, {"One", "Two", "Three"});
    openproject(p);
    Handle project = nullptr;
    ASSERT_EQ(getvir(f_, storeproject, &project), noErr);  // held, so no line closes the file
    initmenusets();
    mainglobals.menuset = 0;
    if (mainglobals.resulttext == nullptr) mainglobals.resulttext = NewHandle(0);
    SetHandleSize(mainglobals.resulttext, 0);
  }
  void TearDown() override {
    for (int s = 0; s < kMenuSetCount; ++s) {
      mainglobals.menuset = SInt16(s);
      closemenus(true);
    }
    mainglobals.menuset = 0;
    putvir(f_, storeproject);
    OpenProject::TearDown();
  }
  // Each line as menu number and kind, "2b" for a bar line, "3s1" for a submenu on item 1.
  std::string lines() {
    std::string out;
    for (const menuline& l : currentline()) {
      out += std::to_string(l.menunumber) + (l.kind == kBarLine ? "b" : l.kind == kHelpLine ? "h" : "s");
      if (l.kind < kBarLine) out += std::to_string(l.parentitem);
      out += ' ';
    }
    return out;
  }
  OSErr bar(SInt32 n, SInt16 at = 100) { return insertline(f_, n, nullptr, 0, at, kBarLine); }
  OSErr sub(SInt32 n, SInt32 parent, SInt16 item) { return insertline(f_, n, f_, parent, item, kItemSubmenuLine); }
  std::string result() { return std::string(*mainglobals.resulttext, GetHandleSize(mainglobals.resulttext)); }
};

