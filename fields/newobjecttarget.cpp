// The field told "newFieldObject" while objects are inserted on the user's behalf.
#include "fields/newobjecttarget.h"

#include "shell/globals.h"

NewObjectTarget::NewObjectTarget(Handle spots, SInt16 index, WindowRef window)
    : spots_(mainglobals.newobjectspots), index_(mainglobals.newobjectindex), window_(mainglobals.newobjectwindow) {
  mainglobals.newobjectspots = spots;
  mainglobals.newobjectindex = index;
  mainglobals.newobjectwindow = window;
}

NewObjectTarget::~NewObjectTarget() {
  mainglobals.newobjectspots = spots_;
  mainglobals.newobjectindex = index_;
  mainglobals.newobjectwindow = window_;
}

NewObjectTarget NewObjectTarget::openfield() {
  if (mainglobals.openfield < 0) return NewObjectTarget(nullptr, -1, nullptr);
  return NewObjectTarget(mainglobals.openfieldspots, mainglobals.openfield,
                         static_cast<WindowRef>(mainglobals.openfieldwindow));
}
