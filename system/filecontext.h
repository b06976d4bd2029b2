// The engine state the file services read: the default folder and the current project's file.
//
// These are fields of the shell's global record (its folders and the current window's project);
// until the shell keeps them there, the shell fills this record at start-up and on window changes.
#pragma once

#include "platform/core/mactypes.h"

struct projectfilefields;

struct filecontext {
  SInt16 defaultvolume;   // the folder of a bare name when no folder is given
  SInt32 defaultfolder;
  const projectfilefields* currentproject;  // the current window's project file, or null
  // The folders a picture file is looked for in after the one given: the application's folder,
  // the desktop and the user's pictures found at start-up, and one more (0, 0 when none).
  SInt16 appvolume;
  SInt32 appfolder;
  SInt16 desktopvolume;
  SInt32 desktopfolder;
  SInt16 picturesvolume;
  SInt32 picturesfolder;
  SInt16 extravolume;
  SInt32 extrafolder;
};

extern filecontext fileglobals;
