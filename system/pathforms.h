// Path handles in HFS and POSIX forms, their conversions and encodings, and small path utilities.
//
// A path handle holds the bytes of a path and nothing else (no length byte); `hfspath` is ':'-
// separated Mac Roman, `posixpath` '/'-separated Mac Roman bytes, `posixutf` '/'-separated UTF-8.
#pragma once

#include "platform/core/files/filetypes.h"
#include "platform/core/files/fileurl.h"
#include "platform/core/mactypes.h"

enum : SInt16 { kPathStylePOSIX = 0, kPathStyleHFS = 1 };
constexpr UInt32 kTextEncodingMacRoman = 0;
constexpr UInt32 kTextEncodingUTF8 = 0x08000100;

// Converts in place. Mac Roman paths write names with characters Mac Roman lacks in the escaped
// form of platform/core/files/nametext.h. 0, or (handle unchanged) 237 when UTF-8 source bytes are
// not UTF-8, 227 when the path cannot be mapped, 37 when memory is short. A missing or empty
// handle is left alone (0).
SInt32 convertPathTypeAndEncoding(Handle path, SInt16 sourceStyle, UInt32 sourceEncoding, SInt16 targetStyle,
                                  UInt32 targetEncoding);
SInt32 posix2posix(Handle path);
SInt32 posix2posixutf(Handle path);
SInt32 posixutf2posix(Handle path);
SInt32 posixutf2posixutf(Handle path);
SInt32 posix2hfs(Handle path);
SInt32 posixutf2hfs(Handle path);
SInt32 hfs2posix(Handle path);
SInt32 hfs2posixutf(Handle path);

// Absolute file URLs from NUL-terminated Mac Roman path text; 0 or 227.
SInt32 hfspath2url(const char* hfsPath, CFURLRef* url);
SInt32 posixpath2url(const char* posixPath, CFURLRef* url);
// A new hfspath handle (':' appended for a folder); 227 or 37.
SInt32 furltonewpath(CFURLRef url, Handle* path);
SInt32 FSRefMakeHFSPath(const FSRef* ref, Handle* path);
SInt32 FSRefMakePOSIXPath(const FSRef* ref, Handle* path);

// Unicode names of Mac Roman names (all hints are Mac Roman: the engine's names are).
OSErr HFSNameGetUnicodeName(ConstStr255Param name, TextEncoding hint, HFSUniStr255* unicodeName);
OSErr stringtounistr255(ConstStr255Param name, HFSUniStr255* unicodeName);
// An eight-hex-digit name no item of the folder has, from *seed upwards.
OSErr GenerateUniqueHFSUniStr(UInt32* seed, const FSRef* folder, HFSUniStr255* name);

short handispath(Handle text);
short pathHasLongComponent(const char* path);
short nullterminate(Handle h);
short crterminate(Handle h);
void appendchar(char c, StringPtr s);
