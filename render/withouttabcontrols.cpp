// The engine without tabs, segmented views and data browsers: their buttons get no control and
// draw nothing.
#include "render/tabcontrolseams.h"

ControlRef BuildTabs(spot*) { return nullptr; }
ControlRef BuildSegmentedControl(spot*) { return nullptr; }
ControlRef BuildDataBrowser(spot*, const Rect*) { return nullptr; }
