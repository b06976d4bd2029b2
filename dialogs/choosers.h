// The choosers of answer's file, folder, volume and picture forms, the save dialog of ask file and
// the externals' entries to them.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/mactypes.h"

// The extensions of the statement (Mac Roman, with their periods) that the file chooser accepts
// besides its types; set for one chooser and cleared after it.
void setchooserextensions(const std::vector<std::string>& extensions);
// Kinds 1 file, 2 folder, 3 volume, 4 picture, with the prompt and, for files, up to three file
// types (count of them; none: every file). 1 with the name, volume and parent folder of the item
// chosen (an alias chosen puts result text 117 into the result), 0 when nothing was.
short runchooser(short kind, ConstStr255Param prompt, short count, ConstStr255Param b1, ConstStr255Param b2,
                 ConstStr255Param b3, short h, short v, Str255 name, SInt16* volume, SInt32* folder);
// The chooser of one existing file that the locating of files and the project open dialog run, at
// the folder of the global defaultFolder: the system's where a person can answer (with a test,
// Qt's own dialog applying it to every item; without, the desktop's, every file), the console
// otherwise under the kind given, a reply being a POSIX or an HFS path of a file the test passes.
// whileup runs now and then while the system's dialog is up. The POSIX path chosen; empty when
// cancelled or when no dialog can be shown.
std::string choosefile(std::string_view consolekind, ConstStr255Param prompt,
                       const std::function<bool(const std::string&)>& shows, const std::function<void()>& whileup);
// The save dialog: 1 with the new file's name, volume and folder; 0 with an empty name when cancelled.
short runsavedialog(ConstStr255Param prompt, ConstStr255Param proposed, short h, short v, Str255 name,
                    SInt16* volume, SInt32* folder);
// The externals' entries: 1 chosen, 0 not (the name then holds result text 1).
short xanswerfile(ConstStr255Param prompt, ConstStr255Param t1, ConstStr255Param t2, ConstStr255Param t3, Str255 name,
                  SInt16* volume, SInt32* folder);
short xanswerfilelong(ConstStr255Param prompt, ConstStr255Param t1, ConstStr255Param t2, ConstStr255Param t3,
                      ConstStr255Param e1, ConstStr255Param e2, ConstStr255Param e3, Str255 name, SInt16* volume,
                      SInt32* folder);
short xanswerfolder(ConstStr255Param prompt, Str255 name, SInt16* volume, SInt32* folder);
