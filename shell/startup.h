// Start-up of the kestravox program: its resource file, its Info.plist, its name and version.
#pragma once

#include <string>

// Opens the application's resource file (the bottom of the resource chain) and reads its
// Info.plist. 0, or 1 with *message saying what is missing or damaged.
int loadapplication(std::string* message);

// "<CFBundleName> <version>" of the running program; call after loadapplication succeeded.
std::string applicationbanner();

// The program from its command line to its exit code: starts the application (headless without a
// display or with --headless), loads its resources, reports its name and version on standard
// output. --version reports without starting the application. Failures go to standard error and
// give exit code 1.
int kestravoxmain(int argc, char** argv);
