// Leaving the application for another program and coming back: the toolkit's reports of the
// application's state turned into suspend and resume events.
#pragma once

// The decision alone, fed what the toolkit and the window system report. The toolkit calls the
// application inactive whenever no window of ours holds the focus for a moment; a window made
// anew drops the focus until the window manager gives it to the new one, which on a busy machine
// takes longer than the toolkit waits. That gap is no leaving: suspending in it would hide the
// palettes, the new window among them, and nothing would bring them back.
class ApplicationSwitch {
 public:
  enum class Change { none, suspend, resume };
  // A window of ours is being made anew: the focus it drops is coming back to it.
  void windowRemade() { handingOver_ = true; }
  // The window system gave a window of ours the focus: any handover is over.
  void focusGiven() { handingOver_ = false; }
  // The toolkit's state; otherProgramFocused: the window system says another program's window
  // has the focus.
  Change stateChanged(bool active, bool otherProgramFocused);

 private:
  bool active_ = false;  // as the engine was last told
  bool handingOver_ = false;
};

// Watches the toolkit's state and the window system's focus for the engine's suspend and resume.
void WatchApplicationSwitches();
// A window of ours is being made anew (its system window replaced): the focus it drops is no
// leaving of the application.
void NoteWindowRemade();
