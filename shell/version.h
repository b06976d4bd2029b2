// The engine's version, as the build gives it.
#pragma once

// "major.minor.patch" of this build.
const char* kvversion();
