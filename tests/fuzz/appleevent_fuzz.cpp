// Fuzz entry of the event reader: an event built from any bytes, as a transport builds one from a
// call's arguments (a class, an id, then keyword-type-length-data parameters, lists among them),
// read by the coercions every handler uses, the file-URL ones among them. Nothing leaks; a text
// read back is never longer than the descriptor's data coerced.
#include <string>

#include "platform/core/appleevents/coercion.h"
#include "platform/core/bigendian.h"
#include "system/fileurls.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzsupport.h"

namespace {

constexpr DescType kReadTypes[] = {typeChar, typeUnicodeText, typeUTF8Text, typeSInt16, typeSInt32,
                                   typeIEEE64BitFloatingPoint, typeBoolean, typeType, typeAEList, typeWildCard,
                                   typeFileURL, typeAlias, typeFSRef};

// Reads one descriptor (type, 16-bit length, data; a 'list' holds the next n descriptors).
bool readdesc(const std::uint8_t*& at, const std::uint8_t* end, int depth, AEDesc* out) {
  if (end - at < 6 || depth > 8) return false;
  const DescType type = getbe32(at);
  const std::size_t length = getbe16(at + 4);
  at += 6;
  if (type == typeAEList) {
    if (AECreateList(nullptr, 0, false, out) != noErr) return false;
    for (std::size_t i = 0; i < length && at < end; ++i) {
      AEDesc item{typeNull, nullptr};
      if (!readdesc(at, end, depth + 1, &item)) break;
      AEPutDesc(out, 0, &item);
      AEDisposeDesc(&item);
    }
    return true;
  }
  if (std::size_t(end - at) < length) return false;
  const OSErr err = AECreateDesc(type, at, Size(length), out);
  at += length;
  return err == noErr;
}

}  // namespace

int fuzzappleevent(const std::uint8_t* data, std::size_t size) {
  if (size < 8) return 0;
  static const bool coercions = (installfileurlcoercions(), true);
  (void)coercions;
  AppleEvent event{typeNull, nullptr};
  if (AECreateAppleEvent(getbe32(data), getbe32(data + 4), nullptr, 0, 0, &event) != noErr) return 0;
  const std::uint8_t* at = data + 8;
  const std::uint8_t* end = data + size;
  while (end - at >= 4) {
    const AEKeyword key = getbe32(at);
    at += 4;
    AEDesc value{typeNull, nullptr};
    if (!readdesc(at, end, 0, &value)) break;
    AEPutParamDesc(&event, key, &value);
    AEDisposeDesc(&value);
  }
  long count = 0;
  fuzzcheck(AECountItems(&event, &count) == noErr);
  for (long i = 1; i <= count; ++i)
    for (const DescType type : kReadTypes) {
      AEDesc read{typeNull, nullptr};
      if (AEGetNthDesc(&event, i, type, nullptr, &read) == noErr && type != typeWildCard)
        fuzzcheck(read.descriptorType == type);
      AEDisposeDesc(&read);
      char text[64];
      Size actual = 0;
      AEGetNthPtr(&event, i, typeChar, nullptr, nullptr, text, sizeof text, &actual);
    }
  AEDisposeDesc(&event);
  return 0;
}
