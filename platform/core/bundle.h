// The application bundle: the executable's folder, its Resources folder and its Info.plist.
#pragma once

#include "platform/core/mactypes.h"

#include <optional>
#include <string>
#include <string_view>

// The folder holding the running executable (/proc/self/exe, symlinks resolved), so that an
// installed link bin/kestravox -> lib/kestravox/kestravox still finds lib/kestravox.
std::string BundleExecutableFolder();

// $KV_RESOURCES_DIR when set and not empty, else <executable folder>/Resources.
std::string BundleResourcesFolder();

// A string table of the Resources folder, <Resources>/<table>.strings: UTF-8 lines of a key, a tab
// and its value (lines beginning with "#" are comments), read once per folder. The key's value,
// or the key itself when the table or the key is missing.
std::string BundleLocalizedString(std::string_view table, std::string_view key);

// Reads <Resources>/Info.plist, once per Resources folder. True when it was read; otherwise
// *error (when given) says what is missing or damaged, and every Info value is absent.
bool BundleLoadInfo(std::string* error = nullptr);

// An Info.plist value as text: strings and dates as written, integers and reals as decimals.
// Absent for a missing key and for booleans, data, arrays and dicts.
std::optional<std::string> BundleInfoString(std::string_view key);
// An Info.plist boolean (<true/> or <false/>); absent for a missing key or another type.
std::optional<bool> BundleInfoBool(std::string_view key);

// The name of the application's resource file inside the Resources folder.
constexpr std::string_view kApplicationResourceFile = "Kestravox.rsrc";

// Opens <Resources>/Kestravox.rsrc for reading as the application's resource file, the bottom of
// the chain of open resource files (so it must be the first file opened). noErr, or the Resource
// Manager's error: resFNotFound (-193) when the file is missing, the damage code when it cannot be
// read. Opening again when it is open only makes it the current resource file.
OSErr OpenApplicationResources();

// The reference number of the open application resource file, or -1.
short ApplicationResourceFile();
