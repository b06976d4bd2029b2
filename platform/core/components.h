// Scripting components: the interpreters installed on the machine, found, opened and driven as
// the engine drives a scripting language (compile, run, store, load, show the source).
//
// A component is a row of ScriptComponents.ini (the engine's Resources folder, then the user's
// configuration folder "kestravox"); it is installed while its program is found along PATH.
#pragma once

#include <string>
#include <vector>

#include "platform/core/appleevents/coercion.h"
#include "platform/core/appleevents/descriptors.h"
#include "platform/core/mactypes.h"

struct ComponentRecord;
struct ComponentInstanceRecord;
using Component = ComponentRecord*;
using ComponentInstance = ComponentInstanceRecord*;
using OSAID = UInt32;
using OSAError = SInt32;

constexpr OSAID kOSANullScript = 0;

struct ComponentDescription {
  OSType componentType;
  OSType componentSubType;
  OSType componentManufacturer;
  UInt32 componentFlags;
  UInt32 componentFlagsMask;
};

enum : OSType {
  kOSAComponentType = fourcc("osa "),
  typeOSAGenericStorage = fourcc("scpt"),
  typeStyledText = fourcc("STXT"),
  kOSAErrorMessage = fourcc("errs"),
  kOSAErrorRange = fourcc("erng"),
  keyOSASourceStart = fourcc("srcs"),
  keyOSASourceEnd = fourcc("srce"),
  keyAEText = fourcc("ktxt"),
  keyAEStyles = fourcc("ksty"),
  kStoredScriptTag = fourcc("KVsc"),
};
enum : UInt32 { kOSASupportsCompiling = 2 };

enum : OSAError {
  badComponentInstance = SInt32(0x80008001),
  errOSACantOpenComponent = -3000,
  errOSAScriptError = -1753,
  errOSABadStorageType = -1752,
  errOSAInvalidID = -1751,
  errOSASystemError = -1750,
  errOSABadSelector = -1754,
  userCanceledErr = -128,
};

// One row as the file gives it.
struct ScriptComponentRow {
  std::string name;                  // Mac Roman
  OSType subtype = 0;
  std::vector<std::string> run;      // the interpreter reading the script on standard input
  std::vector<std::string> check;    // the syntax check reading it likewise; empty: none
  std::string errorline;             // pattern whose first group is the line of an error
};

// The rows of the two files, the user's replacing shipped rows of the same name and adding the
// others behind them.
std::vector<ScriptComponentRow> ScriptComponentRows();

// The installed components matching the description (type, subtype and manufacturer 0 match any;
// flags under the mask), after `previous` (null: from the first).
Component FindNextComponent(Component previous, const ComponentDescription* looking);
// The component's description and, when `name` is not null, its name as a length-prefixed string.
OSErr GetComponentInfo(Component component, ComponentDescription* description, Handle name, Handle info, Handle icon);
// A new instance of the component; null when it is no installed component.
ComponentInstance OpenComponent(Component component);
OSAError CloseComponent(ComponentInstance instance);

// Asked about once a tick while a script runs: a nonzero answer ends the script with it.
using OSAActiveProcPtr = OSErr (*)(SRefCon refcon);
OSAError OSASetActiveProc(ComponentInstance instance, OSAActiveProcPtr proc, SRefCon refcon);

// The source ('TEXT', Mac Roman) is checked by the row's check command and kept as the script.
OSAError OSACompile(ComponentInstance instance, const AEDesc* source, long mode, OSAID* script);
// Runs the interpreter on the script; its standard output (the last line feed dropped, line feeds
// made returns, Mac Roman) becomes a new value. A nonzero exit is errOSAScriptError with its
// standard error as the message; output beyond 64 MB ends it with memFullErr.
OSAError OSAExecute(ComponentInstance instance, OSAID script, OSAID context, long mode, OSAID* result);
// A value (or a script's source) as 'TEXT'.
OSAError OSADisplay(ComponentInstance instance, OSAID value, DescType type, long mode, AEDesc* text);
// Of the last error: 'errs' the message ('TEXT'), 'erng' a record of 'srcs' and 'srce' (longs),
// the offsets of the line the error names (0 and 0 when it names none).
OSAError OSAScriptError(ComponentInstance instance, OSType selector, DescType type, AEDesc* error);
OSAError OSADispose(ComponentInstance instance, OSAID script);
// The stored form ('scpt'): 'KVsc', the subtype, the source in UTF-8.
OSAError OSAStore(ComponentInstance instance, OSAID script, DescType type, long mode, AEDesc* data);
OSAError OSALoad(ComponentInstance instance, const AEDesc* data, long mode, OSAID* script);
// The source, as 'TEXT' or as 'STXT' (a record of 'ktxt' and an empty 'ksty').
OSAError OSAGetSource(ComponentInstance instance, OSAID script, DescType type, AEDesc* source);
// The subtype of a stored form; errOSABadStorageType for other bytes.
OSAError OSAGetStorageType(Handle data, DescType* type);
