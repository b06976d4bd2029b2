// The records that describe one piece of external code, and the external call state.
#pragma once

#include "externals/sdk/kvexternal.h"
#include "platform/core/mactypes.h"

struct atom;
struct file;
struct hier;

// Kinds of code. 0-2 are PowerPC code fragments: listed, so that they shadow later records of the
// same name, but never run here. 3-5 are shared libraries of this machine.
enum : SInt8 {
  kCodeFragmentXcmd = 0,
  kCodeFragmentXfcn = 1,
  kCodeFragmentXrtn = 2,
  kCodeLibraryXcmd = 3,
  kCodeLibraryXfcn = 4,
  kCodeLibraryXrtn = 5,
};
enum : SInt8 { kCallCommand = 6, kCallFunction = 7 };

constexpr bool isxrtnkind(SInt8 kind) { return kind == kCodeFragmentXrtn || kind == kCodeLibraryXrtn; }
constexpr bool islibrarykind(SInt8 kind) { return kind >= kCodeLibraryXcmd && kind <= kCodeLibraryXrtn; }

using externalentry = void (*)(kvx_xcmdblock*);

struct XCodeRecord {
  SInt8 kind;
  SInt8 calltype;
  UInt32 namekey;       // getkey of the name: compared before any name is read
  UInt32 storeid;       // the project-store record of the code resource; 0 when none
  void* code;           // the loaded library (its dynamic-linker handle); null while unprepared
  file* owner;          // the project the code belongs to
  externalentry entry;  // kvx_main
  SInt32 connection;    // -1 for code loaded from a bundle; a prepared record has code and connection
  void* module;         // the dynamic-linker handle, as code
  SInt32 image;         // the sealed memory file the library was loaded from; -1 none
};

// A record with the name no store record carries.
struct XLoadedRecord {
  XCodeRecord record;
  Str31 name;
};

// The call in progress. Every place that may run script code while an external runs saves the
// whole state and restores it afterwards, so calls nest.
struct xcallstate {
  kvx_xcmdblock xcmd;
  hier* xcmdhier;
  atom* xcmdatoms;
  Handle xcmdvars;
  Handle xcodehand;
  SInt32 errorcode;
  SInt16 xcmdtype;
  SInt16 varlist[16];
};
extern xcallstate xcall;
