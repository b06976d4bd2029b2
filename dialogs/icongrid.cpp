// The icon chooser's grid: drawing, the filter, the scroll bar's action and the wheel.
#include "dialogs/icongrid.h"

#include <algorithm>
#include <string>

#include "dialogs/itemutilities.h"
#include "dialogs/modalloop.h"
#include "platform/core/clock.h"
#include "platform/core/pstring.h"
#include "platform/core/resourcefile.h"
#include "platform/gui/controlparts.h"
#include "platform/gui/dialogs/textbox.h"
#include "platform/gui/draw/copybits.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/theme/brushes.h"
#include "platform/gui/theme/drawingstate.h"
#include "platform/gui/theme/themedrawing.h"
#include "platform/gui/windoworder.h"
#include "platform/gui/windowports.h"
#include "render/economyflush.h"
#include "render/renderers/colouricons.h"
#include "render/renderers/iconresources.h"
#include "render/screenlock.h"
#include "shell/doubleclick.h"
#include "shell/globals.h"
#include "shell/windowmanagement.h"
#include "store/objectrecords.h"
#include "values/strings.h"

// Shows the icons of one list in a scrolling grid and turns mouse, keys and wheel into selections,
// scrolling and button hits. The state shared by these functions is openiconchooser: the scroll
// bar's value is the first row in view, and the layer picks the list and selection in use. The
// filter hands events to gridclick or gridkey, which change that state and then redraw through
// drawicons, invertsel and drawmess. Those drawing functions do nothing unless the dialog is up,
// and they switch to its port for the time they draw.
iconchooser openiconchooser;

