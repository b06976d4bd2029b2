// The busy cursor of a long script: a handler that an event started and that still runs after
// about a second shows the animated busy cursor until it ends, without asking for it.
#pragma once

#include "platform/core/timetask.h"

// Armed while the event is handled; on leaving, the cursor the script set last shows again.
class longscriptcursor {
 public:
  longscriptcursor();
  ~longscriptcursor();
  longscriptcursor(const longscriptcursor&) = delete;
  longscriptcursor& operator=(const longscriptcursor&) = delete;

 private:
  TMTask task_{};
};
