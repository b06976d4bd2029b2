// Runtime utilities: memory tests, the handle check, "any", settings defaults, the redraw flag.
#pragma once

#include <string_view>

#include "platform/core/mactypes.h"

void zero(void* p, long count);
// 1 when any of the first count bytes differ; 0 when all are equal or count is below 1.
short diffdata(const void* a, const void* b, long count);

// 1 when h is a live handle of the memory manager with a block; never touches memory to find out.
short ishandlevalid(Handle h);

// A random integer from 1 to n (the element "any" picks), never past n.
void randomrange(long n, long* value);

// Restores the paint and text settings to their defaults.
void lowreset();

void setdirtyflag(SInt16 flag);
SInt16 getdirtyflag();

// The number of files in the chain of open resource files.
short countresfiles();

// Stores the handle's bytes as data under the key in the application's preferences and writes them
// to disk; 1 when written, 0 for a null handle or a failure.
short CFPreferencesSetAppHandleValue(std::string_view key, Handle h, std::string_view applicationid);

// Runs the text with the system's AppleScript component; 1 when the component cannot be had.
short doscript(const char* text);
