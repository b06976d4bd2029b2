// The current window entry replaced for a scope.
#include "shell/currentwindowscope.h"

#include "platform/gui/windowports.h"
#include "shell/windowlist.h"

// Puts another entry, and on request its port, in place for the life of an object; the destructor
// restores both.
currentwindowscope::currentwindowscope(const wind& entry, bool port) : saved_(mainglobals.current), found_(true) {
  mainglobals.current = entry;
  takeport(port);
}

currentwindowscope::currentwindowscope(WindowRef window, bool port) : saved_(mainglobals.current) {
  // getwind writes straight into the current entry, so takeport must come after it.
  found_ = window != nullptr && mainglobals.windcount > 0 && getwind(window, &mainglobals.current) != 0;
  if (found_) takeport(port);
}

currentwindowscope::~currentwindowscope() {
  mainglobals.current = saved_;
  if (portchanged_) SetPort(port_);
}

void currentwindowscope::takeport(bool port) {
  if (!port || mainglobals.current.window == nullptr) return;
  GetPort(&port_);
  // Tells the destructor that port_ holds a port to restore.
  portchanged_ = true;
  SetPort(GetWindowPort(mainglobals.current.window));
}
