// Where a file named for a field's text is found, and the text file inside a packaged RTF folder.
#pragma once

#include <string>

#include "platform/core/files/filetypes.h"
#include "platform/core/mactypes.h"

struct fieldtextfile {
  SInt16 volume = 0;
  SInt32 folder = 0;
  Str255 name{};
  FSRef ref{};
  bool isfolder = false;
};

// The item a name or path (HFS or POSIX) names: at its path when it holds, else by its last part
// in the default folder and the current project's folder and, with `wide`, the application's
// folder and the user's Documents folder. 0, 186 when none holds it, 37 for memory, or the path's
// own error (227, 237).
short findfieldtextfile(const std::string& name, bool wide, fieldtextfile* found);
// The "TXT.rtf" a package folder holds: 0, or 191 when it holds none.
short packagetext(const fieldtextfile& package, fieldtextfile* text);
// The file's place as the base item of packaged RTF.
FSSpec basespec(const fieldtextfile& file);
