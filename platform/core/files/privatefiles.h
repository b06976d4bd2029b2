// Files of this run alone: kept in a folder the run makes for itself in the system's temporary
// folder (unique name, owner-only access), so no other user can put or replace a file there.
// Names are plain file names (UTF-8), never paths.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Writes the bytes to a new file of that name, replacing one of ours; the file is created
// exclusively, never through a link, and takes the old one's place only once written whole.
// False when it cannot be written (the old file then stays).
bool WritePrivateFile(std::string_view name, std::string_view bytes);
// Reads the whole file; false when it is missing or unreadable.
bool ReadPrivateFile(std::string_view name, std::string* bytes);
// Removes the file and, once empty, the folder; a missing file is no error.
void DeletePrivateFile(std::string_view name);
// The free bytes of the volume holding the folder, and whether it takes no writes; false when the
// folder cannot be made.
bool PrivateVolumeSpace(std::uint64_t* freeBytes, bool* readOnly);
