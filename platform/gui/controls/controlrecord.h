// The record behind a ControlRef and the registry of live controls. Inside the platform layer only.
#pragma once

#include "platform/gui/controls/themecontrols.h"
#include "platform/gui/customcontrols.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QScrollBar;
class QWidget;

// What a theme control's widget is; window controls (the root, the window's scroll bars) are none.
enum class WidgetKind : UInt8 {
  none,
  push,
  checkbox,
  radio,
  radiogroup,
  bevel,
  popup,
  round,
  slider,
  disclosure,
  scrollbar,
  progress,
  relevance,
  littlearrows,
  chasingarrows,
  triangle,
  groupbox,
  checkgroupbox,
  popupgroupbox,
  popuparrow,
  placard,
  windowheader,
  listheader,
  separator,
  imagewell,
  tabs,
  segmented,
  databrowser,
  custom,  // an engine definition answers for it (customcontrols.h)
};

struct OpaqueControlRef {
  WindowRef owner;
  QScrollBar* bar;  // null for the root control
  Rect bounds;
  SInt32 value, minimum, maximum, viewSize;
  bool visible = true;
  bool active = true;
  // Theme controls (themecontrols.h).
  WidgetKind kind = WidgetKind::none;
  QWidget* widget = nullptr;  // the bar itself for a theme scroll bar
  SRefCon reference = 0;
  std::string title{};  // Mac Roman
  ControlFontStyleRec font{};
  ControlPartCode hilite = 0;
  std::map<std::pair<ControlPartCode, ResType>, std::vector<char>> data{};
  std::map<std::pair<OSType, OSType>, std::vector<char>> properties{};
  ControlRef parent = nullptr;
  std::vector<ControlRef> children{};
  ControlColorUPP colorproc = nullptr;
  ControlDrawHandler drawhandler = nullptr;
  MenuRef menu = nullptr;
  SInt16 menuvalue = 0;
  ControlButtonContentInfo content{};
  UInt16 orientation = 0;
  bool autotoggle = false;
  bool isdefault = false;
  bool animating = true;
  ControlDefProcPtr definition = nullptr;  // custom controls
  UInt32 features = 0;  // user panes (userpanes.h)
};

// Adds a record to the live controls and answers it.
ControlRef RegisterControl(std::unique_ptr<OpaqueControlRef> record);
// The live controls of a window, oldest first.
std::vector<ControlRef> WindowControls(WindowRef window);
// A theme control's widget shows what its record holds (themewidgets.cpp).
void SyncThemeWidget(ControlRef control);
// Before a theme control's record goes: its sub-controls go, it leaves its container and its
// widget is deleted once the event being handled is over.
void ReleaseThemeControl(ControlRef control);
// Makes a theme control in the window: its record (the value clamped to its range), then its
// widget, which the maker (given the record and the window's content) answers, or none; the
// widget starts hidden, leaves the mouse and keyboard to the engine and shows what the record
// holds. paramErr without an output or bounds, errInvalidWindowPtr for a window no longer live.
OSStatus MakeThemeControl(WindowRef window, const Rect* bounds, WidgetKind kind, SInt32 value, SInt32 minimum,
                          SInt32 maximum, ConstStr255Param title,
                          const std::function<QWidget*(ControlRef, QWidget*)>& widget, ControlRef* out);
// The widget and its children leave the mouse and the keyboard to the engine.
void EngineDriven(QWidget* widget);
// Tab controls, segmented views and data browsers show their record (tabbedwidgets.cpp): names,
// tabs' graphics (as the bar's icons, before their titles), the tab or segment chosen, the
// browser's frame.
void ShowTabbedValue(ControlRef control);
// The graphic content of segments, plotted into the current port over what the widget drew: a
// small square centred in each segment.
void PlotTabbedIcons(ControlRef control);
// The 1-based tab or segment under the point (port coordinates), 0 on none or a disabled one.
SInt16 TabbedPartAt(ControlRef control, Point pt);
