// Theme controls' settings: reference, title, bounds, font, highlight, data by tag, properties,
// sub-controls, menus, content and the best rectangle.
#include "platform/gui/controls/controlrecord.h"

#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// The gate for calls that need a theme control. Validity is tested before the kind is read, so a
// stale reference is never dereferenced. Root controls and plain scroll bars have kind none and
// are turned away; custom controls pass, so calls that treat those differently must test for them
// first.
ControlRef theme(ControlRef c) { return IsValidControlHandle(c) && c->kind != WidgetKind::none ? c : nullptr; }

struct kindname {
  WidgetKind kind;
  OSType code;
};
// Window header and list header share one code, so a code cannot be turned back into a single
// kind. The array's size must follow the number of entries: a size too large would leave zeroed
// entries at the end.
constexpr std::array<kindname, 27> kKinds{{
    {WidgetKind::push, fourcc("push")},          {WidgetKind::checkbox, fourcc("cbox")},
    {WidgetKind::radio, fourcc("rdio")},         {WidgetKind::radiogroup, fourcc("rgrp")},
    {WidgetKind::bevel, fourcc("bevl")},         {WidgetKind::popup, fourcc("popb")},
    {WidgetKind::round, fourcc("rndb")},         {WidgetKind::slider, fourcc("sldr")},
    {WidgetKind::disclosure, fourcc("disb")},    {WidgetKind::scrollbar, fourcc("srbr")},
    {WidgetKind::progress, fourcc("prgb")},      {WidgetKind::relevance, fourcc("relb")},
    {WidgetKind::littlearrows, fourcc("larr")},  {WidgetKind::chasingarrows, fourcc("carr")},
    {WidgetKind::triangle, fourcc("dist")},      {WidgetKind::groupbox, fourcc("grpb")},
    {WidgetKind::checkgroupbox, fourcc("cgrp")}, {WidgetKind::popupgroupbox, fourcc("pgrp")},
    {WidgetKind::popuparrow, fourcc("parr")},    {WidgetKind::placard, fourcc("plac")},
    {WidgetKind::windowheader, fourcc("whed")},  {WidgetKind::listheader, fourcc("whed")},
    {WidgetKind::separator, fourcc("sepa")},     {WidgetKind::imagewell, fourcc("well")},
    {WidgetKind::tabs, fourcc("tabs")},         {WidgetKind::segmented, fourcc("sgmt")},
    {WidgetKind::databrowser, fourcc("datb")},
}};

// Tags that change what the widget shows are read into the record as they are set.
void takedata(ControlRef c, ResType tag, const std::vector<char>& bytes) {
  // Only the first byte decides; empty data means off.
  auto flag = [&] { return !bytes.empty() && bytes[0] != 0; };
  switch (tag) {
    case kControlPushButtonDefaultTag:
      c->isdefault = flag();
      break;
    case kControlProgressBarAnimatingTag:
      c->animating = flag();
      break;
    case kControlBevelButtonMenuHandleTag:
    case kControlGroupBoxMenuHandleTag:
      // Data of any other size leaves the current menu in place, because copying it would make a
      // broken reference.
      if (bytes.size() == sizeof(MenuRef)) std::memcpy(&c->menu, bytes.data(), sizeof(MenuRef));
      break;
    default:
      break;
  }
}

}  // namespace

// The result starts as the application's own kind, so a kind absent from the table, such as a
// custom control, keeps that answer. It is written even when the control turns out to be invalid.
OSStatus GetControlKind(ControlRef control, ControlKindRec* kind) {
  if (!kind) return paramErr;
  *kind = ControlKindRec{fourcc("appl"), 0};
  if (!IsValidControlHandle(control)) return errItemNotControl;
  if (control->kind == WidgetKind::none) {
    // Kind none covers both the root and the window's plain scroll bars; only the latter have a
    // bar.
    kind->kind = control->bar ? fourcc("sbar") : fourcc("root");
    return noErr;
  }
  for (const kindname& k : kKinds)
    if (k.kind == control->kind) kind->kind = k.code;
  return noErr;
}

