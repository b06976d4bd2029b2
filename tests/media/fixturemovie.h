// A small movie for tests of the media layer's players.
#pragma once

#include <string>

// A second of 64 by 48 frames of one colour with a silent sound track, at path; false when it
// could not be made.
bool writefixturemovie(const std::string& path);
