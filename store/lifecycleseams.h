// What the open, close and quit commands call of the project life cycle: reached through these
// entries, filled by that module when it is built. An empty entry answers 124 (not available) where
// a result is expected and does nothing elsewhere.
// What going to a card and opening documents call of the project life cycle: declared here with
// the signatures the life cycle gives them, and defined by it (tests bring doubles).
#pragma once

#include "platform/core/mactypes.h"

struct file;

struct lifecycleservices {
  // Closes the current window with its closing messages (the last one also quits): 0, an error,
  // or -991.
  short (*closewindow)();
  // The closing messages and clean-up of the current window: 0, an error, or -991.
  short (*closefirst)();
  // Writes the current card, background and window back and takes the window down.
  void (*dumpcurrent)();
  // Opens (1) or closes (0) the project's resource fork.
  OSErr (*doresources)(file* f, SInt16 open);
  // Writes the hand-over to the editor; with position the current window and card go with it.
  void (*setuptran)(SInt16 position);
  // Ends the program; returns only when there is no program to end (a test session).
  void (*quitfile)();
};

inline lifecycleservices lifecyclehooks{};
// Closes the current card for a change of project: the put-downs, "mouseLeave", then "closeCard",
// "closeBackground", "closeWindow" and, for the project's last window, "closeProject"; a message's
// nonzero result, or -991 when a handler went elsewhere.
short closefirst();
// Writes the current card back, releases the current objects, flushes the store, hides and
// disposes the current window and removes its entry.
void dumpcurrent();
// Opens the project file at card 1 of window 1; -991 counts as success once a window is open.
short lowopen(ConstStr255Param name, SInt16 volume, SInt32 folder);
// Shows the start-up error alert for an error number and ends the program.
[[noreturn]] void startuperror(short error);
