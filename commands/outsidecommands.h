// Launch, import and unmount: commands that reach outside the project.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;

// launch program [with document]... launch document with program: starts the program, opening the
// document; the launch's error, 124 while no launcher is present.
short comlaunch(hier* context, atom* atoms, const char* source, Handle variables);
// import clut from file path | resource name or id [of [file] path] | clipBoard | object: `it` is
// emptied and the picture found; with none `the result` says "no picture" (or "cannot open file").
// 2 without `clut`, 46 without `from`, 11 for an object that is no button, field or graphic; 124
// for a picture found while no colour-table capture is present.
short comimport(hier* context, atom* atoms, const char* source, Handle variables);
// unmount [volume] name[:path]: the volume named before the first colon unmounted and ejected.
// Failures go to `the result`: "no such volume", "cannot unmount the startup volume", "volume is
// in use", or the file system error; 124 while no ejecting is present.
short comunmount(hier* context, atom* atoms, const char* source, Handle variables);
