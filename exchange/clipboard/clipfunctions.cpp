// The clipboard functions.
#include "exchange/clipboard/clipfunctions.h"

#include "exchange/clipboard/objectscrap.h"
#include "exchange/clipboard/systemclipboard.h"
#include "platform/core/memory.h"
#include "platform/gui/scrap.h"
#include "properties/spotlistings.h"
#include "shell/globals.h"
#include "shell/scrapseeds.h"
#include "store/objread.h"
#include "store/objectrecords.h"
#include "values/fred.h"

#include <string>
#include <vector>

namespace {

// Answers questions about the clipboards, filling one value per call. The forms that look at
// objects call checkscrap first and only then read objectscraplist. The flavour forms ask the
// system scrap afresh on each call: flavortypes gives the list that a flavour number picks from,
// and flavortext fetches the bytes of one type.
constexpr short kNoMemory = 37;

short emptytext(fred* value) { return charstonewfred("", 0, value); }

// The flavor's bytes as the value's text; a missing or unreadable flavor gives empty text.
short flavortext(ScrapFlavorType type, fred* value) {
  ScrapRef scrap = nullptr;
  Size size = 0;
  if (GetCurrentScrap(&scrap) != noErr || GetScrapFlavorSize(scrap, type, &size) != noErr) return emptytext(value);
  Handle h = NewHandle(size);
  if (h == nullptr) return kNoMemory;
  // got goes in as the room in h and comes back as the byte count, so the handle is cut to it
  // before the value is made.
  Size got = size;
  if (GetScrapFlavorData(scrap, type, &got, *h) != noErr) {
    DisposeHandle(h);
    return emptytext(value);
  }
  SetHandleSize(h, got);
  const short r = handtonewfred(h, value);
  DisposeHandle(h);
  return r;
}

std::vector<ScrapFlavorType> flavortypes() {
  ScrapRef scrap = nullptr;
  UInt32 count = 0;
  if (GetCurrentScrap(&scrap) != noErr || GetScrapFlavorCount(scrap, &count) != noErr) return {};
  std::vector<ScrapFlavorType> types(count);
  // An empty vector may have no storage to point to, so a count of 0 skips the call.
  if (count > 0 && GetScrapFlavorTypes(scrap, &count, types.data()) != noErr) return {};
  types.resize(count);
  return types;
}

std::string fourchars(OSType type) {
  // The highest byte comes first whatever the host's byte order: 0x54455854 gives TEXT.
  return {char(type >> 24), char(type >> 16), char(type >> 8), char(type)};
}

}  // namespace

short clipname(fred* value) {
  const char* name = "empty";
  // Cards outrank objects and objects outrank text, so the order of these tests decides the
  // answer.
  if (mainglobals.cardclipboard) {
    name = "cards";
  } else {
    checkscrap();
    if (countof<spot>(objectscraplist()) > 0) name = "objects";
    else if (ScrapHasFlavor(nullptr, fourcc("TEXT")) > 0) name = "text";
  }
  return textonewfred(name, value);
}

short cliptext(fred* value) { return flavortext(fourcc("TEXT"), value); }

short cliprtf(fred* value) { return flavortext(fourcc("RTF "), value); }

short clipobject(SInt32 n, fred* value) {
  checkscrap();
  Handle scrap = objectscraplist();
  // With 3 objects, n = 3 reads index 2 and n = 4 gives empty text.
  if (n < 1 || n > countof<spot>(scrap)) return emptytext(value);
  objread d{};
  d.kind = refspot;
  d.location = mainglobals.current;
  d.spotlist = scrap;
  d.spotindex = SInt16(n - 1);
  return GetSpotProps(&d, value);
}

short clipflavor(SInt32 n, fred* value) {
  const std::vector<ScrapFlavorType> types = flavortypes();
  if (n < 1 || std::size_t(n) > types.size()) return emptytext(value);
  return flavortext(types[std::size_t(n - 1)], value);
}

short clipobjectcount(fred* value) {
  checkscrap();
  return longtonewfred(SInt32(countof<spot>(objectscraplist())), value);
}

short clipflavorcount(fred* value) { return longtonewfred(SInt32(flavortypes().size()), value); }

short clipflavors(fred* value) {
  std::string joined;
  for (const ScrapFlavorType type : flavortypes()) {
    if (!joined.empty()) joined += ',';
    joined += fourchars(type);
  }
  // The length is passed along because a type may contain a zero byte.
  return charstonewfred(joined.data(), long(joined.size()), value);
}
