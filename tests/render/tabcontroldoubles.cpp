// Test doubles of the tab, segmented-view and data-browser builders: none is made, as without them.
#include "render/tabcontrols.h"

ControlRef BuildTabs(spot*) { return nullptr; }
ControlRef BuildSegmentedControl(spot*) { return nullptr; }
ControlRef BuildDataBrowser(spot*, const Rect*) { return nullptr; }
void ReleaseTabbedContents(ControlRef) {}
