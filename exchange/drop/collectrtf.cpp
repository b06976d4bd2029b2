// Dropped rich text collected into a text record.
#include "exchange/drop/collectrtf.h"

#include "exchange/drag/dragtracking.h"
#include "fields/rtf/rtfentries.h"
#include "platform/core/files/catalog.h"
#include "platform/core/files/forks.h"
#include "platform/core/memory.h"
#include "shell/globals.h"
#include "store/memoryguard.h"
#include "system/filekindseams.h"

namespace {

constexpr OSType kRtf = fourcc("RTF ");

OSErr readflavor(DragRef drag, DragItemRef item, TXHandle rec) {
  Size size = 0;
  if (const OSErr err = GetFlavorDataSize(drag, item, kRtf, &size); err != noErr) return err;
  if (nomemory(size)) return memFullErr;
  Handle rtf = NewHandle(size);
  if (!rtf) return memFullErr;
  OSErr err = GetFlavorData(drag, item, kRtf, *rtf, &size, 0);
  if (err == noErr) err = NarrowRTFResult(RTFReadHandleCrutch((*rec)->selStart, (*rec)->selEnd, rec, rtf));
  DisposeHandle(rtf);
  return err;
}

// The file of the item when it is an RTF file (by its type, else its name's extension).
bool rtffile(DragRef drag, DragItemRef item, FSSpec* location) {
  OSType type = 0;
  if (!droppedfilespec(drag, item, location, &type)) return false;
  if (type == 0) type = FileExtensionToType(location->name);
  return type == kRtf;
}

OSErr readfile(const FSSpec& location, TXHandle rec) {
  FSRef ref{};
  if (const OSErr err = FSpMakeFSRef(&location, &ref); err != noErr) return err;
  SInt16 fork = 0;
  if (const OSErr err = FSOpenFork(&ref, 0, nullptr, fsRdPermission, &fork); err != noErr) return err;
  const OSErr err = NarrowRTFResult(RTFReadFileCrutch((*rec)->selStart, (*rec)->selEnd, rec, fork, &location));
  FSCloseFork(fork);
  return err;
}

}  // namespace

OSErr CollectOneRTFItemIntoTXRec(DragRef drag, UInt16 index, TXHandle rec) {
  DragItemRef item = 0;
  if (const OSErr err = GetDragItemReferenceNumber(drag, index, &item); err != noErr) return err;
  if (dragitemhas(drag, item, kRtf)) return readflavor(drag, item, rec);
  FSSpec location{};
  if (!rtffile(drag, item, &location)) return badDragFlavorErr;
  return readfile(location, rec);
}