void SetControlReference(ControlRef control, SRefCon reference) {
  if (IsValidControlHandle(control)) control->reference = reference;
}
SRefCon GetControlReference(ControlRef control) { return IsValidControlHandle(control) ? control->reference : 0; }

void SetControlTitle(ControlRef control, ConstStr255Param title) {
  if (!theme(control) || !title) return;
  // The first byte of a Pascal string is its length and the text follows without a terminator, so
  // the length is passed on explicitly.
  control->title.assign(reinterpret_cast<const char*>(title + 1), title[0]);
  SyncThemeWidget(control);
}

void GetControlTitle(ControlRef control, Str255 title) {
  if (!title) return;
  title[0] = 0;
  if (!theme(control)) return;
  // The length has to fit in one byte: a stored title of 300 bytes comes back as its first 255.
  title[0] = UInt8(std::min<size_t>(control->title.size(), 255));
  std::memcpy(title + 1, control->title.data(), title[0]);
}

void SetControlBounds(ControlRef control, const Rect* bounds) {
  if (!IsValidControlHandle(control) || !bounds) return;
  // Position and size go through the public calls, so plain scroll bars are handled as well as
  // theme controls. The rectangle's edges are turned into the width and height SizeControl
  // expects.
  MoveControl(control, bounds->left, bounds->top);
  SizeControl(control, SInt16(bounds->right - bounds->left), SInt16(bounds->bottom - bounds->top));
}

OSErr SetControlVisibility(ControlRef control, Boolean visible, Boolean) {
  if (!IsValidControlHandle(control)) return errItemNotControl;
  // The unnamed third parameter has no effect: drawing follows from ShowControl and HideControl
  // alone.
  visible ? ShowControl(control) : HideControl(control);
  return noErr;
}

OSErr SetControlFontStyle(ControlRef control, const ControlFontStyleRec* style) {
  if (!theme(control) || !style) return paramErr;
  control->font = *style;
  SyncThemeWidget(control);
  return noErr;
}

OSErr GetControlFontStyle(ControlRef control, ControlFontStyleRec* style) {
  if (!theme(control) || !style) return paramErr;
  *style = control->font;
  return noErr;
}

void HiliteControl(ControlRef control, ControlPartCode part) {
  if (!IsValidControlHandle(control)) return;
  if (control->kind == WidgetKind::custom) {  // it draws itself inactive; it stays pressable
    // The part is recorded before the message goes out. The message carries only 0 for inactive or
    // 1 for active, so the exact part is found in the record alone.
    control->hilite = part;
    SendControlMessage(control, kControlMsgActivate, part == kControlInactivePart ? 0 : 1);
    return;
  }
  if (!theme(control)) {  // a scroll bar: 255 shows it inactive, any other part active
    part == kControlInactivePart ? DeactivateControl(control) : ActivateControl(control);
    return;
  }
  control->hilite = part;
  SyncThemeWidget(control);
}
// A plain scroll bar answers 0 even when inactive, since HiliteControl does not record a part for
// it.
ControlPartCode GetControlHilite(ControlRef control) { return theme(control) ? control->hilite : 0; }

OSErr SetControlData(ControlRef control, ControlPartCode part, ResType tag, Size size, const void* data) {
  if (IsCustomControl(control)) {
    // A custom control keeps its own data, so nothing is stored in the record here. The access
    // record lives on the stack and is good only during the message; the const is cast away
    // because the same record type also serves reading.
    ControlDataAccessRec access{tag, ResType(part), size, const_cast<void*>(data)};
    return OSErr(SendControlMessage(control, kControlMsgSetData, reinterpret_cast<std::intptr_t>(&access)));
  }
  if (!theme(control)) return errItemNotControl;
  // Null data is accepted with size 0, which stores an empty value: the tag then counts as set,
  // unlike one never given.
  if (size < 0 || (size > 0 && !data)) return paramErr;
  std::vector<char> bytes(static_cast<const char*>(data), static_cast<const char*>(data) + size);
  // Must come before the move, which empties the bytes, and before the sync, which should find the
  // updated fields in the record.
  takedata(control, tag, bytes);
  // The key pairs part and tag, so the same tag can hold a different value for each part; setting
  // it again replaces the old bytes.
  control->data[{part, tag}] = std::move(bytes);
  SyncThemeWidget(control);
  return noErr;
}

