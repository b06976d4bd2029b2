// The field told "newFieldObject" while pictures and links enter its text on the user's behalf.
//
// The notices wait until the insertion is done: a handler may change or remove the field, whose
// text is still being built while the objects are made.
#pragma once

#include <string>
#include <vector>

#include "platform/core/mactypes.h"
#include "shell/windowentry.h"

// Names the field in the global record for as long as it lives, and names again what was named
// before; notices it kept and did not announce are dropped with it (their objects never arrived).
// A null list or window names none: no notice is kept.
class NewObjectTarget {
 public:
  NewObjectTarget(Handle spots, SInt16 index, WindowRef window);
  ~NewObjectTarget();
  NewObjectTarget(const NewObjectTarget&) = delete;
  NewObjectTarget& operator=(const NewObjectTarget&) = delete;

  // The field open for editing, in its window.
  static NewObjectTarget openfield();

  // Sends the kept notices to the field in the order they came, while it is still there; a
  // handler's error shows through the engine's error display.
  void announce();

 private:
  friend void noticenewobject(std::string message);
  Handle spots_;
  SInt16 index_;
  WindowRef window_;
  UInt32 id_ = 0;
  Handle savedspots_;
  SInt16 savedindex_;
  WindowRef savedwindow_;
  NewObjectTarget* outer_;
  std::vector<std::string> notices_;
};

// The notice of a new object, kept for the field the global record names; nothing while none is.
void noticenewobject(std::string message);
// The list is live and holds a spot at the index.
bool namesspot(Handle spots, SInt16 index);
