// Ports and pixel maps as image files, for display and for tests.
#pragma once

#include "platform/gui/draw/port.h"

#include <string>

// Writes the pixels as a PNG file (RGB); false when the file cannot be written.
bool WritePixMapPNG(const BitMap* bits, const std::string& path);
bool WritePortPNG(GrafPtr port, const std::string& path);
