// Scripts in the scripting languages of the machine: the components the engine has opened, the
// scripts loaded into them, scripts stored in projects as 'scpt' resources, and the open field's
// text checked, compiled and shown again.
//
// componentq (in the global record) holds one openentry a component, in the order of opening;
// each entry's `scripts` handle one loadedentry a script loaded into it, in the order of loading.
// A script's owner is the serial of the project it came from or went into (0 none), so a later
// project in the same memory never takes it over; a closing project's scripts are disposed.
//
// The state lives here rather than in the global record: the components are this module's alone.
// While a component compiles or runs, the flags of scripteventlimit (system/appleevents.h) are up.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/components.h"
#include "platform/core/mactypes.h"
#include "textengine/txtypes.h"

struct hier;
struct atom;
struct fred;
struct file;

struct openentry {
  ComponentInstance instance;
  Handle scripts;  // loadedentry records
  Str63 name;      // at most 63 characters
};

struct loadedentry {
  OSAID id;
  Str63 name;
  UInt32 owner;  // the project's serial
};

// What the engine holds of its components.
struct osastate {
  Handle componentq;                      // openentry records, in the order of opening
  ComponentInstance gScriptingComponent;  // the component in use, null none
  SInt16 gCurrentIndex = -1;              // its position in componentq, -1 none
  Str255 OSAName;                         // the component name being looked for
};
extern osastate osaglobals;

// The project's serial for owning scripts: given at its first use, never twice in a run.
UInt32 projectserial(const file* project);

// The text as the result value: 0, or 37 when memory is short.
short settext(std::string_view text, fred* result);
// A script or component name as evaluated, cut to 255 characters.
void nameof(const std::string& text, Str255 name);
// `, PROJECT` when a comma is at *at: the project, 2 for a reference to anything else, 71 for a
// project that is not open. *at moves past what was read.
short optionalproject(hier* context, atom* atoms, const char* source, Handle variables, long* at, file** project);
// The closing parenthesis at *at, moved past; 88 without it.
short closeparen(atom* atoms, long* at);

// "Error: " and the text as the result value; 37 when memory is short.
short errortext(const char* text, fred* result);
// 0 for a zero code, else 1 with the code's error text (the call's name for an unknown code).
short CheckError(const char* call, OSAError code, fred* result);

// The instance of the open component of that name (case aside) with its index, also the one in
// use; null with -1.
ComponentInstance GetOpenComponent(ConstStr255Param name, SInt16* index);
// Opens the first installed component of that name and appends it to componentq; null when none.
ComponentInstance GetClosedComponent(ConstStr255Param name, SInt16* index);
// Skips the form's keyword and comma, evaluates the component's name and makes it the one in use:
// 0, 1 with "Error opening component", or the evaluation's error.
short OpenSpecifiedComponent(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* result);

// A stored script by name or number in the project, then the shared file: 0 with its id, a new
// copy of its data and its stored name; 1 when there is none.
short findscript(file* project, ConstStr255Param name, SInt32* id, Handle* data, StringPtr stored);
// The same in one project: a name (null for a number) with its name key, or the number.
short lowscript(file* project, ConstStr255Param name, UInt32 keyornumber, SInt32* id, Handle* data, StringPtr stored);
// The id of the named script in the component in use, loaded from the project (the current one
// when null) when it is not loaded yet: 1, or 0 with an error text.
short ScriptIDFromName(ConstStr255Param name, file* project, OSAID* id, fred* result);

// The forms' bodies, each reading its arguments at the tokens and adding what it read to *used.
short RunUnCompiledScript(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* result);
short RunCompiledScript(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* result);
short DisposeScript(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* result);
short CheckOrCompileField(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* result,
                          bool check);
// Replaces the record's text with the script's source, the insertion point at its end: 0 or 37.
short weShowScript(TXHandle rec, OSAID script, fred* result);
short EditScript(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* result);

// Closes the open component of that name: its scripts disposed, its entry removed. 1 with
// "Component not found" when none is open.
short closecomponent(ConstStr255Param name, fred* result);
// The project's loaded scripts are disposed and leave their lists.
void disposeprojectscripts(const file* project);
