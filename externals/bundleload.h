// Loading an external from a code bundle by path: the load, trace and debug commands.
//
// A bundle is a folder holding an Info.plist and the library:
//   "KVExternalType"      "XCmd" (a command), "XFcn" (a function) or "XRtn"
//   "CFBundleExecutable"  the library's file name in the folder, "<name>.so"; <name>, 1 to 31
//                         bytes, names the external
#pragma once

#include <string_view>

#include "platform/core/mactypes.h"

struct atom;
struct file;
struct hier;

// `load`, `trace`, `debug`: with xcmd, xfcn, xrtn or external after the command word, loads the
// bundle whose path follows; any other form does nothing. 0 or a script error.
short comtrace(hier* context, atom* atoms, const char* text, Handle variables);
// The bundle at the path of the expression after atoms[0]: 0 or 19, 37, 227, 229, 230-234.
short xload(hier* context, atom* atoms, const char* text, Handle variables);
// The bundle at the path (Mac Roman, HFS or POSIX, relative ones from the default folder), loaded
// into the current project: 0 or 37, 227, 229, 230-234.
short loadbundle(std::string_view path);
// Loads the library file into the project's loaded list as an external of the type ('XCmd',
// 'XFcn', 'XRtn') and name; `the result` becomes the name, a return and the type. A name already
// loaded as that kind in any open project is no error: `the result` says so.
short loadxcmd(file* project, const char* path, const char* name, OSType type);