OSErr GetControlData(ControlRef control, ControlPartCode part, ResType tag, Size bufferSize, void* buffer,
                     Size* actualSize) {
  if (actualSize) *actualSize = 0;
  if (IsCustomControl(control)) {
    ControlDataAccessRec access{tag, ResType(part), bufferSize, buffer};
    const auto status = OSErr(SendControlMessage(control, kControlMsgGetData, reinterpret_cast<std::intptr_t>(&access)));
    // The size reported is the one the control's handler left in the access record, and it is
    // passed on only on success.
    if (actualSize && status == noErr) *actualSize = access.size;
    return status;
  }
  if (!theme(control)) return errItemNotControl;
  const auto found = control->data.find({part, tag});
  // Only tags set earlier are found; there are no built-in defaults, so the caller must supply its
  // own, as datum does in the layout code.
  if (found == control->data.end()) return errDataNotSupported;
  // The full stored size is reported even when less is copied: with 8 bytes stored and a buffer of
  // 4, 4 are copied and 8 reported. A null buffer just asks for the size.
  if (actualSize) *actualSize = Size(found->second.size());
  if (buffer && bufferSize > 0) std::memcpy(buffer, found->second.data(), std::min<size_t>(bufferSize, found->second.size()));
  return noErr;
}

OSStatus SetControlProperty(ControlRef control, OSType creator, OSType tag, UInt32 size, const void* data) {
  if (!IsValidControlHandle(control)) return errItemNotControl;
  if (size > 0 && !data) return paramErr;
  // Properties are the caller's private notes, kept apart from the tagged data: the bytes are
  // copied, an earlier value is replaced, and the widget is not synced. Any live control can hold
  // them, a root or plain scroll bar included.
  control->properties[{creator, tag}].assign(static_cast<const char*>(data), static_cast<const char*>(data) + size);
  return noErr;
}

OSStatus GetControlProperty(ControlRef control, OSType creator, OSType tag, UInt32 bufferSize, UInt32* actualSize,
                            void* buffer) {
  if (actualSize) *actualSize = 0;
  if (!IsValidControlHandle(control)) return errItemNotControl;
  const auto found = control->properties.find({creator, tag});
  if (found == control->properties.end()) return controlPropertyNotFoundErr;
  if (actualSize) *actualSize = UInt32(found->second.size());
  // A buffer too small gets the leading bytes without an error; comparing the actual size with the
  // buffer's reveals the cut.
  if (buffer) std::memcpy(buffer, found->second.data(), std::min<size_t>(bufferSize, found->second.size()));
  return noErr;
}

OSStatus RemoveControlProperty(ControlRef control, OSType creator, OSType tag) {
  if (!IsValidControlHandle(control)) return errItemNotControl;
  return control->properties.erase({creator, tag}) ? noErr : OSStatus(controlPropertyNotFoundErr);
}

OSErr EmbedControl(ControlRef control, ControlRef container) {
  if (!theme(control) || !theme(container) || control == container) return errItemNotControl;
  // With B inside A, embedding A in B walks from B up to A and is refused. Drawing recurses
  // through children and visibility climbs the parents, so a cycle would never end.
  for (ControlRef up = container; up; up = up->parent)
    if (up == control) return paramErr;  // no control inside itself
  // Leaving the old parent first keeps a control in one list only; embedding it again in the same
  // container just moves it to the end.
  if (control->parent) std::erase(control->parent->children, control);
  control->parent = container;
  container->children.push_back(control);
  // A radio button that is on makes itself the group's choice.
  if (container->kind == WidgetKind::radiogroup) {
    // The group's value is the 1-based place of the chosen button and its maximum the number of
    // members: a button that is on, embedded third, makes both 3.
    container->maximum = SInt32(container->children.size());
    if (control->value == 1) container->value = container->maximum;
  }
  SyncThemeWidget(container);
  return noErr;
}

