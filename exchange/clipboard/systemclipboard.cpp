// Writing the object scrap's picture to the clipboard and importing the clipboard's picture.
#include "exchange/clipboard/systemclipboard.h"

#include "dialogs/message.h"
#include "exchange/clipboard/objectscrap.h"
#include "exchange/pictures/objectpicture.h"
#include "exchange/pictures/picturegather.h"
#include "platform/core/memory.h"
#include "platform/gui/imagefiles.h"
#include "shell/globals.h"
#include "shell/scrapseeds.h"
#include "store/memoryguard.h"
#include "store/objectrecords.h"

namespace {

constexpr OSType kPictFlavor = fourcc("PICT"), kTextFlavor = fourcc("TEXT");
constexpr short kMessages = 1000, kUnreadableClipboard = 13;
// A picture of this many bytes or fewer holds nothing to draw.
constexpr Size kEmptyPicture = 9;
constexpr short kNoImporter = 182, kNotValid = 190;

// The flavor's bytes in a new handle; null when it cannot be read whole.
Handle readflavor(ScrapFlavorType type, Size size) {
  ScrapRef scrap = nullptr;
  if (GetCurrentScrap(&scrap) != noErr) return nullptr;
  Handle h = NewHandle(size);
  if (h == nullptr) return nullptr;
  Size got = size;
  if (GetScrapFlavorData(scrap, type, &got, *h) != noErr || got != size) {
    DisposeHandle(h);
    return nullptr;
  }
  return h;
}

}  // namespace

Size ScrapHasFlavor(ScrapRef scrap, ScrapFlavorType type) {
  if (scrap == nullptr && GetCurrentScrap(&scrap) != noErr) return 0;
  Size size = 0;
  return GetScrapFlavorSize(scrap, type, &size) == noErr ? size : 0;
}

void writedesk(wind* w) {
  const wind saved = mainglobals.current;
  if (w != &mainglobals.current) mainglobals.current = *w;
  // The copied objects' colour indexes name entries of the table the copy kept with them.
  const CTabHandle programclut = mainglobals.currentclut;
  const Handle scrapclut = objectscrapclut();
  if (mainglobals.colourdrawing && scrapclut != nullptr && GetHandleSize(scrapclut) > 0)
    mainglobals.currentclut = reinterpret_cast<CTabHandle>(scrapclut);
  Handle drawn = NewHandle(0);
  PicHandle picture = nullptr;
  if (drawn != nullptr) {
    copyspot(objectscraplist(), drawn, spotsselected);
    picture = spotopic(drawn);
    dumpspot(drawn, spotsall);
    DisposeHandle(drawn);
  }
  mainglobals.currentclut = programclut;
  if (w != &mainglobals.current) mainglobals.current = saved;
  ScrapRef scrap = nullptr;
  if (picture != nullptr && ClearCurrentScrap() == noErr && GetCurrentScrap(&scrap) == noErr) {
    Handle bytes = reinterpret_cast<Handle>(picture);
    PutScrapFlavor(scrap, kPictFlavor, 0, GetHandleSize(bytes), *bytes);
  }
  if (picture != nullptr) KillPicture(picture);
  SaveScrapSeed();
  SaveDeskScrapSeed();
}

short readesk() {
  const Size size = ScrapHasFlavor(nullptr, kPictFlavor);
  if (size > 0) {
    if (nomemory(4 * size)) {
      domessage(kMessages, kUnreadableClipboard);
      return 0;
    }
    dumpspot(objectscraplist(), spotsall);
    Handle bytes = readflavor(kPictFlavor, size);
    if (bytes == nullptr) return 0;
    if (size <= kEmptyPicture) {
      DisposeHandle(bytes);
      return 0;
    }
    Handle gathered = pictospot(reinterpret_cast<PicHandle>(bytes));
    DisposeHandle(bytes);
    if (gathered == nullptr) return 0;
    copyspot(gathered, objectscraplist(), spotsall);
    dumpspot(gathered, spotsall);
    DisposeHandle(gathered);
    return 1;
  }
  // Text needs no import: pastes into text records, dialogs' edit text included, read the
  // clipboard themselves.
  return ScrapHasFlavor(nullptr, kTextFlavor) > 0 ? 1 : 0;
}

short tifftopict(Handle tiff, PicHandle* picture) {
  *picture = nullptr;
  if (tiff == nullptr) return kNotValid;
  const SInt32 r = ImportImageDataAs(*tiff, GetHandleSize(tiff), "tiff", picture);
  if (r == kNoImporter) return kNoImporter;
  return r == 0 && *picture != nullptr ? 0 : kNotValid;
}
