// Controls made from 'CNTL' resources over the toolkit's own control kinds.
#include "platform/core/controltemplates.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/core/resourcefile.h"
#include "platform/gui/controls/themecontrols.h"

namespace {
enum : SInt16 { kPushButtonProc = 0, kCheckBoxProc = 1, kRadioButtonProc = 2, kScrollBarProc = 16, kSliderProc = 48 };
}  // namespace

ControlRef GetNewControl(SInt16 resourceID, WindowRef window) {
  Handle resource = GetResource(fourcc("CNTL"), resourceID);
  ControlTemplate t;
  if (resource == nullptr || ReadControlTemplate({*resource, size_t(GetHandleSize(resource))}, &t) != noErr)
    return nullptr;
  Str255 title;
  SetPascal(title, t.title);
  ControlRef control = nullptr;
  switch (t.procid) {
    case kPushButtonProc: CreatePushButtonControl(window, &t.bounds, title, &control); break;
    case kCheckBoxProc: CreateCheckBoxControl(window, &t.bounds, title, t.value, false, &control); break;
    case kRadioButtonProc: CreateRadioButtonControl(window, &t.bounds, title, t.value, false, &control); break;
    case kScrollBarProc:
      CreateScrollBarControl(window, &t.bounds, t.value, t.minimum, t.maximum, 0, false, nullptr, &control);
      break;
    case kSliderProc:
      CreateSliderControl(window, &t.bounds, t.value, t.minimum, t.maximum, 0, 0, false, nullptr, &control);
      break;
    default: return nullptr;
  }
  if (control == nullptr) return nullptr;
  SetControl32BitMinimum(control, t.minimum);
  SetControl32BitMaximum(control, t.maximum);
  SetControl32BitValue(control, t.value);
  SetControlReference(control, t.refcon);
  if (!t.visible) HideControl(control);
  return control;
}
