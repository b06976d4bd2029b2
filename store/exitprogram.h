// Ending the process: the toolkit first, whose static application object otherwise crashes in its
// teardown; and the exit status of a run that ends by quitting.
#pragma once

// What went wrong on the way, as the exit status of a run that quits: the gravest noted wins.
constexpr int kExitScriptError = 1;        // a launch message ended in a script error
constexpr int kExitDocumentNotOpened = 2;  // a document named at launch could not be opened
constexpr int kExitDisplayLost = 3;       // the connection to the display broke
constexpr int kExitSignalBase = 128;       // plus the number of a signal that ended the run

// Notes a trouble of the run; a lesser one than noted before changes nothing.
void noteexitstatus(int status);
// 0, or the gravest trouble noted.
int exitstatus();

[[noreturn]] void exitprogram(int status);
