// The instrument picker in a real window on the offscreen platform over the installed sound bank,
// driven by posted keys: the arrows and typed numbers move the selection from the instrument
// selected first, Return and Enter choose, Escape cancels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/instrumentpicker.h"
#include "dialogs/listchooser.h"
#include "platform/core/clock.h"
#include "platform/gui/lists.h"
#include "platform/gui/windowports.h"
#include "platform/core/bundle.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "shell/globals.h"
#include "tests/support/dialogdriver.h"
#include "tests/support/guiapplication.h"
#include "tests/support/scripttesting.h"
#include "values/variables.h"

namespace {

constexpr char kReturn = 13, kEnter = 3, kEscape = 27, kUp = 30, kDown = 31;

class InstrumentPicker : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureGuiApplication();
    ASSERT_EQ(OpenApplicationResources(), noErr);
    mainglobals.withoutcancel = 0;
    vars_ = NewHandle(0);
  }
  void TearDown() override { dumpvars(vars_); }
  // `it` (stale before) and the result after the picker, started at the instrument, had the
  // person's keys.
  std::string pick(long initial, dialogperson* person) {
    if (mainglobals.resulttext == nullptr) mainglobals.resulttext = NewHandle(0);
    SetHandleSize(mainglobals.resulttext, 0);
    Str255 prompt, name, stale;
    SetPascal(prompt, "Which instrument?");
    SetPascal(name, "it");
    SetPascal(stale, "stale");
    varentry it{};
    if (namedvars(vars_, name, true, &it, nullptr) != 0 || stringtofred(stale, recordof(it)) != 0) return "no it";
    const dialogpersonscope scope(person);
    if (const short err = askinstrument(prompt, initial, vars_)) return "error " + std::to_string(err);
    if (namedvars(vars_, name, false, &it, nullptr) != 0) return "missing";
    return valuetext(*recordof(it)) + "|" +
           std::string(*mainglobals.resulttext, size_t(GetHandleSize(mainglobals.resulttext)));
  }
  Handle vars_ = nullptr;
};

TEST_F(InstrumentPicker, KeysMoveTheSelectionAndChoose) {
  const struct {
    const char* what;
    long initial;
    std::vector<EventRecord> keys;
    const char* answer;
  } cases[] = {
      {"down from the first", 41, {keypress(kDown), keypress(kReturn)}, "42|"},
      {"up from the drum kits", 16385, {keypress(kUp), keypress(kReturn)}, "128|"},
      {"command-up to the top", 16393, {keypress(kUp, cmdKey), keypress(kEnter)}, "1|"},
      {"a typed number", 1, {keypress('5'), keypress('6'), keypress(kReturn)}, "56|"},
      {"escape", 41, {keypress(kDown), keypress(kEscape)}, "|Cancel"},
  };
  for (const auto& c : cases) {
    dialogperson person{c.keys};
    EXPECT_EQ(pick(c.initial, &person), c.answer) << c.what;
  }
}

// Presses on the list's rows, posted as the window system hands them over: each is answered where
// and when it was made, not where the mouse is when the picker reads it (the posted presses move
// no mouse): two on one row a few ticks apart choose it at once, a second apart they do not.
TEST_F(InstrumentPicker, PressesChooseTheRowTheyWereMadeOn) {
  // A press and release on the row (0 the first) at each tick offset, then the keys.
  const auto presses = [](int row, std::vector<UInt32> offsets, std::vector<EventRecord> keys) {
    return [row, offsets, keys](DialogRef dialog, int wait) {
      if (wait != 0) return;
      const ListRec& list = **dialoglist(dialog);
      Point where{SInt16(list.rView.top + (row - list.visible.top) * kDialogListRowHeight + 8),
                  SInt16(list.rView.left + 30)};
      GrafPtr saved = nullptr;
      GetPort(&saved);
      SetPort(GetWindowPort(dialog));
      LocalToGlobal(&where);
      SetPort(saved);
      const UInt32 now = TickCount();
      for (const UInt32 offset : offsets)
        for (const EventKind what : {mouseDown, mouseUp})
          PostEventRecord(EventRecord{what, 0, now + offset, where, EventModifiers(what == mouseUp ? btnState : 0)});
      for (const EventRecord& key : keys) PostEventRecord(key);
    };
  };
  const struct {
    const char* what;
    int row;
    std::vector<UInt32> offsets;
    std::vector<EventRecord> keys;
    const char* answer;
  } cases[] = {
      {"a press on the third row, then Return", 2, {0}, {keypress(kReturn)}, "3|"},
      {"two presses on the fifth row 3 ticks apart", 4, {0, 3}, {}, "5|"},
      {"two presses on the fifth row a second apart, then down and Return", 4, {0, 60}, {keypress(kDown), keypress(kReturn)}, "6|"},
  };
  for (const auto& c : cases) {
    dialogperson person;
    person.look = presses(c.row, c.offsets, c.keys);
    EXPECT_EQ(pick(1, &person), c.answer) << c.what;
  }
}

TEST_F(InstrumentPicker, NoDialogForAnInstrumentTheBankLacks) {
  dialogperson person;
  for (const long lacking : {0L, 129L, 16384L, -5L}) EXPECT_EQ(pick(lacking, &person), "stale|") << lacking;
  EXPECT_EQ(person.dialogsseen, 0);
}

}  // namespace