namespace {

constexpr SInt16 kGridLeft = 22, kGridTop = 70, kCell = 40, kColumns = 10, kRows = 4;
constexpr Rect kMessageLine{45, 22, 65, 422};
constexpr SInt16 kMessageList = 1004, kNoSelectionMessage = 16;
constexpr SInt16 kDepth = 32;
constexpr char kEscape = 27;
enum : char { kHome = 1, kEnd = 4, kPageUp = 11, kPageDown = 12, kLeft = 28, kRight = 29, kUp = 30, kDown = 31 };
constexpr UInt32 kWheelPause = 5;

// Draws in the dialog's port for as long as it lives, the port before put back after.
struct dialogport {
  GrafPtr saved = nullptr;
  dialogport() {
    GetPort(&saved);
    SetPort(GetWindowPort(openiconchooser.dialog));
  }
  ~dialogport() { SetPort(saved); }
  dialogport(const dialogport&) = delete;
  dialogport& operator=(const dialogport&) = delete;
};

// Guards the drawing functions, which can be called when the chooser has no dialog or its window
// has gone.
bool up() { return openiconchooser.dialog != nullptr && IsDialogWindow(openiconchooser.dialog); }

SInt32 scrollvalue() { return openiconchooser.bar != nullptr ? GetControl32BitValue(openiconchooser.bar) : 0; }
void setscroll(SInt32 value) {
  if (openiconchooser.bar != nullptr) SetControl32BitValue(openiconchooser.bar, value);
}

// A dialog without a root control counts as active, so its icons and message are not dimmed.
bool active() {
  ControlRef root = nullptr;
  return GetRootControl(openiconchooser.dialog, &root) != noErr || IsControlActive(root);
}

// The row counts from the first row in view, not from the start of the list. Row 1, column 2 gives
// 110..150 down and 102..142 across.
Rect cellrect(SInt32 row, SInt32 column) {
  const SInt16 top = SInt16(kGridTop + kCell * row), left = SInt16(kGridLeft + kCell * column);
  return Rect{top, left, SInt16(top + kCell), SInt16(left + kCell)};
}

// The inversion in the highlight colour.
void highlight(Rect r) {
  InsetRect(&r, -1, -1);
  PenState pen;
  GetPenState(&pen);
  PenMode(hilite);
  PaintRect(&r);
  SetPenState(&pen);
}

// The handle still belongs to the resource object, so callers must not dispose of it. It is null
// for a system icon, which has no object.
Handle icondata(const iconentry& entry) {
  if (entry.object == nullptr) return nullptr;
  return reinterpret_cast<const res*>(*entry.object)->data;
}

// A black icon is 32 rows of 4 bytes, one bit a pixel, so fewer than 128 bytes cannot fill the
// bitmap and nothing is drawn.
void drawblackicon(Handle data, const Rect& at) {
  if (data == nullptr || GetHandleSize(data) < 128) return;
  const Rect whole{0, 0, 32, 32};
  const BitMap bits{*data, 4, whole};
  CopyBits(&bits, GetPortBitMapForCopyBits(CurrentPort()), &whole, &at, srcCopy, nullptr);
}

// The inset of 4 leaves 32 by 32 pixels of a 40-pixel cell. A black icon is copied opaquely and
// would cover a highlight painted earlier, so its highlight comes last; for the other kinds it
// comes first and the icon keeps its own colours on top.
void drawone(const iconentry& entry, const Rect& cell, bool selected, bool lively) {
  Rect at = cell;
  InsetRect(&at, 4, 4);
  const SInt16 transform = lively ? kTransformNone : kTransformDisabled;
  Handle data = icondata(entry);
  if (entry.kind == kBlackIcon) {
    drawblackicon(data, at);
    if (selected) highlight(cell);
    return;
  }
  if (selected) highlight(cell);
  if (entry.kind == kColourIcon) {
    CIconHandle icon = nullptr;
    if (data != nullptr && handtocicon(data, &icon)) {
      plotcicon(icon, at, transform);
      DisposeCIcon(icon);
    }
    return;
  }
  // For a system icon the entry's number is the type code to look up. Either way the reference
  // obtained is released after plotting.
  IconRef icon = data != nullptr ? GetIconRefFromIconFamilyPtr(*data, GetHandleSize(data))
                                 : entry.object == nullptr ? GetSystemIconRef(OSType(entry.number)) : nullptr;
  if (icon == nullptr) return;
  // A family with nothing larger than 16 pixels is plotted in the middle 16 by 16 of the area
  // instead of being stretched to 32.
  if (iconmaxsize(icon) == 16) InsetRect(&at, 8, 8);
  PlotIconRef(&at, kAlignAbsoluteCenter, transform, icon);
  ReleaseIconRef(icon);
}

// A selection moved by a key: the old cell plain, the new one shown, scrolling to its row when
// it lies outside the four rows in view.
void moveselection(SInt32 to) {
  // The old cell must be redrawn before the index changes, because invertsel finds its cell
  // through the current selection.
  invertsel(false);
  openiconchooser.lists.selected() = to;
  const SInt32 row = to / kColumns, value = scrollvalue();
  if (row < value) {
    setscroll(row);
    drawicons();
  } else if (row >= value + kRows) {
    // Puts the new row at the bottom of the view: for entry 57, (57 - 30) / 10 = 2, so rows 2 to 5
    // show and row 5 is last. The full redraw also paints the highlight, so invertsel is not
    // needed here.
    setscroll(std::max<SInt32>(0, to - (kRows - 1) * kColumns) / kColumns);
    drawicons();
  } else {
    invertsel(true);
  }
  drawmess();
}

// The key's new selection, or -1 when it moves none.
SInt32 keyselection(char c, SInt32 count, SInt32 s) {
  if (count == 0) return -1;
  switch (c) {
    case kLeft: return s < 0 ? -1 : std::max<SInt32>(0, s - 1);
    case kRight: return s < 0 ? -1 : std::min(count - 1, s + 1);
    case kUp: return s < 0 ? -1 : std::max<SInt32>(0, s - kColumns);
    case kDown: return s < 0 ? 0 : std::min(count - 1, s + kColumns);
    default: return -1;
  }
}

// The key's new scroll value, or -1 when it scrolls none.
SInt32 keyscroll(char c, SInt32 value, SInt32 maximum) {
  switch (c) {
    case kHome: return 0;
    case kEnd: return maximum;
    case kPageUp: return std::max<SInt32>(0, value - kRows);
    case kPageDown: return std::min(maximum, value + kRows);
    default: return -1;
  }
}

// Returns true for a double click on an icon, reported as OK. Clicks it deals with are turned into
// null events, so the dialog does not handle them a second time.
Boolean gridclick(DialogRef dialog, EventRecord* event, DialogItemIndex* itemHit) {
  const dialogport port;
  Point local = event->where;
  GlobalToLocal(&local);
  ControlRef control = nullptr;
  const SInt16 part = FindControl(local, dialog, &control);
  if (control != nullptr && control == openiconchooser.bar && part != 0) {
    // The indicator is tracked without an action and the grid redrawn once it is let go. Other
    // parts scroll and redraw through the action while the button is held.
    TrackControl(control, local, part == kControlIndicatorPart ? nullptr : PdialogRTiconscroll);
    if (part == kControlIndicatorPart) drawicons();
    event->what = nullEvent;
    return false;
  }
  const Rect grid{kGridTop, kGridLeft, SInt16(kGridTop + kRows * kCell), SInt16(kGridLeft + kColumns * kCell)};
  if (!PtInRect(local, &grid)) return false;
  event->what = nullEvent;
  // With the scroll value at 2, a click at 115 down and 105 across is row 45 / 40 = 1 and column
  // 83 / 40 = 2, so the entry is (1 + 2) * 10 + 2 = 32.
  const SInt32 index = ((local.v - kGridTop) / kCell + scrollvalue()) * kColumns + (local.h - kGridLeft) / kCell;
  // Asked before the range test, so a click on an empty cell is also passed to dclick.
  const bool twice = dclick(local, event->when) != 0;
  if (index >= SInt32(openiconchooser.lists.shown().size())) return false;
  invertsel(false);
  openiconchooser.lists.selected() = index;
  invertsel(true);
  drawmess();
  if (!twice) return false;
  *itemHit = 1;
  return true;
}

// Button and list keys count on the first press and not on auto-repeat, while the moving and
// scrolling keys also repeat.
Boolean gridkey(DialogRef dialog, EventRecord* event, DialogItemIndex* itemHit) {
  const char c = char(event->message & charCodeMask);
  const bool command = (event->modifiers & cmdKey) != 0;
  const dialogport port;
  if (event->what == keyDown) {
    if (keyabort(c)) {
      flashdefault(dialog);
      *itemHit = 1;
      return true;
    }
    if (c == kEscape || (command && c == '.')) {
      *itemHit = 2;
      return true;
    }
    if (command && c >= '1' && c <= '3') {
      // Clears the selection of the list still shown and reports the radio button as the item hit;
      // command-2 gives 6 + 1 = 7. The layer itself is not switched here.
      openiconchooser.lists.selected() = -1;
      *itemHit = DialogItemIndex(kFirstListButton + (c - '1'));
      doradio(dialog, kFirstListButton, kFirstListButton + 2, *itemHit);
      drawicons();
      drawmess();
      return true;
    }
  }
  const SInt32 count = SInt32(openiconchooser.lists.shown().size());
  if (const SInt32 to = keyselection(c, count, openiconchooser.lists.selected()); to >= 0) {
    if (to != openiconchooser.lists.selected()) moveselection(to);
    return false;
  }
  const SInt32 value = scrollvalue();
  // The selection keys have been ruled out by now. A value equal to the present one is dropped to
  // spare a redraw.
  if (const SInt32 to = keyscroll(c, value, iconscrollmaximum(size_t(count))); to >= 0 && to != value) {
    setscroll(to);
    drawicons();
  }
  return false;
}

}  // namespace

