// The compiled-script cache: a handle of `hier` records in order of creation, aged by the global
// record's clock and kept near the scriptCache limit by evicting unused entries.
#include "script/hiercache.h"

#include <cstring>

#include "platform/core/memory.h"
#include "script/atom.h"
#include "script/scriptslots.h"
#include "script/sendmes.h"
#include "script/tokenizer.h"
#include "shell/globals.h"
#include "shell/shellutils.h"
#include "store/memoryguard.h"
#include "store/memoryroutes.h"
#include "values/strings.h"
#include "values/textcompare.h"

namespace {

constexpr short kErrMemory = 37;
constexpr Size kTokenBytes = 0x6000;
constexpr UInt8 kProtectionMask = 0x5A;

hier* entries() { return mainglobals.hiercache ? reinterpret_cast<hier*>(*mainglobals.hiercache) : nullptr; }
short count() { return mainglobals.hiercache ? mainglobals.hiercount : 0; }

void disposeentry(hier* h) {
  DisposeHandle(h->script);
  DisposeHandle(h->tokens);
  DisposeHandle(h->reftext);
  h->script = h->tokens = h->reftext = nullptr;
}

// Closes the gap of entry `index` without touching its handles.
void removeentry(short index) {
  hier* list = entries();
  const short n = count();
  std::memmove(list + index, list + index + 1, sizeof(hier) * size_t(n - index - 1));
  mainglobals.hiercount = short(n - 1);
  SetHandleSize(mainglobals.hiercache, Size(sizeof(hier)) * (n - 1));
}

// 64 bits: the clock never reaches the stale or pinned markers.
SInt64 tick() { return SInt64(++mainglobals.hierclock); }

// Tokenizes the copy into the record; a protected copy is read through its plain text and keeps
// its protection header. 0, 37, or -1 for a form that is never compiled.
short compile(Handle copy, Handle tokens, hier* record) {
  const short form = securescript(copy);
  if (form == -1) return -1;
  char saved[kProtectionHeader];
  if (form != 0) {
    std::memcpy(saved, *copy, kProtectionHeader);
    codescript(copy, 0);
    std::memset(*copy, '\r', kProtectionHeader);
  }
  const Size size = GetHandleSize(copy);
  short err = appendstop(copy);
  if (err == 0) err = atomize(copy, tokens, record);
  SetHandleSize(copy, size);
  if (form != 0) {
    codescript(copy, 1);
    std::memcpy(*copy, saved, kProtectionHeader);
  }
  return err;
}

}  // namespace

short makehier(Handle script, SInt32 kind, Handle reftext, hier* out) {
  if (script == nullptr) return 0;
  hier* list = entries();
  for (short i = 0; i < count(); ++i) {
    hier& h = list[i];
    if (h.kind != kind || !equalmehands(h.reftext, reftext)) continue;
    if (h.uses == 0) {
      h.textptr = *h.script;
      h.tokenptr = h.tokens ? atoms(h.tokens) : nullptr;
    }
    ++h.uses;
    if (h.lastuse >= 0 && h.lastuse != kPinnedHier) h.lastuse = tick();
    *out = h;
    return 0;
  }

  short result = 0;
  const Size size = GetHandleSize(script);
  Handle copy = nullptr;
  if (nomemory(3 * size) != 0) {
    copy = NewHandle(0);
    result = kErrMemory;
  } else if (handtonewh(script, &copy) != 0) {
    copy = nullptr;
  }
  if (copy == nullptr) return kErrMemory;  // dropping the level unseen would lose its handlers
  Handle tokens = NewHandle(script == mainglobals.emptyscript ? 0 : kTokenBytes);
  if (tokens == nullptr) {
    DisposeHandle(copy);
    return kErrMemory;
  }
  hier record{};
  record.firston = record.firstfun = -1;
  if (result == 0) {
    const short compiled = compile(copy, tokens, &record);
    if (compiled == -1) {
      DisposeHandle(copy);
      DisposeHandle(tokens);
      return 0;
    }
    result = compiled;
  } else {
    SetHandleSize(tokens, 0);
  }
  record.kind = kind;
  record.uses = 1;
  record.script = copy;
  record.tokens = tokens;
  if (reftext != nullptr && handtonewh(reftext, &record.reftext) != 0) record.reftext = nullptr;
  record.stamp = record.lastuse = tick();
  record.slotptr = nullptr;
  if (mainglobals.hiercache == nullptr) mainglobals.hiercache = NewHandle(0);
  const short n = count();
  SetHandleSize(mainglobals.hiercache, Size(sizeof(hier)) * (n + 1));
  if (MemError() != noErr) {
    disposeentry(&record);
    return kErrMemory;
  }
  record.textptr = *record.script;
  record.tokenptr = GetHandleSize(tokens) > 0 ? atoms(tokens) : nullptr;
  entries()[n] = record;
  mainglobals.hiercount = short(n + 1);
  *out = record;
  if (mainglobals.hiercount > mainglobals.scriptcachelimit) cleanhier();
  return result;
}

short cleanhier() {
  hier* list = entries();
  short victim = -1;
  for (short i = 0; i < count(); ++i)
    if (list[i].uses == 0 && list[i].lastuse < kPinnedHier && (victim < 0 || list[i].lastuse < list[victim].lastuse))
      victim = i;
  if (victim < 0) return 0;
  hier gone = killhier(victim);
  disposeentry(&gone);
  return 1;
}

hier killhier(short index) {
  hier gone = entries()[index];
  removeentry(index);
  return gone;
}

void releasehier(const hier* copy) {
  hier* list = entries();
  for (short i = 0; i < count(); ++i) {
    if (list[i].stamp != copy->stamp) continue;
    if (--list[i].uses >= 1) return;
    if (list[i].lastuse < 0) {
      hier gone = killhier(i);
      disposeentry(&gone);
    } else {
      list[i].uses = 0;
    }
    return;
  }
}

void dumphier(hier* path) {
  for (hier* h = path; h < path + kPathEntries; ++h) {
    if (h->slotptr == nullptr && h->script != nullptr) releasehier(h);
    if (h->kind > 6) return;
  }
}

void markhier(SInt32 kind, Handle reftext) {
  hier* list = entries();
  for (short i = 0; i < count(); ++i) {
    if (list[i].kind != kind || !equalhands(list[i].reftext, reftext)) continue;
    if (list[i].uses < 1) {
      hier gone = killhier(i);
      disposeentry(&gone);
    } else {
      list[i].lastuse = kStaleHier;
    }
    break;
  }
  if (mainglobals.refreshinsertedscripts) markslots(reftext);
}

void codescript(Handle script, short) {
  const Size end = GetHandleSize(script) - kScriptTrailerSize;
  for (Size i = kProtectionHeader; i < end; ++i) (*script)[i] = char(UInt8((*script)[i]) ^ kProtectionMask);
}

void installhiercache() { memoryhooks.cleanhier = cleanhier; }
