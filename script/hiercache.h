// The compiled-script cache: every object script a message path needs, tokenized once and shared
// by the paths and script slots that hold it, until its script changes or it is evicted.
#pragma once

#include "platform/core/mactypes.h"
#include "script/hier.h"

// The compiled script of one object into *out, from the cache or freshly made: 0, or 37 when
// memory is short (an entry without handlers is still made) or the copy could not be made (no
// entry). A null script leaves *out as it was.
short makehier(Handle script, SInt32 kind, Handle reftext, hier* out);
// Evicts the least recently used unused entry: 1 when one went.
short cleanhier();
// Releases the cache entries a built path holds (its entries not copied from slots), up to and
// including its shared-file level.
void dumphier(hier* path);
// Gives back one use of the cache entry behind a copy; a stale entry is destroyed with its last.
void releasehier(const hier* copy);
// Retires the cached copy of a changed script and marks the slots holding it stale.
void markhier(SInt32 kind, Handle reftext);
// Removes entry `index` from the cache; its handles pass to the caller.
hier killhier(short index);
// A protected script's header: the tag word and the form word.
inline constexpr Size kProtectionHeader = 8;
// The protected text of a script into plain text (flag 0) or plain into protected (flag 1), in
// place; the protection header and the trailer stay.
void codescript(Handle script, short flag);
// Fills the memory guard's compiled-script pass.
void installhiercache();
