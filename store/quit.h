// Ending the program: the hand-over keys for the editor application, and the quit itself.
//
// Hand-over keys, in the editor's preference domain:
//   "trantime"  number: the current date and time in seconds
//   "tranwind"  number: the current window's number, or 0
//   "trancard"  number: the current card's number, or 0
//   "tranfile"  string: the POSIX path of the current project file
// The engine's own domain may hold "tranKEapplication", the path of the editor application.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/mactypes.h"

// The editor application's preference domain.
std::string_view editordomain();

// The hand-over keys' values, taken while the current window is still open.
struct handover {
  double time = 0;
  SInt32 window = 0;
  SInt32 card = 0;
  std::string path;
};

// The values of the current window and project (the window and card numbers only with
// `position`); 0, or an error of reading the project's path.
OSErr takehandover(short position, handover* values);
// Writes the keys into the editor's domain.
void writehandover(const handover& values);
// Both at once: 0, or an error of reading the project's path (nothing written then).
OSErr setuptran(short position);
// Frees the global state, relaunches the editor when it started the engine, and ends the program
// with the exit status noted on the way (0 when none was).
void quitfile();
// The quit sequence after the user chose Quit in the script-error alert (messages locked): every
// window closed and written back, its open field first, then quitfile.
void quitfromerror();
// The same for a signal that asked the program to end, with 128 + the signal's number as the
// exit status, as a shell reports a process the signal ended.
void quitonsignal(int signal);
// The same once the connection to the display broke, with its own exit status; what the windows
// hold is written back, nothing is drawn.
void quitondisplayloss();

// The one way the program ends on quitting; the golden driver replaces it to record the quit, and
// then quitfile returns.
extern void (*endprogram)(int status);
