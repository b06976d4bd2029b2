// The engine's special folders: temporary, desktop, documents, music, pictures, movies and users,
// found on this system and named as volume and folder id.
#pragma once

#include "platform/core/mactypes.h"

// Where a folder is looked for; every domain gives the same folders here.
enum : SInt16 { kOnAppropriateDisk = -32767, kUserDomain = -32763 };
enum : Boolean { kDontCreateFolder = 0, kCreateFolder = 1 };

// The folder of a type: 'temp' and 'utmp' the temporary folder ($TMPDIR, else /tmp); 'desk',
// 'docs', 'µdoc' (music), 'pdoc' and 'mdoc' (movies) the XDG user folders (user-dirs.dirs in the
// XDG config folder, else $HOME/Desktop, Documents, Music, Pictures and Videos); 'usrs' the folder
// holding $HOME. With createFolder a missing folder is made, with its parents. noErr, fnfErr for
// an unknown type or a missing folder, or the error of making it.
OSErr FindFolder(SInt16 vRefNum, OSType folderType, Boolean createFolder, SInt16* foundVRefNum, SInt32* foundDirID);
