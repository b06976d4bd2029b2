// The twenty script slots: scripts inserted in front of every message path or behind it, and the
// project editor's own front and back slots. Each slot holds a compiled script of the cache.
#pragma once

#include <array>

#include "platform/core/mactypes.h"
#include "script/hier.h"

struct objread;
struct fred;

struct hierslot {
  hier entry;    // a copy of emptyhier when free; slotptr is always the slot's own entry
  UInt16 stale;  // 1: the inserted script changed and the slot is rebuilt at the next pass
};

enum : short { kFrontSlots = 0, kEditorFrontSlots = 1, kBackSlots = 2, kEditorBackSlots = 3 };

extern std::array<hierslot, 6> prehiers;
extern std::array<hierslot, 4> editprehiers;
extern std::array<hierslot, 6> posthiers;
extern std::array<hierslot, 4> editposthiers;
// What free slots hold: the empty script under the reference text "indirect".
extern hier emptyhier;

// Builds emptyhier and frees every slot; once at start-up, after the empty script is made.
void inithiers();
// Inserts (flag 1) or removes (0) the script of the object the descriptor names into or from a
// slot set. Inserting twice or into a full set, and removing what is not there or the slot of the
// running handler, do nothing.
void usingscript(short set, const hier* running, const objread* descriptor, short insert);
// Empties a slot set, except the slot of the running handler.
void killusings(short set, const hier* running);
// The slot to fill for an insert, else -1; a remove is done here and answers -1.
short modifyusing(hierslot* slots, short count, const hier* running, short insert, Handle reftext);
// Rebuilds a stale slot from its object, or frees it when the object is gone.
void checkhier(hierslot* slots, short index);
// checkhier over every slot; once per pass of the main loop.
void checkusings();
// The reference texts of the non-empty front (flag 1) or back slots, each ended by a return.
short hiertofred(short front, fred* value);
// Marks the slots whose script has that reference text stale (refreshInsertedScripts).
void markslots(Handle reftext);
// Copies the editor and user front (or back) slots into the path; the entries copied.
int copyslots(hier* path, bool front);
