// Custom controls: the record of a control whose definition procedure answers the toolkit's messages.
#include "platform/gui/customcontrols.h"

#include <memory>

#include "platform/gui/controls/controlrecord.h"

// Makes control records that answer to a definition procedure and passes messages on to it. The
// record is registered before it gets its first message, since a message to a control that is not
// live answers 0 without reaching the procedure.
OSStatus CreateCustomControl(WindowRef window, const Rect* bounds, ControlDefProcPtr definition, ControlRef* out) {
  if (out) *out = nullptr;
  if (!bounds || !out || !definition) return paramErr;
  if (!IsValidWindowPtr(window)) return errInvalidWindowPtr;
  auto record = std::make_unique<OpaqueControlRef>(OpaqueControlRef{window, nullptr, *bounds, 0, 0, 0, 0});
  record->kind = WidgetKind::custom;
  record->definition = definition;
  ControlRef c = RegisterControl(std::move(record));
  // Any nonzero answer to the initialise message refuses the control: it is disposed of, and the
  // caller's output stays null.
  if (const auto status = OSStatus(SendControlMessage(c, kControlMsgInitialize, 0)); status != noErr) {
    DisposeControl(c);
    return status;
  }
  *out = c;
  return noErr;
}

Boolean IsCustomControl(ControlRef control) {
  return IsValidControlHandle(control) && control->kind == WidgetKind::custom;
}

SInt32 SendControlMessage(ControlRef control, SInt16 message, std::intptr_t parameter) {
  if (!IsCustomControl(control)) return 0;
  return control->definition(0, control, message, parameter);
}
