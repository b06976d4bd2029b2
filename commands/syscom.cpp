// The built-in command dispatch.
#include "commands/syscom.h"

#include "commands/commandtable.h"
#include "commands/filtercommands.h"
#include "commands/statementparts.h"
#include "platform/core/memory.h"
#include "properties/windowrestriction.h"
#include "script/atom.h"
#include "script/evalroutes.h"
#include "script/scripterrors.h"
#include "script/scriptroutes.h"
#include "script/tokens.h"
#include "shell/globals.h"

namespace {

constexpr short kErrNotCommand = 1;
constexpr short kErrUnavailable = 124;

bool fieldisopen() {
  Handle text = nullptr;
  long start = 0;
  long end = 0;
  return evalhooks.editedfield != nullptr && evalhooks.editedfield(&text, &start, &end) != 0;
}

bool filterform(const atom* atoms) {
  const SInt16 second = tokenahead(atoms, 1);
  return second == tkfilter || second == tkfilters || (second == tkthe && tokenahead(atoms, 2) == tkfilters);
}

// load xcmd|xfcn|xrtn|external path: native code would run with none of the window's limits.
bool loadsexternal(const atom* atoms) {
  constexpr SInt16 externalwords[] = {2220, 3201, 3202, 11108};
  for (const SInt16 word : externalwords) {
    if (tokenahead(atoms, 1) == word) return true;
  }
  return false;
}

void emptyresult() {
  if (mainglobals.resulttext != nullptr) SetHandleSize(mainglobals.resulttext, 0);
}

// Applies the gates of a command that has some: true when it runs (`proc` perhaps switched to the
// filters form), false with *result set when it is refused or does nothing. Out of line: most
// commands have none, and their dispatch need not save the registers this takes.
[[gnu::noinline]] bool passgates(UInt8 gates, atom* atoms, commandproc* proc, short* result) {
  // Refusals are the window's policy, not a fault of the script: they are not recorded.
  *result = kErrRestrictedCommand;
  if (gates & kAlwaysRefused) return false;
  if ((gates & kRestricted) && windowrestricted() != 0) return false;
  if ((gates & kLoadsCode) && windowrestricted() != 0 && loadsexternal(atoms)) return false;
  *result = 0;
  if ((gates & kNeedsField) && !fieldisopen()) return false;
  if ((gates & kFilterForm) && filterform(atoms)) *proc = enablefilters;
  if (gates & kEmptyResult) emptyresult();
  return true;
}

}  // namespace

short syscom(hier* context, atom* atoms, const char* source, Handle variables) {
  const commandentry* entry = findcommand(atoms[0].token);
  commandproc proc = entry ? entry->proc : comothers;
  if (entry != nullptr && entry->gates != 0) {
    short result = 0;
    if (!passgates(entry->gates, atoms, &proc, &result)) return result;
  }
  const short result = proc ? proc(context, atoms, source, variables) : kErrUnavailable;
  if (result > 0) posterror(context, atoms, source);
  return result;
}

short comothers(hier*, atom* atoms, const char*, Handle) {
  const SInt16 token = atoms[0].token;
  return token == 0 || intokenrange(token, commandtokens) ? 0 : kErrNotCommand;
}

void installcommandhooks() {
  scripthooks.syscom = syscom;
  scripthooks.ungatedcommands = ungatedcommands.data();
}
