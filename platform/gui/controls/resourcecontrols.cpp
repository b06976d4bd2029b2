// Controls made from 'CNTL' resources over the toolkit's own control kinds.
#include "platform/core/controltemplates.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/core/resourcefile.h"
#include "platform/gui/controls/themecontrols.h"
#include "platform/gui/lists.h"
#include "platform/gui/menus.h"

namespace {
enum : SInt16 {
  kPushButtonProc = 0,
  kCheckBoxProc = 1,
  kRadioButtonProc = 2,
  kScrollBarProc = 16,
  kSliderProc = 48,
  kListBoxProc = 352,
  kPopupButtonProc = 400,
  kClassicPopupProc = 1008,
};
// A definition id is the definition's resource id times 16 plus its variant.
constexpr SInt16 kVariantBits = 0xF;
constexpr SInt16 kPopupVariableWidth = 0x2;
constexpr OSType kListOwner = fourcc("KVlb"), kListTag = fourcc("LIST");
constexpr SInt16 kScrollBarWidth = 15;

// The list's view in a list box's bounds: all of them but its vertical bar's width.
Rect listview(const Rect& bounds, bool vertical) {
  Rect view = bounds;
  if (vertical) view.right = SInt16(view.right - kScrollBarWidth);
  return view;
}

// A placard over the bounds holding the list of the 'ldes' its value names.
ControlRef makelistbox(WindowRef window, const ControlTemplate& t) {
  Handle resource = GetResource(fourcc("ldes"), t.value);
  ListDescription d;
  if (resource == nullptr || ReadListDescription({*resource, size_t(GetHandleSize(resource))}, &d) != noErr)
    return nullptr;
  ControlRef control = nullptr;
  if (CreatePlacardControl(window, &t.bounds, &control) != noErr || control == nullptr) return nullptr;
  const Rect view = listview(t.bounds, d.vertical);
  const Rect data{0, 0, d.rows, 1};
  ListHandle list = LNew(&view, &data, Point{d.cellheight, d.cellwidth}, 0, window, true, d.grow, d.horizontal,
                         d.vertical);
  if (list == nullptr) {
    DisposeControl(control);
    return nullptr;
  }
  (*list)->refCon = SInt32(kListTag);
  SetControlProperty(control, kListOwner, kListTag, sizeof list, &list);
  if (!t.visible) {
    HideControl(control);
    if ((*list)->vScroll != nullptr) HideControl((*list)->vScroll);
  }
  return control;
}
// The controls whose resource holds their value and range as they are.
ControlRef makeranged(WindowRef window, const ControlTemplate& t, ConstStr255Param title) {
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
  return control;
}

bool ispopup(SInt16 procid) {
  const SInt16 definition = SInt16(procid & ~kVariantBits);
  return definition == kPopupButtonProc || definition == kClassicPopupProc;
}

// A popup's resource keeps its menu's 'MENU' id in the minimum, the title's width in the maximum
// and the title's style in the value; the control itself ranges over the menu's items from its
// first. The menu joins the menu list so that the control finds it by its id.
ControlRef makepopup(WindowRef window, const ControlTemplate& t, ConstStr255Param title) {
  MenuRef menu = GetMenu(t.minimum);
  if (menu == nullptr) return nullptr;
  InsertMenu(menu, hierMenu);
  ControlRef control = nullptr;
  if (CreatePopupButtonControl(window, &t.bounds, title, GetMenuID(menu), (t.procid & kPopupVariableWidth) != 0,
                               t.maximum, 0, Style(t.value & 0xFF), &control) != noErr)
    return nullptr;
  return control;
}

}  // namespace

void SetResourceControlBounds(ControlRef control, const Rect* bounds) {
  SetControlBounds(control, bounds);
  if (ListHandle list = GetControlListBox(control)) {
    const Rect view = listview(*bounds, (*list)->vScroll != nullptr);
    SetListViewBounds(list, &view);
  }
}

ListHandle GetControlListBox(ControlRef control) {
  ListHandle list = nullptr;
  UInt32 size = 0;
  if (control == nullptr ||
      GetControlProperty(control, kListOwner, kListTag, sizeof list, &size, &list) != noErr || size != sizeof list)
    return nullptr;
  return list;
}

ControlRef GetNewControl(SInt16 resourceID, WindowRef window) {
  Handle resource = GetResource(fourcc("CNTL"), resourceID);
  ControlTemplate t;
  if (resource == nullptr || ReadControlTemplate({*resource, size_t(GetHandleSize(resource))}, &t) != noErr)
    return nullptr;
  if (t.procid == kListBoxProc) return makelistbox(window, t);
  Str255 title;
  SetPascal(title, t.title);
  ControlRef control = ispopup(t.procid) ? makepopup(window, t, title) : makeranged(window, t, title);
  if (control == nullptr) return nullptr;
  SetControlReference(control, t.refcon);
  if (!t.visible) HideControl(control);
  return control;
}