// A partly filled last row counts as a row: 45 icons make (45 + 9) / 10 = 5 rows and a maximum of
// 1. Lists of up to 40 icons give 0.
SInt32 iconscrollmaximum(size_t count) {
  return std::max<SInt32>(0, SInt32((count + kColumns - 1) / kColumns) - kRows);
}

// Call it after the layer or its list has changed. The maximum is set first, so that the new value
// is judged against the new range; a selection of -1 is raised to 0 and gives the top row.
void resetgridscroll() {
  if (openiconchooser.bar == nullptr) return;
  SetControl32BitMaximum(openiconchooser.bar, iconscrollmaximum(openiconchooser.lists.shown().size()));
  SetControlViewSize(openiconchooser.bar, kRows);
  setscroll(std::max<SInt32>(0, openiconchooser.lists.selected()) / kColumns);
}

// Paints from the outside in: dialog background, list background, frame, then the cells, since
// each later step lies over the earlier ones. The dialog background is set again at the end for
// whatever draws next.
void drawicons() {
  if (!up()) return;
  const dialogport port;
  const bool lively = active();
  const SInt16 bar = mainglobals.scrollbarwidth;
  SetThemeBackground(kThemeBrushDialogBackground, kDepth, true);
  const Rect around{66, 18, 234, SInt16(426 + bar)};
  EraseRect(&around);
  SetThemeBackground(kThemeBrushDocumentWindowBackground, kDepth, true);
  const Rect inside{68, 20, 232, 424};
  EraseRect(&inside);
  const Rect frame{68, 20, 232, SInt16(425 + bar)};
  DrawThemeListBoxFrame(&frame, IsWindowHilited(openiconchooser.dialog) ? kThemeStateActive : kThemeStateInactive);
  const std::vector<iconentry>& list = openiconchooser.lists.shown();
  const SInt32 first = scrollvalue() * kColumns;
  for (SInt32 r = 0; r < kRows; ++r)
    for (SInt32 c = 0; c < kColumns; ++c) {
      const SInt32 index = first + r * kColumns + c;
      Rect cell = cellrect(r, c);
      if (index < SInt32(list.size())) {
        drawone(list[size_t(index)], cell, index == openiconchooser.lists.selected(), lively);
      } else {
        // The one-pixel inset spares the edge of a selected neighbour's highlight, which reaches
        // one pixel into this cell.
        InsetRect(&cell, 1, 1);
        EraseRect(&cell);
      }
    }
  SetThemeBackground(kThemeBrushDialogBackground, kDepth, true);
}

