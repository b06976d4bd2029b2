// Launching applications: the installed programs (desktop entries), choosing one by name and
// version, starting it with a document, and opening a document with its own program.
#pragma once

#include <string>
#include <vector>

#include "platform/core/mactypes.h"

// The system's 4-byte version record.
struct NumVersion {
  UInt8 majorRev;        // BCD, one decimal digit a nibble
  UInt8 minorAndBugRev;  // minor revision high nibble, sub-minor low nibble
  UInt8 stage;           // 0x20 development, 0x40 alpha, 0x60 beta, 0x80 final candidate, 0xFF release
  UInt8 nonRelRev;
};

enum : short {
  kLaunchNothingToOpen = 227,
  kLaunchNoMemory = 37,
};
enum : OSStatus {
  kLSApplicationNotFoundErr = -10814,  // no program opens the document
  kLSNoExecutableErr = -10827,         // the program cannot be started
};

// The folders holding the desktop entries, the user's first (XDG_DATA_HOME, then XDG_DATA_DIRS).
std::vector<std::string> applicationfolders();
// The POSIX paths of the installed programs: every *.desktop of those folders, in folder order;
// an entry marked Hidden leaves out itself and the entries of its name in the folders behind it.
// Several entries of one name may stand: the launch picks among them by version.
std::vector<std::string> applicationentries();

// The HFS paths of all applications, one a line, sorted case-insensitively: 0, or 37.
short listapplications(Handle* out);
// The order of listapplications: strcasecmp of the two C strings.
int compare(const void* a, const void* b);

// Version text to NumVersion: 1 when the text holds a digit (the record filled), else 0.
short coerceStringVersionToNumVersion(const char* text, NumVersion* version);

// The program of that name (Mac Roman) among the entries (POSIX paths): by file name, the highest
// version that runs on this system among several. 0 with its path, or 227.
short getappurlbyname(const char* name, const std::vector<std::string>& entries, std::string* path);

// Opens the application (a name, an HFS path, empty or null) with the document (likewise): 0, a
// launch error, or 227 when nothing can be opened.
short newlaunch(const char* application, const char* document);

// Starts the application file at (volume, folder id, name), following aliases, handing it the
// document (may be null or empty) as an argument: 0, a launch error, or 227 when the application
// cannot be found. The started program runs on by itself; the engine goes on.
OSErr launch(ConstStr255Param application, SInt16 appvolume, SInt32 appfolder, ConstStr255Param document,
             SInt16 docvolume, SInt32 docfolder);

// 1 when the system's drawing version ('qd  ') is above 0x1FF.
short has32bitqd();
