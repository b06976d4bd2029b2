// The windowing system's message box for the standard alert.
#pragma once

#include <string>
#include <vector>

// Shows a modal message box with the title, the explanation under it and the buttons (UTF-8, in
// the order given, laid out by the system). Returns the 1-based number of the button chosen; the
// Escape key and closing the box choose `cancelbutton`, a termination signal `defaultbutton`.
// 0 when no box can be shown: no application object, or a run without a display.
int ShowAlertBox(const std::string& title, const std::string& explanation, const std::vector<std::string>& buttons,
                 int defaultbutton, int cancelbutton);