// Redraws the selected cell with or without its highlight rather than inverting pixels, so
// repeating a call does no harm. A selection outside the rows in view is left alone: entry 37 with
// the scroll value at 2 is row 1, column 7.
void invertsel(bool on) {
  const SInt32 s = openiconchooser.lists.selected();
  if (!up() || s < 0 || s >= SInt32(openiconchooser.lists.shown().size())) return;
  const SInt32 row = s / kColumns - scrollvalue();
  if (row < 0 || row >= kRows) return;
  const dialogport port;
  const Rect cell = cellrect(row, s % kColumns);
  Rect grown = cell;
  // Covers the highlight's extra pixel. What this takes from neighbouring cells lies in the
  // 4-pixel margin around their icons.
  InsetRect(&grown, -1, -1);
  SetThemeBackground(kThemeBrushDocumentWindowBackground, kDepth, true);
  EraseRect(&grown);
  drawone(openiconchooser.lists.shown()[size_t(s)], cell, on, active());
  SetThemeBackground(kThemeBrushDialogBackground, kDepth, true);
}

void drawmess() {
  if (!up()) return;
  Str255 text{};
  const SInt32 s = openiconchooser.lists.selected();
  if (s < 0 || s >= SInt32(openiconchooser.lists.shown().size())) {
    GetIndString(text, kMessageList, kNoSelectionMessage);
  } else {
    const iconentry& entry = openiconchooser.lists.shown()[size_t(s)];
    std::string line = fourchars(entry.kind);
    if (entry.object == nullptr) {
      line += " Creator = 'macs', Type = '" + fourchars(UInt32(entry.number)) + "'";
    } else {
      Str255 name{};
      handtostring(reinterpret_cast<const res*>(*entry.object)->name, name);
      line += " ID = " + std::to_string(entry.number) + "  " + std::string(PascalView(name));
    }
    // A Pascal string has one length byte, so the line is cut to 255 characters.
    SetPascal(text, line.substr(0, 255));
  }
  lowmess(text, kMessageLine);
}

void lowmess(ConstStr255Param text, Rect box) {
  if (!up()) return;
  const dialogport port;
  OffsetRect(&box, 0, -4);
  ThemeDrawingState saved = nullptr;
  const bool kept = GetThemeDrawingState(&saved) == noErr;
  TextFont(0);
  TextSize(0);
  TextFace(0);
  const RGBColor ink = active() ? RGBColor{0, 0, 0} : RGBColor{0x7777, 0x7777, 0x7777};
  RGBForeColor(&ink);
  SetThemeBackground(kThemeBrushDialogBackground, kDepth, true);
  EraseRect(&box);
  TETextBox(text + 1, text[0], &box, 0);
  if (kept) SetThemeDrawingState(saved, true);
}

