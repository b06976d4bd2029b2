// The script hierarchy over the message path of the running send.
#include "commands/scripthierarchy.h"

#include <algorithm>
#include <string>
#include <strings.h>
#include <vector>

#include "commands/funforms.h"
#include "commands/functions.h"
#include "script/atom.h"
#include "script/evaluator.h"
#include "script/hier.h"
#include "script/sendmes.h"
#include "script/tokens.h"
#include "shell/globals.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/fredtext.h"
#include "values/guardedalloc.h"

namespace {

constexpr SInt32 kSharedEntry = 7;

// The names of one chain of handlers, in script order, then sorted without regard to case.
std::vector<std::string> handlernames(const hier& entry, bool functions) {
  std::vector<std::string> names;
  const long count = long(atomcount(entry.tokens));
  for (long index = functions ? entry.firstfun : entry.firston; index > 0 && index < count;) {
    const atom& name = entry.tokenptr[index];
    names.emplace_back(entry.textptr + name.offset, size_t(name.length));
    if (name.link <= index) break;
    index = name.link;
  }
  std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) < 0; });
  return names;
}

}  // namespace

short listlevels(hier* h, atom* t, const char* text, Handle vars, long* used, fred* value) {
  if (t[1].token != tkleftparen) return kFunErrParenExpected;
  long at = 2;
  bool withshared = false, plain = false;
  if (t[at].token != tkrightparen) {
    if (const short err = readboolarg(h, t, text, vars, &at, &withshared)) return err;
    if (t[at].token == tkcomma) {
      ++at;
      if (const short err = readboolarg(h, t, text, vars, &at, &plain)) return err;
    }
  }
  if (t[at].token != tkrightparen) return kFunErrCloseExpected;
  *used = at + 1;
  const std::string end = plain ? "\r" : "\n";
  std::string out;
  bool first = true;
  const hier* path = mainglobals.currentpath;
  for (int i = 0; path != nullptr && i < kPathEntries; ++i) {
    // A copy of a script slot is brought up to date only when a message reaches it: the slot
    // itself is what the path holds now.
    const hier& entry = path[i].slotptr != nullptr ? *path[i].slotptr : path[i];
    if (entry.kind == kSharedEntry && !withshared) break;
    const bool slot = entry.slotptr != nullptr;
    if (entry.kind != 0 && !(slot && entry.uses <= 0)) {
      const bool locked = securescript(entry.script) != 0;
      if (!first) out += (plain ? "-" : "(-") + end;
      first = false;
      if (!plain) out += locked ? "(<B" : "<B";
      if (!plain && slot) out += "<U";
      if (entry.reftext != nullptr) out.append(*entry.reftext, size_t(GetHandleSize(entry.reftext)));
      out += end;
      if (!locked && entry.tokens != nullptr) {
        for (const std::string& name : handlernames(entry, false)) out += name + end;
        for (const std::string& name : handlernames(entry, true)) out += (plain ? name + "()" : "<I" + name) + end;
      }
    }
    if (entry.kind == kSharedEntry) break;
  }
  return adopttexthand(guardedptrtohand(out.data(), Size(out.size())), value);
}
