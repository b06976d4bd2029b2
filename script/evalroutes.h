// Route table `evalhooks`: called from commands/, script/; filled in commands/sysfun.cpp,
//   fields/fieldhookinstall.cpp, properties/propertydispatch.cpp, script/sendmes.cpp,
//   script/sendroutines.cpp, shell/initglobs.cpp, store/objrefhooks.cpp.
// The routes by which the evaluator reaches properties, built-in functions, handlers, objects,
// the message box and the field being edited. Each subsystem fills its entries when it starts;
// an empty entry means that service is not present, and the evaluator answers as it does when
// the object or value behind it does not exist.
#pragma once

#include "platform/core/routelist.h"

#include "platform/core/mactypes.h"

struct hier;
struct atom;
struct fred;
struct objdest;
struct objread;

// The common shape of phrase readers: context, atoms at the phrase, script text, variables,
// out atoms used, out value.
using phrasereader = short (*)(hier*, atom*, const char*, Handle, long*, fred*);

struct evalroutes {
  short (*constant)(const atom* token, long* used, fred* value);  // properties
  phrasereader property;                                          // properties
  phrasereader userprop;                                          // properties
  phrasereader sysfun;                                            // built-in functions
  // Built-in functions, installed with sysfun: by token from the first of functiontokens, whether
  // the function's computation runs no statement and reads no level, so that a call no script or
  // external code takes may run it on the caller's level with no level of its own.
  const bool* levelfreefunctions;
  short (*sendmes)(hier*, atom*, const char*, Handle, fred*, short);  // message sender
  phrasereader sourceobject;                                      // object references
  // Whether the reference at the atoms names an existing object (read into a descriptor that is
  // released again): 0, or the reading's error; *used covers the reference.
  short (*objectexists)(hier*, atom*, const char*, Handle, long* used);
  // fn(args) via object: the atoms at the function word and at the reference after `via`; *used
  // is set to the atoms of the reference. 0 or a script error number.
  short (*viacall)(hier*, atom* call, atom* reference, const char*, Handle, long* used, fred* value);
  // A field reference as a destination: fills the container fields of dest; *used covers the
  // reference. 0 or a script error number.
  short (*fielddestination)(hier*, atom*, const char*, Handle, long* used, objdest* dest);
  // Releases the descriptor a field destination holds (filled with fielddestination).
  void (*releaseobject)(objread* descriptor);
  // The message box's text handle (borrowed), null when there is no message box.
  Handle (*messageboxtext)();
  // The field being edited: 1 with its text handle (borrowed) and selection, 0 when none.
  short (*editedfield)(Handle* text, long* selstart, long* selend);
  // The shared file's project script (borrowed, with its trailer), null when none is open.
  Handle (*sharedscript)();
};

extern evalroutes evalhooks;

// Every entry, once: the build checks the list is whole, the route walk that each is filled.
inline constexpr std::array evalhookslist{
    route<&evalroutes::constant>("constant"),
    route<&evalroutes::property>("property"),
    route<&evalroutes::userprop>("userprop"),
    route<&evalroutes::sysfun>("sysfun"),
    route<&evalroutes::levelfreefunctions>("levelfreefunctions"),
    route<&evalroutes::sendmes>("sendmes"),
    route<&evalroutes::sourceobject>("sourceobject"),
    route<&evalroutes::objectexists>("objectexists"),
    route<&evalroutes::viacall>("viacall"),
    route<&evalroutes::fielddestination>("fielddestination"),
    route<&evalroutes::releaseobject>("releaseobject"),
    route<&evalroutes::messageboxtext>("messageboxtext"),
    route<&evalroutes::editedfield>("editedfield"),
    route<&evalroutes::sharedscript>("sharedscript"),
};
static_assert(listseverymember(evalhookslist));
