// The field told "newFieldObject" while objects are inserted on the user's behalf, and the notices
// kept for it until the insertion is done (sent apart, so that readers which only name no field
// need not bring the message sending along).
#include "fields/newobjecttarget.h"

#include "platform/core/memory.h"
#include "shell/globals.h"
#include "store/objectrecords.h"

namespace {

NewObjectTarget* innermost = nullptr;

}  // namespace

bool namesspot(Handle spots, SInt16 index) {
  return spots != nullptr && IsHandleValid(spots) && index >= 0 && index < countof<spot>(spots);
}

NewObjectTarget::NewObjectTarget(Handle spots, SInt16 index, WindowRef window)
    : spots_(spots),
      index_(index),
      window_(window),
      savedspots_(mainglobals.newobjectspots),
      savedindex_(mainglobals.newobjectindex),
      savedwindow_(mainglobals.newobjectwindow),
      outer_(innermost) {
  if (namesspot(spots, index)) id_ = recordsof<spot>(spots)[index].id;
  mainglobals.newobjectspots = spots;
  mainglobals.newobjectindex = index;
  mainglobals.newobjectwindow = window;
  innermost = this;
}

NewObjectTarget::~NewObjectTarget() {
  innermost = outer_;
  mainglobals.newobjectspots = savedspots_;
  mainglobals.newobjectindex = savedindex_;
  mainglobals.newobjectwindow = savedwindow_;
}

NewObjectTarget NewObjectTarget::openfield() {
  if (mainglobals.openfield < 0) return NewObjectTarget(nullptr, -1, nullptr);
  return NewObjectTarget(mainglobals.openfieldspots, mainglobals.openfield,
                         static_cast<WindowRef>(mainglobals.openfieldwindow));
}

void noticenewobject(std::string message) {
  if (innermost == nullptr || mainglobals.newobjectspots == nullptr || mainglobals.newobjectwindow == nullptr) return;
  innermost->notices_.push_back(std::move(message));
}
