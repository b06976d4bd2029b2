// The clock as the locale writes it, the engine's and a project's version, free disk space and
// the memory check.
#include "commands/datefunctions.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "commands/funforms.h"
#include "commands/functions.h"
#include "platform/core/clock.h"
#include "platform/core/files/volumes.h"
#include "platform/gui/datetime.h"
#include "properties/windowrestriction.h"
#include "media/pictureroutes.h"
#include "script/atom.h"
#include "script/evaluator.h"
#include "script/tokens.h"
#include "shell/globals.h"
#include "shell/version.h"
#include "store/memoryguard.h"
#include "store/memoryroutes.h"
#include "store/objectcache.h"
#include "store/objread.h"
#include "store/objref.h"
#include "store/projectrecord.h"
#include "values/conversions.h"
#include "values/fred.h"

namespace {

// Answers the date, the time, the version, the free disk space and the question whether memory can
// be had. The clock functions share clockform, which checks the wording and finds the modifier;
// version and diskSpace share projectargument, which resolves an optional project. A project
// descriptor handed out by projectargument belongs to fundisk, which releases it after the answer
// is built. The memory check first gives back what caches hold, then tries its operand as an
// object and after that as a number of bytes.
constexpr SInt16 tkversion = 3196;
constexpr SInt16 tkdiskspace = 3040;
constexpr short kErrNotProject = 2;
constexpr short kErrParenAfterThe = 8;
constexpr short kErrOutOfMemory = 37;

bool ismodifier(SInt16 token) { return token == tkshort || token == tklong || token == tkabbr; }

// The form and the atoms of `the [modifier] word` or `word()`: 41 when the word is not `word`.
short clockform(const atom* t, SInt16 word, long* used, SInt16* modifier) {
  *modifier = tkshort;
  if (t[0].token == tkthe) {
    long at = 1;
    // In `the long date` the modifier is t[1] and the word t[2], so three atoms are used; `the
    // date` uses two and keeps the short form.
    if (ismodifier(t[at].token)) *modifier = t[at++].token;
    if (t[at].token != word) return kFunErrNotFunction;
    *used = at + 1;
    return 0;
  }
  if (t[0].token != word) return kFunErrNotFunction;
  *used = 1;
  // The count is set ahead of each check, so after a refusal it is the index of the atom that did
  // not fit.
  if (t[1].token != tkleftparen) return kFunErrParenExpected;
  *used = 2;
  if (t[2].token != tkrightparen) return kFunErrCloseExpected;
  *used = 3;
  return 0;
}

short textvalue(const std::string& text, fred* value) { return charstonewfred(text.data(), long(text.size()), value); }

// The optional project of version and diskSpace: none, or a resolved project descriptor that
// the caller releases. 2 for a reference to anything but a project.
short projectargument(hier* h, atom* t, const char* text, Handle vars, long* used, objread* d, bool* given) {
  *given = false;
  // The word's index is 1 after `the` and 0 without it, and that decides which forms are allowed
  // below.
  const long word = funword(t);
  long at = word + 1;
  bool paren = false;
  if (word == 1 && t[at].token == tkleftparen) return kErrParenAfterThe;
  if (t[at].token == tkleftparen) {
    paren = true;
    ++at;
    // Empty parentheses mean no project: `version()` uses three atoms and leaves `given` false.
    if (t[at].token == tkrightparen) {
      *used = at + 1;
      return 0;
    }
  } else if (t[at].token == tkof) {
    ++at;
  } else {
    // With neither parenthesis nor `of`, only the form with `the` is complete; a bare word needs
    // its parentheses.
    if (word == 0) return kFunErrParenExpected;
    *used = at;
    return 0;
  }
  long count = 0;
  if (const short err = scanobj(h, t + at, text, vars, &count, d)) return err;
  at += count;
  if (d->kind != refproject) {
    // The caller releases the descriptor only when `given` is true, so the failures after scanobj
    // must release it here.
    writeobj(d);
    return kErrNotProject;
  }
  if (paren) {
    if (t[at].token != tkrightparen) {
      writeobj(d);
      return kFunErrCloseExpected;
    }
    ++at;
  }
  *given = true;
  *used = at;
  return 0;
}

std::string versiontext(const file* project) {
  const bool plugin = windowrestricted() != 0;
  std::string text = plugin ? "Plugin " : "Kestravox ";
  if (project == nullptr) return text + (plugin ? "1.0" : scriptversion());
  // The upper 16 bits are the number before the point and the lower 16 the one after it:
  // 0x00020005 reads as 2.5.
  const UInt32 version = UInt32(project->header.version);
  return text + std::to_string(version >> 16) + "." + std::to_string(version & 0xFFFF);
}

short diskspace(const file* project, fred* value) {
  // Without an argument the volume of the current project is measured; with no current project
  // either, the answer is 2.
  if (project == nullptr) project = mainglobals.current.project;
  if (project == nullptr) return kErrNotProject;
  UInt64 bytes = 0;
  if (const OSErr err = GetVolumeFreeBytes(project->fs.volume, &bytes)) return err;
  // The division is done in whole numbers, so a part of a kilobyte is dropped: 2047 bytes give 1.
  return doubletonewfred(double(bytes / 1024), value);
}

// Gives memory back before the check: unused compiled scripts, cached pictures and one unused
// object of every open project.
void freememory() {
  // The hooks may be unset, so they are tested before the call.
  if (memoryhooks.cleanhier) memoryhooks.cleanhier();
  if (picturehooks.purgepictbuffer) picturehooks.purgepictbuffer();
  for (file* f = mainglobals.openfiles; f != nullptr; f = f->next) cleanold(f);
}

}  // namespace