OSErr CountSubControls(ControlRef control, UInt16* count) {
  if (count) *count = 0;
  if (!theme(control) || !count) return errItemNotControl;
  *count = UInt16(control->children.size());
  return noErr;
}

OSErr GetIndexedSubControl(ControlRef control, UInt16 index, ControlRef* sub) {
  if (sub) *sub = nullptr;
  if (!theme(control) || !sub) return errItemNotControl;
  // Indexes count from 1: with three children, 1 to 3 are valid, while 0 and 4 give paramErr and a
  // null result.
  if (index < 1 || index > control->children.size()) return paramErr;
  *sub = control->children[index - 1];
  return noErr;
}

OSErr GetSuperControl(ControlRef control, ControlRef* container) {
  if (container) *container = nullptr;
  if (!IsValidControlHandle(control) || !container) return errItemNotControl;
  *container = control->parent;
  // A control without a container gives a null result together with the error, so the two agree.
  return control->parent ? OSErr(noErr) : OSErr(errNoRootControl);
}

void SetControlDrawHandler(ControlRef control, ControlDrawHandler handler) {
  // The handler replaces the built-in drawing; when it answers that it did not handle the event,
  // the widget is drawn as usual. Null restores the built-in drawing.
  if (IsValidControlHandle(control)) control->drawhandler = handler;
}

void SetControlColorProc(ControlRef control, ControlColorUPP proc) {
  if (theme(control)) control->colorproc = proc;
}

OSErr GetBestControlRect(ControlRef control, Rect* best, SInt16* baselineOffset) {
  if (baselineOffset) *baselineOffset = 0;
  if (!theme(control) || !best) return errItemNotControl;
  QSize hint(0, 0);
  if (control->widget) {
    // The widget must show the current title, font and content before it is asked, or the hint
    // would describe its earlier state.
    SyncThemeWidget(control);
    hint = control->widget->sizeHint();
  } else {
    // A group asks what its members ask, stacked.
    for (ControlRef member : control->children) {
      const QSize m = member->widget ? member->widget->sizeHint() : QSize();
      // Widths take the largest and heights add up: members of 80 by 20 and 100 by 20 ask for 100
      // by 40.
      hint = QSize(std::max(hint.width(), m.width()), hint.height() + m.height());
    }
  }
  // The top-left corner stays where it is and only the far edges move; a negative hint, Qt's sign
  // for no recommendation, counts as 0.
  const Rect& b = control->bounds;
  *best = Rect{b.top, b.left, SInt16(b.top + std::max(0, hint.height())), SInt16(b.left + std::max(0, hint.width()))};
  // The font's descent, negated: a descent of 3 gives -3. A group without a widget keeps the 0 set
  // at the start.
  if (baselineOffset && control->widget) *baselineOffset = SInt16(-control->widget->fontMetrics().descent());
  return noErr;
}

void SetControlPopupMenuHandle(ControlRef control, MenuRef menu) {
  if (!theme(control)) return;
  control->menu = menu;
  // The cast gives null for a missing widget or one that is no combo box, so other kinds just keep
  // the menu reference.
  if (auto* box = qobject_cast<QComboBox*>(control->widget)) box->clear();  // refilled from the menu
  SyncThemeWidget(control);
}
MenuRef GetControlPopupMenuHandle(ControlRef control) { return theme(control) ? control->menu : nullptr; }

OSErr SetBevelButtonMenuValue(ControlRef control, SInt16 value) {
  if (!theme(control) || control->kind != WidgetKind::bevel) return errItemNotControl;
  // Only the record changes; no sync follows.
  control->menuvalue = value;
  return noErr;
}

OSErr GetBevelButtonMenuValue(ControlRef control, SInt16* value) {
  if (!theme(control) || control->kind != WidgetKind::bevel || !value) return errItemNotControl;
  *value = control->menuvalue;
  return noErr;
}

