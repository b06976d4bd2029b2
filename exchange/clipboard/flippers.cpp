// The clipboard flavours' byte-order flippers, a routine per record kind over one bounded view.
#include "exchange/clipboard/flippers.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/mactypes.h"

namespace {

// A view of flavour bytes whose fields are swapped in place. Each swap answers the field in host
// order; a view never reaches outside its bytes.
class flipview {
 public:
  flipview(void* data, std::size_t size, bool native) : data_(static_cast<UInt8*>(data)), size_(size), native_(native) {}

  std::size_t size() const { return size_; }
  bool native() const { return native_; }
  bool fits(std::size_t at, std::size_t length) const { return at <= size_ && length <= size_ - at; }
  flipview part(std::size_t at, std::size_t length) const { return {data_ + at, length, native_}; }
  flipview from(std::size_t at) const { return part(at, size_ - at); }

  UInt16 swap16(std::size_t at) {
    UInt16 value = 0;
    std::memcpy(&value, data_ + at, 2);
    const UInt16 swapped = UInt16((value >> 8) | (value << 8));
    std::memcpy(data_ + at, &swapped, 2);
    return native_ ? value : swapped;
  }
  UInt32 swap32(std::size_t at) {
    UInt32 value = 0;
    std::memcpy(&value, data_ + at, 4);
    const UInt32 swapped = __builtin_bswap32(value);
    std::memcpy(data_ + at, &swapped, 4);
    return native_ ? value : swapped;
  }
  void swap16s(std::size_t at, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) swap16(at + 2 * i);
  }
  void swap32s(std::size_t at, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) swap32(at + 4 * i);
  }

 private:
  UInt8* data_;
  std::size_t size_;
  bool native_;
};

constexpr std::size_t padded(std::size_t length) { return length + (length & 1); }

// Rectangles, points and colours: four, two and three 16-bit words.
void endianswaprect(flipview v) { v.swap16s(0, 4); }
void endianswapoint(flipview v) { v.swap16s(0, 2); }
void endianswaprgb(flipview v) { v.swap16s(0, 3); }

// 'WEcf' and 'WEpf': runs of pairs of 32-bit words.
void endianswappairs(flipview v) { v.swap32s(0, v.size() / 8 * 2); }
void endianswapwecharacterformat(flipview v) { endianswappairs(v); }
void endianswapweparagraphformat(flipview v) { endianswappairs(v); }

constexpr std::size_t kFontTableHeader = 16, kFontTableEntry = 16;

void endianswapwefontablentry(flipview v, std::size_t at) {
  v.swap16s(at, 2);
  v.swap32s(at + 4, 3);
}

void endianswapwefontable(flipview v) {
  if (!v.fits(0, kFontTableHeader)) return;
  v.swap32(0);
  v.swap32(4);
  const UInt32 entries = v.swap32(8);
  v.swap32(12);
  for (std::size_t i = 0; i < entries && v.fits(kFontTableHeader + i * kFontTableEntry, kFontTableEntry); ++i)
    endianswapwefontablentry(v, kFontTableHeader + i * kFontTableEntry);
}

constexpr std::size_t kSoupHeader = 24;

// One embedded-object header: four 32-bit and four 16-bit words; answers its data's length.
UInt32 endianswapsoup(flipview v, std::size_t at) {
  v.swap32s(at, 3);
  const UInt32 length = v.swap32(at + 12);
  v.swap16s(at + 16, 4);
  return length;
}

void endianswapsoupscrap(flipview v) {
  std::size_t at = 0;
  while (v.fits(at, kSoupHeader)) {
    const UInt32 length = endianswapsoup(v, at);
    if (!v.fits(at + kSoupHeader, length)) return;
    at += kSoupHeader + length;
  }
}

// A packed chunk: its length word swapped; answers the length of its bytes, or nothing when the
// chunk passes the view.
std::optional<std::size_t> endianswapackedobj(flipview v) {
  if (!v.fits(0, 4)) return std::nullopt;
  const UInt32 length = v.swap32(0);
  if (!v.fits(4, padded(length))) return std::nullopt;
  return length;
}

constexpr std::size_t covering(std::size_t length) { return 4 + padded(length); }

constexpr std::size_t kScriptTail = 24;

void endianswapscriptail(flipview v, std::size_t at) { v.swap16s(at, kScriptTail / 2); }

// A script chunk: the script text, then its tail.
std::optional<std::size_t> endianswapackedscript(flipview v) {
  const auto length = endianswapackedobj(v);
  if (length && *length >= kScriptTail) endianswapscriptail(v, 4 + *length - kScriptTail);
  return length;
}