// Tests from the largest size down, so the first size found is the answer. The mini icons, smaller
// than 16 pixels high, count as 16.
SInt16 iconmaxsize(IconRef icon) {
  const auto holds = [icon](std::initializer_list<OSType> members) {
    return std::any_of(members.begin(), members.end(), [icon](OSType m) { return IsDataAvailableInIconRef(m, icon) != 0; });
  };
  if (holds({fourcc("ic09")})) return 512;
  if (holds({fourcc("ic08")})) return 256;
  if (holds({fourcc("it32")})) return 128;
  if (holds({fourcc("il32"), fourcc("icl8"), fourcc("icl4"), fourcc("ICN#")})) return 32;
  if (holds({fourcc("is32"), fourcc("ics8"), fourcc("ics4"), fourcc("ics#"), fourcc("icm8"), fourcc("icm4"),
             fourcc("icm#")}))
    return 16;
  return 32;
}

Boolean PdialogRTfiltericon(DialogRef dialog, EventRecord* event, DialogItemIndex* itemHit) {
  dlogcursor(dialog);
  switch (event->what) {
    case mouseDown: return gridclick(dialog, event, itemHit);
    case keyDown:
    case autoKey: return gridkey(dialog, event, itemHit);
    case updateEvt:
      // The dialog's own items are drawn first, then the grid and message over them. An update for
      // another window does not redraw the grid.
      drawdialogupdate(dialog, event, true);
      if (reinterpret_cast<WindowRef>(event->message) == dialog) {
        drawicons();
        drawmess();
      }
      return false;
    default: return false;
  }
}

// Runs repeatedly while an arrow or page area is held. A page here is 3 rows, which keeps one of
// the four in view, whereas the page keys move by 4. The clamp brings overshoot back into range: a
// page up from 1 gives -2 and ends at 0.
void PdialogRTiconscroll(ControlRef control, SInt16 part) {
  const SInt32 value = GetControl32BitValue(control);
  SInt32 moved = value;
  switch (part) {
    case kControlUpButtonPart: moved = value >= 1 ? value - 1 : value; break;
    case kControlDownButtonPart: moved = value < GetControl32BitMaximum(control) ? value + 1 : value; break;
    case kControlPageUpPart: moved = value - 3; break;
    case kControlPageDownPart: moved = value + 3; break;
    case kControlIndicatorPart: break;
    default: return;
  }
  SetControl32BitValue(control, std::clamp(moved, GetControl32BitMinimum(control), GetControl32BitMaximum(control)));
  drawicons();
}

OSStatus PiconRThandlemousewheelproc(EventHandlerCallRef next, EventRef event, void* data) {
  enterCarbonEvent(next, event, data);
  // Bar and grid change while the screen is locked and so appear together; the flush must follow
  // the unlock. The lock and the Carbon event entry each have their closing call below, so an
  // early return would leave them open.
  lockscreen();
  UInt16 axis = 0;
  SInt32 delta = 0;
  GetEventParameter(event, kEventParamMouseWheelAxis, typeMouseWheelAxis, nullptr, sizeof axis, nullptr, &axis);
  GetEventParameter(event, kEventParamMouseWheelDelta, typeSInt32, nullptr, sizeof delta, nullptr, &delta);
  if (axis == kEventMouseWheelAxisY && openiconchooser.bar != nullptr) {
    // Worked out in 64 bits so that an extreme delta cannot overflow before the clamp. A positive
    // delta moves towards the top of the list.
    const SInt64 to = SInt64(scrollvalue()) - delta;
    setscroll(SInt32(std::clamp<SInt64>(to, GetControl32BitMinimum(openiconchooser.bar), GetControl32BitMaximum(openiconchooser.bar))));
    drawicons();
  }
  unlockscreen();
  if (up()) EconomyFlush(GetWindowPort(openiconchooser.dialog), nullptr);
  Delay(kWheelPause, nullptr);
  exitCarbonEvent();
  return noErr;
}
