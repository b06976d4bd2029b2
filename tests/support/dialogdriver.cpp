// A person at the engine's dialogs in tests.
#include "tests/support/dialogdriver.h"

#include <gtest/gtest.h>

#include "platform/core/clock.h"

namespace {

// While a dialogperson is installed, drive runs at each dialog wait, using the statics to tell a
// new dialog from the last one and to count its waits.
constexpr int kLongestWait = 500;
dialogperson* current = nullptr;
DialogRef lastdialog = nullptr;
int waits = 0;

void drive(DialogRef dialog, int) {
  if (current == nullptr) return;
  if (dialog != lastdialog) {
    lastdialog = dialog;
    waits = 0;
    ++current->dialogsseen;
    for (const EventRecord& key : current->keys) PostEventRecord(key);
  }
  if (current->look) current->look(dialog, waits);
  // Testing for equality reports the failure and posts the escape once per dialog, not at every
  // later wait.
  if (++waits == kLongestWait) {
    ADD_FAILURE() << "a dialog was still up after " << kLongestWait << " waits";
    PostEventRecord(keypress(27));
  }
}

}  // namespace

void actas(dialogperson* person) {
  current = person;
  // Cleared so that the new person's first dialog counts as new.
  lastdialog = nullptr;
  SetDialogDriverForTesting(person != nullptr ? drive : nullptr);
}

EventRecord keypress(char c, EventModifiers modifiers) {
  EventRecord event{};
  event.what = keyDown;
  // The cast keeps characters above 127 from being sign-extended.
  event.message = UInt8(c);
  event.when = TickCount();
  event.modifiers = modifiers;
  return event;
}

std::vector<EventRecord> typed(std::string_view text) {
  std::vector<EventRecord> keys;
  for (const char c : text) keys.push_back(keypress(c));
  return keys;
}
