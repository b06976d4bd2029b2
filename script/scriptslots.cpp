// Script slots: sets fill from their last slot towards their first, so the script inserted last
// sits in slot 0 and is searched first.
#include "script/scriptslots.h"

#include <string>

#include "platform/core/memory.h"
#include "script/atom.h"
#include "script/hiercache.h"
#include "script/messagepath.h"
#include "script/objectlevel.h"
#include "script/tokenizer.h"
#include "shell/globals.h"
#include "store/objread.h"
#include "store/objref.h"
#include "values/fred.h"
#include "values/strings.h"
#include "values/textcompare.h"
#include "values/variables.h"

std::array<hierslot, 6> prehiers{};
std::array<hierslot, 4> editprehiers{};
std::array<hierslot, 6> posthiers{};
std::array<hierslot, 4> editposthiers{};
hier emptyhier{};

namespace {

struct slotset {
  hierslot* slots;
  short count;
};

slotset setof(short set) {
  switch (set) {
    case kFrontSlots: return {prehiers.data(), short(prehiers.size())};
    case kEditorFrontSlots: return {editprehiers.data(), short(editprehiers.size())};
    case kBackSlots: return {posthiers.data(), short(posthiers.size())};
    default: return {editposthiers.data(), short(editposthiers.size())};
  }
}

// Every set in the order the main loop and markhier visit them.
constexpr short kVisitOrder[] = {kFrontSlots, kBackSlots, kEditorFrontSlots, kEditorBackSlots};

void freeslot(hierslot* slot) {
  slot->entry = emptyhier;
  slot->entry.slotptr = &slot->entry;
  slot->stale = 0;
}

// Moves the slots before `index` one place up over it and frees slot 0.
void closeslot(hierslot* slots, short index) {
  for (short i = index; i > 0; --i) {
    slots[i] = slots[i - 1];
    slots[i].entry.slotptr = &slots[i].entry;
  }
  freeslot(&slots[0]);
}

bool isrunning(const hierslot& slot, const hier* running) {
  return running != nullptr && running->slotptr == &slot.entry;
}

// Fills the slot with the descriptor's object while its location is the current window entry.
void fillslot(hierslot* slots, short count, const hier* running, const objread* d, short insert) {
  Handle script = nullptr;
  SInt32 kind = 0;
  if (!levelsource(d, mainglobals.targhand, &script, &kind)) return;
  if (d->kind >= refspot) setranloctoread(d);
  const short index = modifyusing(slots, count, running, insert, mainglobals.targhand);
  if (index < 0) return;
  hierslot& slot = slots[index];
  if (makehier(script, kind, mainglobals.targhand, &slot.entry) != 0 && slot.entry.stamp != 0) {
    releasehier(&slot.entry);  // an entry without handlers is no use in a slot
    freeslot(&slot);
    return;
  }
  slot.entry.slotptr = &slot.entry;
  slot.stale = 0;
}

}  // namespace

void inithiers() {
  if (emptyhier.script == nullptr) {
    handtonewh(mainglobals.emptyscript, &emptyhier.script);
    emptyhier.tokens = NewHandle(24);
    emptyhier.firston = emptyhier.firstfun = -1;
    if (emptyhier.script != nullptr && emptyhier.tokens != nullptr) {
      const Size size = GetHandleSize(emptyhier.script);
      appendstop(emptyhier.script);
      atomize(emptyhier.script, emptyhier.tokens, &emptyhier);
      SetHandleSize(emptyhier.script, size);
    }
    PtrToHand("indirect", &emptyhier.reftext, 8);
    emptyhier.textptr = emptyhier.script ? *emptyhier.script : nullptr;
    emptyhier.tokenptr = emptyhier.tokens ? atoms(emptyhier.tokens) : nullptr;
  }
  for (const short set : kVisitOrder) {
    const slotset s = setof(set);
    for (short i = 0; i < s.count; ++i) freeslot(&s.slots[i]);
  }
}

