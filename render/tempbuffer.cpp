// Temporary buffers over one rectangle, in the current card's colour table.
#include "render/tempbuffer.h"

#include <cstring>

#include "platform/gui/draw/port.h"
#include "render/offscreen.h"
#include "shell/globals.h"
#include "store/objectrecords.h"

namespace {

// The i16 stored just before the colour-table id of a card or background record.
SInt16 clutprecedence(Handle record, bool isbackground) {
  // A missing or empty record counts as precedence 0, so when both are missing the comparison is 0
  // > 0 and the card's table is taken.
  if (record == nullptr || *record == nullptr) return 0;
  if (!isbackground) return reinterpret_cast<const card*>(*record)->word14;
  SInt16 value;
  // The value sits 4 bytes into a raw byte array, so it is copied out rather than read through a
  // cast pointer.
  std::memcpy(&value, reinterpret_cast<const back*>(*record)->bytes10.data() + 4, sizeof value);
  return value;
}

}  // namespace

CTabHandle currentdrawingclut() {
  const wind& w = mainglobals.current;
  // The lower number wins and a tie goes to the card: card 3 against background 1 picks the
  // background's table, 2 against 2 the card's.
  const bool background = clutprecedence(w.cardrecord, false) > clutprecedence(w.backrecord, true);
  return reinterpret_cast<CTabHandle>(background ? w.backclut : w.cardclut);
}

Boolean CreateTempBuffer(SInt32 depth, const Rect* rect, TempBuffer* buffer) {
  buffer->depth = SInt16(offscreendepthok(depth) ? depth : 1);
  buffer->rect = *rect;
  GWorldPtr world = nullptr;
  if (NewGWorld(&world, buffer->depth, rect, currentdrawingclut(), nullptr, pixPurge | kNativeEndianPixMap) != noErr ||
      world == nullptr)
    return false;
  // World, pixel map and row bytes are written only on success; a failed call leaves their earlier
  // contents in place.
  buffer->world = world;
  buffer->pixMap = GetGWorldPixMap(world);
  LockPixels(buffer->pixMap);
  buffer->rowBytes = SInt16(GetPixRowBytes(buffer->pixMap));
  return true;
}

void DeleteTempBuffer(TempBuffer* buffer) {
  if (buffer == nullptr || buffer->world == nullptr) return;
  if (IsValidPort(buffer->world)) DisposeGWorld(buffer->world);
  // Cleared even when the port was no longer valid, so a second call returns at the top.
  buffer->world = nullptr;
}

void MoveTempBuffer(TempBuffer*) {}