// A list chunk ends in its 16-bit entry count; answers the count, read in host order, swapped.
std::optional<UInt16> listcount(flipview list) {
  if (list.size() < 2) return std::nullopt;
  return list.swap16(list.size() - 2);
}

constexpr std::size_t kUserPropertyEntry = 12;

void endianswapuprop(flipview v, std::size_t at) { v.swap32s(at, 3); }

// Entries of three 32-bit words, then a name chunk and a value chunk for each.
std::optional<std::size_t> endianswapackeduprops(flipview v) {
  const auto length = endianswapackedobj(v);
  if (!length) return std::nullopt;
  const flipview list = v.part(4, *length);
  const auto count = listcount(list);
  if (!count) return length;
  const flipview body = list.part(0, list.size() - 2);
  std::size_t at = 0;
  for (std::size_t i = 0; i < *count && body.fits(at, kUserPropertyEntry); ++i, at += kUserPropertyEntry)
    endianswapuprop(body, at);
  for (std::size_t i = 0; i < std::size_t(*count) * 2 && at < body.size(); ++i) {
    const auto chunk = endianswapackedobj(body.from(at));
    if (!chunk) break;
    at += covering(*chunk);
  }
  return length;
}

OSStatus endianswapwestreamwalk(flipview v);

// A print record: its version, two device records (three words and a rectangle), the paper
// rectangle, the style record (three words, two bytes), the band record (five words, six bytes),
// the job record (three words, two bytes, two 32-bit pointers, a word, two bytes) and the first
// of its extra words.
constexpr std::size_t kPrintRecord = 120;

void endianswapTPrInfo(flipview v, std::size_t at) {
  v.swap16s(at, 3);
  endianswaprect(v.part(at + 6, 8));
}
void endianswapTPrStyl(flipview v, std::size_t at) { v.swap16s(at, 3); }
void endianswapTPrXInfo(flipview v, std::size_t at) { v.swap16s(at, 5); }
void endianswapTPrJob(flipview v, std::size_t at) {
  v.swap16s(at, 3);
  v.swap32s(at + 8, 2);
  v.swap16(at + 16);
}

void endianswapprint(flipview v) {
  if (!v.fits(0, kPrintRecord)) return;
  v.swap16(0);
  endianswapTPrInfo(v, 2);
  endianswaprect(v.part(16, 8));
  endianswapTPrStyl(v, 24);
  endianswapTPrInfo(v, 32);
  endianswapTPrXInfo(v, 46);
  endianswapTPrJob(v, 62);
  v.swap16(82);
}

// Alternate data by its type.
void endianswapaltdata(UInt32 type, flipview v) {
  switch (type) {
    case 100: endianswapwefontable(v); break;
    case 101: endianswapsoupscrap(v); break;
    case 102:
    case 104: endianswappairs(v); break;
    case 103:
    case 105: endianswapwestreamwalk(v); break;
    case 106:
    case 107: endianswapprint(v); break;
    default: break;
  }
}

constexpr std::size_t kAltEntry = 8;

// One alternate-data entry: its type and size, in host order.
std::pair<UInt32, UInt32> endianswapalt(flipview v, std::size_t at) {
  const UInt32 type = v.swap32(at);
  return {type, v.swap32(at + 4)};
}

// Entries of type and size, then each entry's data padded to an even size. A count whose low
// byte alone is 0 is not trusted: only the words around the entries are swapped.
OSStatus endianswapackedaltsin(flipview v, std::size_t* covered) {
  const auto length = endianswapackedobj(v);
  if (!length) return 1;
  *covered = covering(*length);
  const flipview list = v.part(4, *length);
  const auto count = listcount(list);
  if (!count || ((*count & 0xFF) == 0 && (*count >> 8) != 0)) return 0;
  const flipview body = list.part(0, list.size() - 2);
  std::vector<std::pair<UInt32, UInt32>> entries;
  std::size_t at = 0;
  for (std::size_t i = 0; i < *count && body.fits(at, kAltEntry); ++i, at += kAltEntry)
    entries.push_back(endianswapalt(body, at));
  for (const auto& [type, size] : entries) {
    if (!body.fits(at, size)) break;
    endianswapaltdata(type, body.part(at, size));
    at += padded(size);
  }
  return 0;
}

constexpr std::size_t kIotaHeader = 32;

