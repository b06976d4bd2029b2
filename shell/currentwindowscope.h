// The current window entry replaced for a scope: the copy in the global record, and with it the
// current port when asked; both come back when the scope ends.
#pragma once

#include "platform/gui/draw/port.h"
#include "shell/globals.h"

class currentwindowscope {
 public:
  // The entry made current; with `port`, its window's port too (when it has a window).
  currentwindowscope(const wind& entry, bool port);
  // The open-window entry of the window made current when there is one (found()); with `port`,
  // its port too.
  currentwindowscope(WindowRef window, bool port);
  ~currentwindowscope();
  currentwindowscope(const currentwindowscope&) = delete;
  currentwindowscope& operator=(const currentwindowscope&) = delete;
  bool found() const { return found_; }

 private:
  void takeport(bool port);

  wind saved_;
  GrafPtr port_ = nullptr;
  bool portchanged_ = false;
  bool found_ = false;
};
