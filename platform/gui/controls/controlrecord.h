// The record behind a ControlRef and the registry of live controls. Inside the platform layer only.
#pragma once

#include "platform/gui/controls/themecontrols.h"
#include "platform/gui/customcontrols.h"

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
