// The kestravox program: its resource file, its Info.plist, its name and version, and its run.
#pragma once

#include <string>

// Opens the application's resource file (the bottom of the resource chain) and reads its
// Info.plist. 0, or 1 with *message saying what is missing or damaged.
int loadapplication(std::string* message);

// "<CFBundleName> <version> (the version function: <CFBundleName> <script version>)" of the
// running program; call after loadapplication succeeded.
std::string applicationbanner();

// Fills start-up's entries for the screen devices and the shared offscreen buffer; the program
// and headless drivers call it once the application object exists.
void installscreenhooks();

// The program from its command line to its exit code. --version loads the resources and reports
// the name and version on standard output without starting the application; otherwise the
// application starts (headless without a display or with --headless) and the engine runs.
// Failures go to standard error and give exit code 1.
int kestravoxmain(int argc, char** argv);
