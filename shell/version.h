// The engine's version, as the build gives it, and the one scripts see.
#pragma once

// "major.minor.patch" of this build.
const char* kvversion();
// What the version function gives scripts without a project, after "Kestravox ": fixed, so that
// scripts which compare it keep working whatever the build.
const char* scriptversion();
