// setprocid: the system window of a card window, made from its window object's style and flags.
#include "shell/windowcreate.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "platform/core/draw/region.h"
#include "platform/core/gestalt.h"
#include "platform/gui/application.h"
#include "platform/gui/controls.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/screens.h"
#include "platform/gui/theme/brushes.h"
#include "platform/gui/windowmodality.h"
#include "platform/gui/windoworder.h"
#include "platform/gui/windowports.h"
#include "platform/gui/windows.h"
#include "render/cardgeometry.h"
#include "render/windowstyle.h"
#include "shell/currentwindow.h"
#include "shell/globals.h"
#include "shell/shellutils.h"
#include "shell/windowattributes.h"
#include "shell/windowkinds.h"
#include "shell/windowmanagement.h"
#include "store/objectrecords.h"
#include "values/strings.h"

namespace {

// Builds the system window for the entry in mainglobals.current. The record's style picks a table
// row; the row and the record's flags together give the definition and attributes, and the limited
// rectangle goes back into the record before the window exists. Once the window is created, its
// class, layer and modality are set, and background, scroll bars and title follow. The helpers
// share mainglobals: placement reads the message box and modal dialog from it, and the scroll bars
// are stored in its current entry. That entry must therefore be in place before setprocid is
// called.
constexpr SInt16 kCustomDefinition = -1;
constexpr UInt32 kNoCollapseFlag = 0x200, kNoTitleFlag = 0x20, kNoShadowFlag = 0x8000;

// One row per style: the definition without and with a grow box, and with a zoom box (without
// and with a grow box); whether the flags may give it close, grow and zoom boxes; kind; brush.
struct stylerow {
  SInt16 plain, grow, zoom, zoomgrow;
  bool close, growbox, zoombox;
  SInt16 kind, brush;
};
// Indexed directly by style, so the order of the rows matters and the style must be brought into 0
// to 11 first. The style tests in the functions below use the same numbers.
constexpr std::array<stylerow, 12> kStyles{{
    {1024, 1025, 1030, 1031, true, true, true, windkindcard, 5},
    {1024, 1025, 8, 8, true, true, true, windkindcard, 15},
    {1024, 1024, 1024, 1024, true, false, true, windkindcard, 5},
    {1042, 1042, 1042, 1042, false, false, true, windkindcard, 1},
    {1040, 1040, 1040, 1040, false, false, true, windkindcard, 15},
    {1041, 1041, 1041, 1041, false, false, true, windkindcard, 1},
    {1057, 1059, 1069, 1071, true, true, true, windkindfloating, 7},
    {5, 5, 5, 5, false, false, true, windkindcard, 5},
    {kCustomDefinition, kCustomDefinition, kCustomDefinition, kCustomDefinition, true, false, true, windkindcard, 5},
    {kCustomDefinition, kCustomDefinition, kCustomDefinition, kCustomDefinition, true, false, true, windkindfloating, 7},
    {kCustomDefinition, kCustomDefinition, kCustomDefinition, kCustomDefinition, true, false, true, windkindcard, 5},
    {1024, 1024, 1030, 1030, true, false, true, windkindcard, 5},
}};

// The Appearance brushes of appearance codes 1 to 8.
constexpr std::array<SInt16, 9> kAppearanceBrushes{0, 15, 1, 3, 7, 16, 10, 9, 5};

// A failed query gives 0, which counts as older than any version tested for: the metal style then
// falls back to style 0.
SInt32 systemversion() {
  SInt32 version = 0;
  return Gestalt(fourcc("sysv"), &version) == noErr ? version : 0;
}

bool isfloating(SInt16 style) { return style == 6 || style == 9; }
bool ismodal(SInt16 style) { return style == 3 || style == 7 || style == 10; }
bool iscustom(SInt16 style) { return style >= 8 && style <= 10; }

WindowRef visiblemessagebox() {
  WindowRef box = mainglobals.msgwindow;
  return box && IsValidWindowPtr(box) && IsWindowVisible(box) ? box : nullptr;
}

// The window the new one goes behind, null: in front of all.
WindowRef placefor(SInt16 style) {
  if (style == 3 || style == 7 || style == 8 || style == 10) return mainglobals.modaldialog;
  if (isfloating(style)) return visiblemessagebox();
  WindowRef firstdocument = nullptr, lastdocument = nullptr, firstfloating = nullptr, lastfloating = nullptr;
  // Other windows open behind the last floating window, so that floating ones stay in front of
  // them; the message box stands in when there is none.
  locatewindows(&firstdocument, &lastdocument, &firstfloating, &lastfloating);
  return lastfloating ? lastfloating : visiblemessagebox();
}

// A code above 255 carries the brush in its high byte, so 0x0300 gives brush 3. Codes 1 to 8 go
// through the table, so 2 gives brush 1. Anything else, 0 and negative codes included, keeps the
// row's brush.
SInt16 brushfor(SInt16 appearance, SInt16 brush) {
  if (appearance > 255) return SInt16(appearance >> 8);
  if (appearance >= 1 && appearance <= 8) return kAppearanceBrushes[size_t(appearance)];
  return brush;
}

void setlayer(WindowRef window, SInt16 style, UInt32 flags, WindowRef place) {
  // The side title bar has to be set while the class is floating, because other classes refuse it;
  // only then does the window take its final toolbar class.
  if (isfloating(style)) {
    HIWindowChangeClass(window, kFloatingWindowClass);
    changeattribute(window, windattrinwindowmenu, false);
    if (flags & windflagsidetitle) changeattribute(window, kWindowSideTitlebarAttribute, true);
    HIWindowChangeClass(window, kToolbarWindowClass);
  } else if (style == 3) {
    HIWindowChangeClass(window, kModalWindowClass);
  } else if (style == 7 || style == 10) {
    HIWindowChangeClass(window, kMovableModalWindowClass);
  }
  // The platform takes the title bar away only from a floating window.
  if (flags & kNoTitleFlag) changeattributeunder(window, kFloatingWindowClass, kWindowNoTitleBarAttribute, true);
  // SendBehind with null would send the window to the very back, so a null place needs its own
  // branch.
  if (place)
    SendBehind(window, place);
  else
    BringToFront(window);
  if (ismodal(style) && mainglobals.allowmodal) SetWindowModality(window, kWindowModalityAppModal, nullptr);
  if (!isfloating(style)) changeattribute(window, windattrinwindowmenu, !(flags & windflagnotinmenu));
}

void makescrollbars(WindowRef window, SInt16 style) {
  Rect port{};
  GetWindowPortBounds(window, &port);
  // Rect takes top, left, bottom, right. In a port 400 wide and 300 high this bar runs from 285 to
  // 301 down and 0 to 386 across: its outer edge lies one pixel outside the port, and the corner
  // stays free for the grip.
  const Rect horizontal{SInt16(port.bottom - 15), port.left, SInt16(port.bottom + 1), SInt16(port.right - 14)};
  const Rect vertical{SInt16(port.top - 1), SInt16(port.right - 15), SInt16(port.bottom - 14), SInt16(port.right + 1)};
  wind& current = mainglobals.current;
  // Both bars are made whatever the style, and only the scrolling style shows them, so other code
  // can expect the entry to have them even when hidden.
  CreateScrollBarControl(window, &horizontal, 0, 0, 0, 0, true, nullptr, &current.hscroll);
  CreateScrollBarControl(window, &vertical, 0, 0, 0, 0, true, nullptr, &current.vscroll);
  for (ControlRef bar : {current.hscroll, current.vscroll}) {
    if (!bar) continue;
    if (style == windstylescrolling)
      ShowControl(bar);
    else
      HideControl(bar);
  }
}

// The height of the window's title bar: the frame above its content.
SInt16 titleheight(WindowRef window) {
  Rect widths{};
  GetWindowStructureWidths(window, &widths);
  // At least 1, so that a window without a title bar still matches one at exactly the same place,
  // and the step taken from it is not zero.
  return std::max<SInt16>(widths.top, 1);
}

// Another visible card window whose content's top left lies within its title bar's height of
// r's, so that a window at r would cover it; null when none.
WindowRef cardwindowunder(const Rect& r, WindowRef self) {
  for (WindowRef window = FrontWindow(); window != nullptr; window = GetNextWindow(window)) {
    Rect content{};
    if (window == self || !iscardwindow(window) || GetWindowBounds(window, kWindowContentRgn, &content) != noErr)
      continue;
    const SInt16 near = titleheight(window);
    // Both distances must be below the height: with a title bar of 22, offsets of 10 and 21 match,
    // but 10 and 22 do not.
    if (std::abs(content.top - r.top) < near && std::abs(content.left - r.left) < near) return window;
  }
  return nullptr;
}

// A window that would open over an open card window goes down and right of it by that window's
// title bar, as far as the screen allows, so that both show; the stored rectangle stays.
void clearofcardwindows(WindowRef window) {
  Rect r{};
  if (GetWindowBounds(window, kWindowContentRgn, &r) != noErr) return;
  const Rect screen = GetMainScreenBounds();
  const Rect start = r;
  // Each move may land on a further window, so the search repeats, with the number of entries as
  // its bound. With windows at 100,100 and 122,122 and title bars of 22, a new one at 100,100
  // moves to 122,122 and then to 144,144.
  for (int moved = 0; moved < mainglobals.windcount; ++moved) {
    const WindowRef under = cardwindowunder(r, window);
    if (under == nullptr) break;
    Rect content{};
    GetWindowBounds(under, kWindowContentRgn, &content);
    const SInt16 step = titleheight(under);
    const SInt16 left = std::min<SInt16>(SInt16(content.left + step), SInt16(screen.right - (r.right - r.left)));
    const SInt16 top = std::min<SInt16>(SInt16(content.top + step), SInt16(screen.bottom - (r.bottom - r.top)));
    // The screen edge leaves no way right or down, so another pass would find the same window
    // again.
    if (left <= r.left && top <= r.top) break;
    // The max keeps the window from going left or up when the screen limit lies before its present
    // position.
    OffsetRect(&r, SInt16(std::max(left, r.left) - r.left), SInt16(std::max(top, r.top) - r.top));
  }
  if (r.left != start.left || r.top != start.top) MoveWindow(window, r.left, r.top, false);
}

}  // namespace