short funcase(hier* h, atom* t, const char* text, Handle vars, long* used, fred* value) {
  // The modifier stands before the word, which puts the word at t[2] after `the` and at t[1]
  // otherwise. The atoms are passed on unshifted, because clockform reads the modifier itself.
  const SInt16 word = t[t[0].token == tkthe ? 2 : 1].token;
  if (word == tkdate) return fundate(h, t, text, vars, used, value);
  if (word == tktime) return funtime(h, t, text, vars, used, value);
  return neverfunproc();
}

short fundate(hier*, atom* t, const char*, Handle, long* used, fred* value) {
  SInt16 modifier = tkshort;
  if (const short err = clockform(t, tkdate, used, &modifier)) return err;
  const dateform form = modifier == tklong ? dateform::longdate : modifier == tkabbr ? dateform::abbrdate : dateform::shortdate;
  return textvalue(formatdate(GetDateTime64(), form), value);
}

short funtime(hier*, atom* t, const char*, Handle, long* used, fred* value) {
  SInt16 modifier = tkshort;
  if (const short err = clockform(t, tktime, used, &modifier)) return err;
  // Only `long` changes the time; `short` and `abbr` give the same text.
  return textvalue(formattime(GetDateTime64(), modifier == tklong), value);
}

short fundisk(hier* h, atom* t, const char* text, Handle vars, long* used, fred* value) {
  const SInt16 word = t[funword(t)].token;
  objread d{};
  bool given = false;
  if (const short err = projectargument(h, t, text, vars, used, &d, &given)) return err;
  const file* project = given ? d.location.project : nullptr;
  const short err = word == tkversion ? textvalue(versiontext(project), value)
                  : word == tkdiskspace ? diskspace(project, value)
                                        : short(kFunErrNotFunction);
  // `project` was taken from the descriptor, so the release waits until the answer is built.
  if (given) writeobj(&d);
  return err;
}

short funhasmemory(hier* h, atom* t, const char* text, Handle vars, long* used, fred* value) {
  long at = 0;
  bool paren = false;
  if (const short err = formstart(t, &at, &paren)) return err;
  if (paren) ++at;  // the operand starts inside the parenthesis, not with it
  // Must come before the operand is read, so that the memory given back counts for an object as
  // well as for a number.
  freememory();
  long count = 0;
  bool available = true;
  objread d{};
  // An object that resolves has found its memory, so it is released at once and the answer is
  // true. Error 37 answers false, and other errors mean that the operand is to be read as a
  // number.
  const short found = scanobj(h, t + at, text, vars, &count, &d);
  if (found == 0) {
    writeobj(&d);
  } else if (found == kErrOutOfMemory) {
    available = false;
  } else {
    fred amount{};
    // Reading starts over from the same atom, so whatever the failed scan counted is dropped.
    count = 0;
    // One factor after `of`, as every one-operand function reads it; a whole expression inside
    // the parenthesis.
    const auto read = paren ? expression : factor;
    if (const short err = read(h, t + at, text, vars, &count, &amount)) return err;
    double bytes = 0;
    const short err = fredtodouble(&amount, &bytes);
    disposfred(&amount);
    if (err != 0) return err;
    const double most = 2147483647.0;
    // Written as a negation so that a value that is not a number, which fails both comparisons, is
    // caught too. It, -1 and 3000000000 all become 2147483647, which fits the Size conversion
    // below.
    if (!(bytes >= 0 && bytes <= most)) bytes = most;
    // The real check, not the counting one that lets small requests through unasked.
    available = memoryguardparts::checkmemory(Size(bytes)) == 0;
  }
  at += count;
  if (paren) {
    if (t[at].token != tkrightparen) return kFunErrCloseExpected;
    ++at;
  }
  *used = at;
  return booltonewfred(available, value);
}
