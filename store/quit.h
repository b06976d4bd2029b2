// Ending the program: the hand-over keys for the editor application, and the quit itself.
//
// Hand-over keys, in the editor's preference domain:
//   "trantime"  number: the current date and time in seconds
//   "tranwind"  number: the current window's number, or 0
//   "trancard"  number: the current card's number, or 0
//   "tranfile"  string: the POSIX path of the current project file
// The engine's own domain may hold "tranKEapplication", the path of the editor application.
#pragma once

#include <string_view>

#include "platform/core/mactypes.h"

// The editor application's preference domain.
std::string_view editordomain();

// Writes the hand-over keys (the window and card numbers only with `position`); 0, or an error
// of reading the project's path (nothing written then).
OSErr setuptran(short position);
// Frees the global state, relaunches the editor when it started the engine, and ends the program.
void quitfile();
// The quit sequence after the user chose Quit in the script-error alert (messages locked).
void quitfromerror();

// The one way the program ends on quitting; the golden driver replaces it to record the quit, and
// then quitfile returns.
extern void (*endprogram)(int status);
