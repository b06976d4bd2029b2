// The script the keyboard types in, as the window system tells it.
#pragma once

#include "platform/core/textencoding.h"

// The script of the letters the X server's current keyboard layout types (the layout of the
// group in effect, level one of every key); when the layout types Roman letters or no display
// answers, the script of the input method's locale where an input method reports one other than
// the system's. Roman when neither names another script.
ScriptCode KeyboardScript();
// The keyboard script in effect: the window system's answer, or the script the program switched
// the keyboard to since that answer last changed (a switch the window system does not take,
// since the layouts are the user's; the user's next switch takes over again).
ScriptCode CurrentKeyScript();
void KeyScript(ScriptCode script);
