// Locating files: a file named by a path that may no longer hold, or by a bare name, is sought at
// its path (a path from ':' from the current project's folder), in the remembered folders
// (mainglobals.dirlist) and at last by asking the user "Where is <path>?".
//
// The filter of a search is the type and creator that cktype and ckcreator point to (type 0 and
// creator 0: any; type 'APPL': an executable, or an alias (symbolic link) to one; creator '****':
// any file; creator 'TQAx': a project file, also by its type or its name's extension, since a file
// without a sidecar has no creator). A file that passes in the remembered folders or at the full
// path of the short form has its own type and creator written back. A folder passes by its bundle
// bit or an 'APPL' type in its Finder information, whatever the filter.
#pragma once

#include <string_view>

#include "platform/core/files/catalog.h"
#include "platform/core/files/filetypes.h"
#include "platform/core/mactypes.h"
#include "platform/gui/events.h"

// 1 found, with the name, volume and folder (and, when ref is given, the item's reference); 0 not
// found (the name may then hold the path's last component). Nothing is done for a null or empty
// path or a null out argument other than ref.
SInt32 findfile(Handle path, StringPtr name, SInt16* volume, SInt32* folderid, OSType* type, OSType* creator,
                FSRef* ref);
// The same for a path of at most 255 bytes whose components have at most 31 characters.
SInt32 shortfindfile(ConstStr255Param path, StringPtr name, SInt16* volume, SInt32* folderid, OSType* type,
                     OSType* creator);
// 0 when the full or relative path resolves (the user may have been asked for it), with the
// item's name and, when given, its reference; 1 when not. A bare name answers 1 at once.
SInt32 checkfullpath(Handle path, StringPtr name, FSRef* ref);
// 0 with the volume and folder of the first remembered folder holding an item of that name (or
// partial path) that passes the filter; 1 when none does.
SInt32 checkdirq(ConstStr255Param name, SInt16* volume, SInt32* folderid);
// Ask "Where is <path>?" and give the chosen file's name and place; a cancel leaves them
// as they were (the place's folder 0 when it started so). Events from other programs that
// arrive meanwhile are deferred and handled after the dialog, in their order.
void askuser(Handle path, StringPtr name, FSSpec* place);
void shortaskuser(ConstStr255Param path, StringPtr name, FSSpec* place);

// The event callbacks of the two dialogs: a high-level event that arrives while one is up is
// handed to the Apple event handling with the events deferred; the start sets the arrow cursor.
enum : SInt32 { kNavCBEvent = 0, kNavCBStart = 5 };
struct navcallbackrecord {
  const EventRecord* event;
};
void askusernaveventproc(SInt32 selector, const navcallbackrecord* params, void* userdata);
void shortaskusernaveventproc(SInt32 selector, const navcallbackrecord* params, void* userdata);

// Closes an open fork, counting one use of its file's folder down in the remembered folders.
SInt16 fsclose(SInt16 forknumber);
// 1 when the path (HFS, POSIX, relative or a bare name in the default folder) names an existing
// item; a folder's own id and volume go out, 0 and 0 for a file.
SInt32 dirthere(Handle path, SInt32* folderid, SInt16* volume);
// 1 when the full path names an existing folder, with its id and volume.
SInt32 shortdirthere(ConstStr255Param path, SInt32* folderid, SInt16* volume);
// The older file list's test by the filter: 0 shows the file, 255 hides it.
UInt8 PlocateMPthefilter(const CInfoPBRec* pb);

// The name ends in a project file's extension (.kv45, .kp45, .proj, .project), case aside.
bool hasprojectextension(std::string_view name);
