// rtfMerge: RTF documents and RTFD packages joined into one styled text, written to an RTF or
// RTFD file, into a field, or into a variable.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;

// rtfMerge file-list [to [rtf|rtfd] file path] [into destination] [using items] [title text]
// 0 or a script error number: 2 a type other than rtf or rtfd, 7 neither to nor into, 19 another
// option word, 37 memory, 73 file missing after to, 186 a document found nowhere or an output
// path that names no folder, 191 a document that cannot be read (a package without "TXT.rtf"),
// 210 a field that is no text field.
short comRTFmerge(hier* context, atom* atoms, const char* source, Handle variables);
