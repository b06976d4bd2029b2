// A person at the engine's dialogs in tests: once a dialog waits, the keys of the script are
// posted to it as real key events (through the event queue, the dialog's filter and
// DialogSelect), and `look` sees the dialog at every wait. A dialog still up after 500 waits gets
// an escape and fails the test.
#pragma once

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/gui/dialogs/dialogs.h"

struct dialogperson {
  explicit dialogperson(std::vector<EventRecord> given = {}) : keys(std::move(given)) {}
  std::vector<EventRecord> keys;
  std::function<void(DialogRef dialog, int wait)> look;
  int dialogsseen = 0;
};

// Acts as the person for every dialog until stopped with null.
void actas(dialogperson* person);
EventRecord keypress(char c, EventModifiers modifiers = 0);
std::vector<EventRecord> typed(std::string_view text);
// Stands for the person while it lives.
struct dialogpersonscope {
  explicit dialogpersonscope(dialogperson* person) { actas(person); }
  ~dialogpersonscope() { actas(nullptr); }
  dialogpersonscope(const dialogpersonscope&) = delete;
  dialogpersonscope& operator=(const dialogpersonscope&) = delete;
};