namespace {
// Shared by the public setters, each naming the one kind it accepts, so an image well call cannot
// change a push button. Null content resets the control to an empty description. The description
// is copied but the handle in it is not duplicated, so what it refers to must last as long as the
// control draws it.
OSErr setcontent(ControlRef control, WidgetKind kind, const ControlButtonContentInfo* content) {
  if (!theme(control) || control->kind != kind) return errItemNotControl;
  control->content = content ? *content : ControlButtonContentInfo{};
  SyncThemeWidget(control);
  return noErr;
}
OSErr getcontent(ControlRef control, WidgetKind kind, ControlButtonContentInfo* content) {
  if (!theme(control) || control->kind != kind || !content) return errItemNotControl;
  *content = control->content;
  return noErr;
}
}  // namespace

OSErr SetBevelButtonGraphicAlignment(ControlRef control, SInt16 alignment, SInt16 hOffset, SInt16 vOffset) {
  if (!theme(control) || control->kind != WidgetKind::bevel) return errItemNotControl;
  // A Point holds the vertical part first, the reverse of the parameter order.
  const Point offset{vOffset, hOffset};
  // Stored as data under part 0, where placegraphic looks for them. Each call syncs the widget,
  // and the second one's status is returned.
  SetControlData(control, 0, kControlBevelButtonGraphicAlignTag, sizeof alignment, &alignment);
  return SetControlData(control, 0, kControlBevelButtonGraphicOffsetTag, sizeof offset, &offset);
}

OSErr SetBevelButtonTextAlignment(ControlRef control, SInt16 alignment, SInt16 hOffset) {
  if (!theme(control) || control->kind != WidgetKind::bevel) return errItemNotControl;
  // titlebox reads both values, but only when the title is not placed beside or below a graphic.
  SetControlData(control, 0, kControlBevelButtonTextAlignTag, sizeof alignment, &alignment);
  return SetControlData(control, 0, kControlBevelButtonTextOffsetTag, sizeof hOffset, &hOffset);
}

OSErr SetBevelButtonTextPlacement(ControlRef control, SInt16 placement) {
  if (!theme(control) || control->kind != WidgetKind::bevel) return errItemNotControl;
  // This affects the graphic too: placing the title below makes placegraphic move the graphic up
  // to leave room for it.
  return SetControlData(control, 0, kControlBevelButtonTextPlaceTag, sizeof placement, &placement);
}

OSErr SetBevelButtonContentInfo(ControlRef control, const ControlButtonContentInfo* content) {
  return setcontent(control, WidgetKind::bevel, content);
}
OSErr GetBevelButtonContentInfo(ControlRef control, ControlButtonContentInfo* content) {
  return getcontent(control, WidgetKind::bevel, content);
}
// The well's content is centred by placegraphic, as alignment and offset are read for bevel
// buttons only.
OSErr SetImageWellContentInfo(ControlRef control, const ControlButtonContentInfo* content) {
  return setcontent(control, WidgetKind::imagewell, content);
}
OSErr GetImageWellContentInfo(ControlRef control, ControlButtonContentInfo* content) {
  return getcontent(control, WidgetKind::imagewell, content);
}
// Which side a push button's icon goes to is not part of the content; drawing takes it from the
// control's orientation.
OSErr SetPushButtonContentInfo(ControlRef control, const ControlButtonContentInfo* content) {
  return setcontent(control, WidgetKind::push, content);
}
OSErr GetPushButtonContentInfo(ControlRef control, ControlButtonContentInfo* content) {
  return getcontent(control, WidgetKind::push, content);
}
OSErr SetRoundButtonContentInfo(ControlRef control, const ControlButtonContentInfo* content) {
  return setcontent(control, WidgetKind::round, content);
}
// The caller gets a copy of the description, so changing it has no effect until it is set again.
OSErr GetRoundButtonContentInfo(ControlRef control, ControlButtonContentInfo* content) {
  return getcontent(control, WidgetKind::round, content);
}