void setprocid() {
  wind& current = mainglobals.current;
  if (current.windowrecord == nullptr || *current.windowrecord == nullptr) return;
  windowobject* object = recordsof<windowobject>(current.windowrecord);
  const SInt32 version = systemversion();
  // A style outside the table, such as -1 or 12, is treated as 0. Only the local copy changes; the
  // record keeps its own style.
  SInt16 style = object->style < 0 || object->style > 11 ? 0 : object->style;
  if (style == windstylemetal && version < 0x1030) style = 0;
  const UInt32 flags = object->flags;
  const stylerow& row = kStyles[size_t(style)];
  // Looked up before the window is created, so the search cannot find the new window itself.
  WindowRef place = placefor(style);

  WindowAttributes attributes =
      (flags & kNoCollapseFlag) ? kWindowFullZoomAttribute : kWindowCollapseBoxAttribute | kWindowFullZoomAttribute;
  if (isfloating(style)) attributes &= ~WindowAttributes(kWindowCollapseBoxAttribute);
  const bool grow = row.growbox && (flags & windflaggrowbox);
  bool zoom = row.zoombox && (flags & windflagzoombox);
  // From system 10.5 on, style 7 loses its zoom and collapse boxes. Its row allows no close or
  // grow box either, so its attributes stay 0.
  if (style == 7 && version >= 0x1050) {
    zoom = false;
    attributes = 0;
  }
  if (style == 9 && zoom) attributes = kWindowFullZoomAttribute;
  // Style 0 gives 1031 with both boxes, 1025 with only a grow box and 1024 with neither. Style 11
  // ignores the grow flag, so it gives 1030 or 1024.
  const SInt16 definition = zoom ? (grow ? row.zoomgrow : row.zoom) : (grow ? row.grow : row.plain);
  const SInt16 brush = brushfor(object->theme, row.brush);

  Str255 title;
  handtostring(object->name, title);
  if (style != windstylepalette) checkname(title);

  Rect r = object->rect;
  limitrect(&r);
  // A rebuilt window is limited by its entry instead of centred, so a rebuild does not throw it
  // back to the middle of the screen.
  if (mainglobals.rebuildingwindow) {
    limitrectoback(&r, &current);
  } else if (flags & windflagcentre) {
    const Rect screen = GetMainScreenBounds();
    loctorect(SInt16((screen.left + screen.right) / 2), SInt16((screen.top + screen.bottom) / 2), &r);
  }
  // Stored before clearofcardwindows runs, so a shift made only to uncover another window does not
  // reach the record.
  object->rect = r;

  if (row.close && (flags & windflagclosebox)) attributes |= kWindowCloseBoxAttribute;
  if (grow) attributes |= kWindowResizableAttribute;
  // The attributes may already hold the full zoom bit from the start, so it has to be cleared as
  // well as set to agree with the zoom decision.
  if (zoom)
    attributes |= kWindowFullZoomAttribute;
  else
    attributes &= ~WindowAttributes(kWindowFullZoomAttribute);

  WindowDefSpec definitionspec{};
  if (definition == kCustomDefinition) {
    definitionspec.defType = kWindowDefProcPtr;
    definitionspec.u.defProc = reinterpret_cast<void*>(&widget);
  } else {
    definitionspec.defType = kWindowDefProcID;
    definitionspec.u.procID = definition;
  }
  WindowRef window = nullptr;
  // Every style starts in the document class, and setlayer changes it later. On failure the
  // entry's window is left untouched, though the record already has the limited rectangle.
  if (CreateCustomWindow(&definitionspec, kDocumentWindowClass, attributes, &r, &window) != noErr || window == nullptr) return;
  // Only a person's screen needs both windows to show; without one windows keep their rectangle.
  if (!mainglobals.rebuildingwindow && guiondisplay()) clearofcardwindows(window);
  current.window = window;

  if (style == windstylemetal) changeattribute(window, kWindowMetalAttribute, true);
  // On a rebuild this overrides the place worked out from the style, so the window returns to its
  // former position in the order.
  if (mainglobals.rebuildingwindow && mainglobals.rebuildbehind) place = mainglobals.rebuildbehind;
  changeattribute(window, kWindowNoShadowAttribute, (flags & kNoShadowFlag) != 0);

  const EventTypeSpec mousedown{kEventClassMouse, kEventMouseDown};
  InstallWindowEventHandler(window, PeditRTHandleMouseDownEvent, 1, &mousedown, nullptr, nullptr);
  ControlRef root = nullptr;
  CreateRootControl(window, &root);
  if (root) ActivateControl(root);

  if (iscustom(style)) {
    Rect structure{};
    GetWindowBounds(window, kWindowStructureRgn, &structure);
    limitwindowrect(&structure, window);
  } else {
    limitwindowrect(nullptr, window);
  }
  // The record holds transparency in percent: 0 gives an alpha of 1.0 and 30 gives 0.7.
  SetWindowAlpha(window, float(100 - object->word22) / 100.0f);
  if (!mainglobals.inbackground) HiliteWindow(window, true);
  setlayer(window, style, flags, place);

  const EventTypeSpec zoomevent{kEventClassWindow, kEventWindowZoom};
  InstallWindowEventHandler(window, PeditRTHandleWindowMenuZooms, 1, &zoomevent, nullptr, nullptr);
  const EventTypeSpec boundsevent{kEventClassWindow, kEventWindowBoundsChanged};
  InstallWindowEventHandler(window, PeditRTRedrawForLiveResize, 1, &boundsevent, nullptr, nullptr);
  SetThemeWindowBackground(window, brush, false);
  SetWindowKind(window, row.kind);
  SetWindowShowsMenuBar(window, row.kind == windkindcard);

  makescrollbars(window, style);
  SetPort(GetWindowPort(window));
  lowclipup();
  SetWTitle(window, title);
  SetWindowModified(window, false);
  // rectowind cuts the stored rectangle to the size of the offscreen buffer and puts the window at
  // the stored position, which also takes back any shift from clearofcardwindows.
  if (style == windstylepalette) rectowind(&object->rect, window);
  if (flags & windflagliveresize) changeattribute(window, kWindowLiveResizeAttribute, true);
  checkwindowalpha(&current);
}
