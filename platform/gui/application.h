// The GUI application object: one per run, on a display or headless.
#pragma once

// True when the run has no display to show windows on: --headless was given, or neither
// DISPLAY nor WAYLAND_DISPLAY is set.
bool runsheadless(int argc, char** argv);

// Creates the application object, on Qt's offscreen platform when headless. argc and argv
// must outlive the application. Returns false when no application could be made.
bool startgui(int& argc, char** argv, bool headless);

// True while the application shows its windows on a display, false headless or without one.
bool guiondisplay();

// Whether the application object exists; asking brings the GUI layer in, and with it the
// program's application, so that layers needing one (media) can rely on it.
bool guihasapplication();

// Ends the application object made by startgui.
void stopgui();
