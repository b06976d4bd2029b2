// Where exported files go and how they are written: whole or not at all.
#pragma once

#include "platform/core/files/filetypes.h"
#include "platform/core/mactypes.h"
#include "textengine/txtypes.h"

#include <string>
#include <string_view>

// The POSIX path a path handle names: a bare name in the folder of the global property
// defaultFolder (without one, the engine's default folder), any other path resolved as the
// engine resolves paths. 0, or 227 when it names
// no place.
SInt32 exportpath(Handle path, std::string* posix);
// The same for a path in (volume, folder, name) form.
SInt32 exportpathof(SInt16 volume, SInt32 folderid, ConstStr255Param name, std::string* posix);
// The file replaced by the bytes, so that a failure leaves the old one whole; a type other than
// 0 and '????' is recorded as the file's type, creator '????'. False when it cannot be written.
bool writeexportfile(const std::string& posix, std::string_view bytes, OSType type);
// The data fork of the file at the POSIX path opened with the permission, its location in
// (volume, folder, name) form beside it. False when the file cannot be opened.
bool openexportfork(const std::string& posix, SInt8 permission, FSSpec* location, SInt16* fork);
// An RTFD package at the folder path: created when missing, its "TXT.rtf" written by the RTF
// writer with the folder as the home of its attachments. 0, 186 when no folder can be made there,
// 13 when the text cannot be written, or the writer's error. Flags as for RTFWriteFileCrutch.
SInt32 writertfdpackage(const std::string& folder, TXHandle rec, const char* footer, SInt16 flags = 1);
