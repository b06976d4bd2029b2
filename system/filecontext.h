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
};

extern filecontext fileglobals;
