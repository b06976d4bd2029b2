// Test helpers for the text formats: handles as byte strings, the checked-in fixtures, and a
// record filled with styled text, rulers and objects.
#pragma once

#include "textengine/txtypes.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <string_view>

// The bytes of a handle; a handle holding the bytes (released by the caller).
std::string HandleBytes(Handle h);
Handle BytesHandle(std::string_view bytes);
// The bytes of tests/fixtures/textformats/<name>.
std::string Fixture(std::string_view name);

// A `WEcf` or `WEpf` of {run offset, list index} entries.
std::string RunScrap(std::initializer_list<std::pair<SInt32, UInt32>> entries);

// A style with font, size and face set, black on white, transfer mode 1.
TXStyleAttributes PlainStyle(SInt16 font = 3, SInt16 size = 12, UInt8 face = 0);
// The style runs and paragraph runs of a record as text: "start:font/size/face/more/color..."
// per run, "start:alignment/indents..." per paragraph, and the objects with their sizes.
std::string FormatDump(TXHandle rec);
