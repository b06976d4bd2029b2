// Fills the entries by which commands, properties, start-up and the field text reach the menu
// bar, the menu choices, the dock menu and the message box.
#pragma once

void installmenuhooks();