void usingscript(short set, const hier* running, const objread* d, short insert) {
  if (set < kFrontSlots || set > kEditorBackSlots || d == nullptr) return;
  const slotset s = setof(set);
  const wind saved = mainglobals.current;
  mainglobals.current = d->location;
  fillslot(s.slots, s.count, running, d, insert);
  mainglobals.current = saved;
}

short modifyusing(hierslot* slots, short count, const hier* running, short insert, Handle reftext) {
  short match = -1;
  short free = -1;
  for (short i = short(count - 1); i >= 0; --i) {
    if (equalhands(slots[i].entry.reftext, reftext)) {
      match = i;
      break;
    }
    if (slots[i].entry.kind == 0 && free < 0) free = i;
  }
  if (insert) return match >= 0 ? -1 : free;
  if (match < 0 || isrunning(slots[match], running) || slots[match].entry.kind == 0) return -1;
  releasehier(&slots[match].entry);
  closeslot(slots, match);
  return -1;
}

void killusings(short set, const hier* running) {
  if (set < kFrontSlots || set > kEditorBackSlots) return;
  const slotset s = setof(set);
  for (short i = 0; i < s.count; ++i) {
    if (s.slots[i].entry.kind == 0 || isrunning(s.slots[i], running)) continue;
    releasehier(&s.slots[i].entry);
    closeslot(s.slots, i);
  }
}

void checkhier(hierslot* slots, short index) {
  hierslot& slot = slots[index];
  if (slot.stale != 1) return;
  Handle text = nullptr;
  if (slot.entry.reftext == nullptr || handtonewh(slot.entry.reftext, &text) != 0) text = nullptr;
  releasehier(&slot.entry);
  Handle tokens = nullptr;
  objread d{};
  bool resolved = false;
  if (text != nullptr && tokenize(text, &tokens) == 0 && tokens != nullptr) {
    Handle vars = NewHandle(0);
    long used = 0;
    hier context = emptyhier;
    resolved = scanobj(&context, atoms(tokens), *text, vars, &used, &d) == 0;
    dumpvars(vars);
  }
  if (resolved) {
    const wind saved = mainglobals.current;
    mainglobals.current = d.location;
    Handle script = nullptr;
    SInt32 kind = 0;
    const bool haslevel = levelsource(&d, mainglobals.targhand, &script, &kind);
    freeslot(&slot);
    if (haslevel && makehier(script, kind, mainglobals.targhand, &slot.entry) != 0 && slot.entry.stamp != 0) {
      releasehier(&slot.entry);
      freeslot(&slot);
    }
    slot.entry.slotptr = &slot.entry;
    writeobj(&d);
    mainglobals.current = saved;
    if (!haslevel) closeslot(slots, index);
  } else {
    closeslot(slots, index);
  }
  slot.stale = 0;
  DisposeHandle(tokens);
  DisposeHandle(text);
}

void checkusings() {
  for (const short set : kVisitOrder) {
    const slotset s = setof(set);
    for (short i = 0; i < s.count; ++i) checkhier(s.slots, i);
  }
}

short hiertofred(short front, fred* value) {
  std::string text;
  for (const hierslot& slot : front ? prehiers : posthiers) {
    if (slot.entry.kind == 0 || slot.entry.reftext == nullptr) continue;
    text.append(*slot.entry.reftext, size_t(GetHandleSize(slot.entry.reftext)));
    text += '\r';
  }
  return charstonewfred(text.data(), long(text.size()), value);
}

void markslots(Handle reftext) {
  for (const short set : kVisitOrder) {
    const slotset s = setof(set);
    for (short i = 0; i < s.count; ++i)
      if (s.slots[i].entry.script != nullptr && equalhands(s.slots[i].entry.reftext, reftext)) s.slots[i].stale = 1;
  }
}

int copyslots(hier* path, bool front) {
  int n = 0;
  for (const hierslot& slot : front ? editprehiers : editposthiers) path[n++] = slot.entry;
  for (const hierslot& slot : front ? prehiers : posthiers) path[n++] = slot.entry;
  return n;
}
