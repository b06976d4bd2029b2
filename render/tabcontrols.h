// The builders of tabs, segmented views and data browsers, which take their items from "tabData",
// "segmentData" and "columnData"; suites without real controls link the doubles of
// tests/render/tabcontroldoubles.cpp.
#pragma once

#include "platform/gui/controls/themecontrols.h"

struct spot;

// The control of a tabs (210), segmented (230) or data browser (229) spot; null when none can be
// made. They may change the spot's value, maximum and (segmented views) rectangle.
ControlRef BuildTabs(spot* s);
ControlRef BuildSegmentedControl(spot* s);
ControlRef BuildDataBrowser(spot* s, const Rect* bounds);
// Before a tabs or segmented control goes: the icons and pictures its tabs or segments show are
// released.
void ReleaseTabbedContents(ControlRef control);
