// The project open dialog: the system's choose-file dialog showing folders and project files only
// (every file while the option key is held), starting at the folder of the global defaultFolder.
//
// A project file is one of type 'TQAx' or 'TQBx', or one whose name ends in ".kv45", ".kp45",
// ".proj" or ".project" in any case; an alias (a symbolic link) is judged by its target, and one
// whose target is missing is hidden. This system has no packages: a folder is always a folder.
#pragma once

#include "platform/core/files/filetypes.h"
#include "platform/core/mactypes.h"

// The dialog's reply: valid when the user chose a file, which the reference names.
struct NavReplyRecord {
  Boolean validRecord;
  FSRef selection;
};

// 0 with the reply (not valid when cancelled); the prompt may be null.
OSErr myNavGetProjectDialogReply(ConstStr255Param prompt, NavReplyRecord* reply);
// 0; on a choice the outputs given (each may be null) describe the chosen file, on a cancel none
// is written. An error of reading the chosen item is answered.
OSErr myNavGetProjectDialog(ConstStr255Param prompt, StringPtr name, FSSpec* place, FSRef* ref);
// Whether the dialog lists the item: filter mode 0 is the browser's own list, other lists show
// every item.
Boolean myProjectsFilterProc(const FSRef* item, SInt16 filtermode);
