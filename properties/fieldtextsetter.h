// set the text of a field to plain text, typed data, a file, the clipboard or another field's text.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;

// set [the] text of|in field to source; source: [format] file|data value, clipBoard, none, the
// text of field, or any value (plain text). 162 for a field that is no text field, 73 for a format
// word without file or data, 181 for `the` not followed by `text`, 186 for a file in none of the
// folders looked in, 191 for an RTF package without its text, 124 for the document conversions
// (HTML, Word, web archives, PDF), which are not built; the field is then unchanged.
short setfieldtext(hier* context, atom* atoms, const char* source, Handle variables, SInt16 token);
// The content codes read by way of a packaged RTF conversion: HTML, Word, Word XML, web archive.
short importsViaRTFD(SInt16 code);
