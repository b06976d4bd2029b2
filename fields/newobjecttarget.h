// The field told "newFieldObject" while pictures and links enter its text on the user's behalf.
#pragma once

#include "platform/core/mactypes.h"
#include "shell/windowentry.h"

// Names the field in the global record for as long as it lives and puts back what was named
// before. A null list or window names none: no notice is sent.
class NewObjectTarget {
 public:
  NewObjectTarget(Handle spots, SInt16 index, WindowRef window);
  ~NewObjectTarget();
  NewObjectTarget(const NewObjectTarget&) = delete;
  NewObjectTarget& operator=(const NewObjectTarget&) = delete;

  // The field open for editing, in its window.
  static NewObjectTarget openfield();

 private:
  Handle spots_;
  SInt16 index_;
  WindowRef window_;
};