// A packed embedded object: the header, then the parts its words 3 to 7 flag; the older form
// always has its first two.
OSStatus endianswapiotaparts(flipview v, std::size_t* covered, bool legacy) {
  if (!v.fits(0, kIotaHeader)) return 1;
  UInt32 present[8] = {};
  for (std::size_t word = 0; word < 8; ++word) present[word] = v.swap32(4 * word);
  std::size_t at = kIotaHeader;
  const auto step = [&](std::optional<std::size_t> length) {
    if (!length) return false;
    at += covering(*length);
    return true;
  };
  bool whole = true;
  for (std::size_t word = 3; word <= 4 && whole; ++word)
    if (legacy || present[word]) whole = step(endianswapackedobj(v.from(at)));
  if (whole && present[5]) whole = step(endianswapackedscript(v.from(at)));
  if (whole && present[6]) {
    std::size_t alts = 0;
    whole = endianswapackedaltsin(v.from(at), &alts) == 0;
    at += alts;
  }
  if (whole && present[7]) whole = step(endianswapackeduprops(v.from(at)));
  *covered = at;
  return whole ? 0 : 1;
}

constexpr std::size_t kStreamHeader = 24, kRecordHeader = 16, kKeyItemHeader = 12;

// One key item's data by its type.
void endianswapkeydata(OSType type, flipview v) {
  std::size_t covered = 0;
  switch (type) {
    case fourcc("shor"):
    case fourcc("long"):
    case fourcc("enum"):
    case fourcc("fixd"):
    case fourcc("bool"):
      if (v.size() == 2) v.swap16(0);
      else if (v.size() == 4) v.swap32(0);
      break;
    case fourcc("QDpt"):
      if (v.fits(0, 4)) endianswapoint(v);
      break;
    case fourcc("crec"):
      if (v.fits(0, 8)) endianswaprect(v);
      break;
    case fourcc("cRGB"):
      if (v.fits(0, 6)) endianswaprgb(v);
      break;
    case fourcc("Iota"): endianswapiotaparts(v, &covered, false); break;
    case fourcc("iota"): endianswapiotaparts(v, &covered, true); break;
    default: break;
  }
}

OSStatus endianswapwestreamwalk(flipview v) {
  if (!v.fits(0, kStreamHeader)) return 0;
  UInt32 header[6] = {};
  for (std::size_t word = 0; word < 6; ++word) header[word] = v.swap32(4 * word);
  if (header[0] != 0 || header[1] != 0 || header[3] != fourcc("list")) return 1;
  std::size_t at = kStreamHeader;
  for (UInt32 record = 0; record < header[4] && v.fits(at, kRecordHeader); ++record) {
    const UInt32 tag = v.swap32(at);
    v.swap32(at + 4);
    const UInt32 items = v.swap32(at + 8);
    v.swap32(at + 12);
    if (tag != fourcc("reco")) return 1;
    at += kRecordHeader;
    for (UInt32 item = 0; item < items && v.fits(at, kKeyItemHeader); ++item) {
      v.swap32(at);
      const UInt32 type = v.swap32(at + 4);
      const UInt32 size = v.swap32(at + 8);
      at += kKeyItemHeader;
      if (!v.fits(at, size)) return 0;
      endianswapkeydata(type, v.part(at, size));
      at = std::min(v.size(), at + padded(size));
    }
  }
  return 0;
}

}  // namespace

OSStatus flipourscrapformats(OSType /*domain*/, OSType type, SInt16 /*id*/, void* data, std::size_t size,
                             Boolean currentlynative, void* /*refcon*/) {
  const flipview v(data, size, currentlynative != 0);
  switch (type) {
    case fourcc("WEcf"): endianswapwecharacterformat(v); break;
    case fourcc("WEpf"): endianswapweparagraphformat(v); break;
    case fourcc("FISH"): endianswapwefontable(v); break;
    case fourcc("SOUP"): endianswapsoupscrap(v); break;
    case fourcc("WEst"):
    case fourcc("WEru"): endianswapwestreamwalk(v); break;
    default: break;
  }
  return noErr;
}

OSStatus endianswapwestreamscrap(void* data, std::size_t size, Boolean currentlynative) {
  return endianswapwestreamwalk(flipview(data, size, currentlynative != 0));
}

OSStatus endianswapackediota(void* data, std::size_t size, std::size_t* covered, Boolean currentlynative) {
  return endianswapiotaparts(flipview(data, size, currentlynative != 0), covered, false);
}

OSStatus endianswapackedlegacyiota(void* data, std::size_t size, std::size_t* covered, Boolean currentlynative) {
  return endianswapiotaparts(flipview(data, size, currentlynative != 0), covered, true);
}

OSStatus endianswapackedalts(void* data, std::size_t size, std::size_t* covered, Boolean currentlynative) {
  *covered = 0;
  return endianswapackedaltsin(flipview(data, size, currentlynative != 0), covered);
}

void endianswapTHPrint(void* data, std::size_t size) { endianswapprint(flipview(data, size, true)); }
