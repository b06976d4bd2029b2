// Reading a field reference as the destination of a command.
#include "fields/fielddestination.h"

#include "fields/fieldediting.h"
#include "platform/core/memory.h"
#include "script/chunkexpr.h"
#include "shell/globals.h"
#include "store/objectrecords.h"
#include "store/objref.h"
#include "store/packedtext.h"
#include "textengine/txrecord.h"

namespace {

constexpr short kNotAField = 10;
constexpr short kNoSuchObject = 11;

// No text is copied: the value points at the given handle, so it holds only while that handle
// lives and its offsets stand.
void borrow(Handle text, long start, long end, objdest* dest) {
  dest->value = fred{};
  dest->value.fclass = kFredBorrowed;
  dest->value.format = kFredHand;
  dest->value.texthand = text;
  dest->kind = kDestObject;
  dest->start = SInt32(start);
  dest->end = SInt32(end);
  dest->linestoadd = dest->itemstoadd = dest->delimiterstodelete = 0;
}

}  // namespace

short fielddestination(hier* context, atom* atoms, const char* text, Handle variables, long* count, objdest* dest) {
  if (const short err = readobj(context, atoms, text, variables, count, &dest->object)) return err;
  return spotdestination(dest);
}

short spotdestination(objdest* dest) {
  objread& d = dest->object;
  if (d.kind != refspot) {
    writeobj(&d);
    return kNoSuchObject;
  }
  // The field being edited has its current text in the open record, so its spot is neither packed
  // nor read here. The descriptor stays held on success.
  if (readisfield(&d) != 0 && mainglobals.openfieldrec != nullptr) {
    const TXHandle rec = mainglobals.openfieldrec;
    borrow(TXGetText(rec), 0, TXGetTextLength(rec), dest);
    return 0;
  }
  spot& s = recordsof<spot>(d.spotlist)[d.spotindex];
  if (s.spotclass != classfield) {
    writeobj(&d);
    return kNotAField;
  }
  // Only the shown card's record is the field's own: a background field seen from another card
  // shares its spot with the shown card's text.
  if (readhaswerec(&d) != 0) putdownspotwerec(&s, 0);
  // The offsets are taken only after a live record was packed, since packing can change them.
  packedlayout layout{};
  // Missing text, or text whose layout can't be read, is replaced by an empty packed text, and the
  // offsets are then read again. Only when that fails is the descriptor released and 37 returned.
  if (s.data == nullptr || !packedtextlayout(s.data, &layout)) {
    if (s.data == nullptr) s.data = NewHandle(0);
    if (s.data == nullptr || emptypackedtext(s.data) != noErr) {
      writeobj(&d);
      return 37;
    }
    packedtextlayout(s.data, &layout);
  }
  borrow(s.data, long(layout.textoffset), long(layout.tailoffset), dest);
  return 0;
}
