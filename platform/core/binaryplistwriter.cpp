// The binary property-list writer.
//
// The form: the signature "bplist00"; the objects, each a marker byte whose high nibble is its
// kind and whose low nibble its size (15: an integer object with the size follows); the offset
// table, one big-endian offset per object; the 32-byte trailer: six unused bytes, the width of an
// offset, the width of an object reference, then as 8-byte numbers the object count, the root's
// object number and the offset table's offset.
//   0x08 / 0x09   false / true
//   0x1n          integer of 2^n bytes, big-endian (8-byte ones signed)
//   0x23          real, an 8-byte IEEE double
//   0x33          date, an 8-byte double of seconds since 2001-01-01 00:00:00 UTC
//   0x4n          data of n bytes
//   0x5n / 0x6n   string of n ASCII bytes / n UTF-16 big-endian units
//   0xAn          array of n object references
//   0xDn          dict: n key references, then n value references
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/bigendian.h"
#include "platform/core/plist.h"
#include "platform/core/utf.h"

namespace {

constexpr char kSignature[] = "bplist00";
constexpr double kSecondsFrom1970To2001 = 978307200.0;

// The fewest bytes (1, 2, 4 or 8) that hold the value.
int widthof(std::uint64_t value) {
  if (value <= 0xFF) return 1;
  if (value <= 0xFFFF) return 2;
  if (value <= 0xFFFFFFFFu) return 4;
  return 8;
}

// Days from 1970-01-01 to a civil date (proleptic Gregorian).
long long daysfromcivil(long long year, unsigned month, unsigned day) {
  year -= month <= 2 ? 1 : 0;
  const long long era = (year >= 0 ? year : year - 399) / 400;
  const unsigned yoe = unsigned(year - era * 400);
  const unsigned doy = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

double dateseconds(const std::string& text) {
  long long year = 0;
  unsigned month = 0, day = 0, hour = 0, minute = 0, second = 0;
  char zone = 0;
  if (std::sscanf(text.c_str(), "%lld-%u-%uT%u:%u:%u%c", &year, &month, &day, &hour, &minute, &second, &zone) != 7 ||
      zone != 'Z' || month < 1 || month > 12 || day < 1 || day > 31)
    return 0;
  const double unix = double(daysfromcivil(year, month, day)) * 86400 + hour * 3600 + minute * 60 + second;
  return unix - kSecondsFrom1970To2001;
}

// One object of the file: a value, or a dict's key; a container's references in file order.
struct flatobject {
  const PlistValue* value = nullptr;
  const std::string* key = nullptr;
  std::vector<std::uint64_t> refs;
};

// Numbers the value and everything under it, depth first; the value's own number.
std::uint64_t flatten(const PlistValue& value, std::vector<flatobject>* objects) {
  const std::uint64_t self = objects->size();
  objects->push_back(flatobject{&value, nullptr, {}});
  std::vector<std::uint64_t> refs, values;
  if (value.type == PlistType::array) {
    for (const PlistValue& item : value.items) refs.push_back(flatten(item, objects));
  } else if (value.type == PlistType::dict) {
    for (const PlistEntry& entry : value.entries) {
      refs.push_back(objects->size());
      objects->push_back(flatobject{nullptr, &entry.key, {}});
      values.push_back(flatten(entry.value, objects));
    }
    refs.insert(refs.end(), values.begin(), values.end());
  }
  (*objects)[self].refs = std::move(refs);
  return self;
}

void integer(std::string* out, std::uint64_t value) {
  const int width = widthof(value);
  appendbe8(out, UInt32(0x10 | (width == 1 ? 0 : width == 2 ? 1 : width == 4 ? 2 : 3)));
  appendbewidth(out, value, width);
}

void marker(std::string* out, int kind, std::uint64_t count) {
  if (count < 15) {
    appendbe8(out, UInt32(kind << 4 | int(count)));
    return;
  }
  appendbe8(out, UInt32(kind << 4 | 0xF));
  integer(out, count);
}

void real(std::string* out, int kind, double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  appendbe8(out, UInt32(kind << 4 | 3));
  appendbewidth(out, bits, 8);
}

void string(std::string* out, const std::string& text) {
  bool ascii = true;
  for (char c : text) ascii &= std::uint8_t(c) < 0x80;
  if (ascii) {
    marker(out, 0x5, text.size());
    *out += text;
    return;
  }
  const std::u16string units = UTF8ToUTF16(text);
  marker(out, 0x6, units.size());
  for (char16_t unit : units) appendbe16(out, unit);
}

void object(const flatobject& flat, int refwidth, std::string* out) {
  if (flat.key != nullptr) return string(out, *flat.key);
  const PlistValue& value = *flat.value;
  switch (value.type) {
    case PlistType::boolean: appendbe8(out, value.flag ? 0x09 : 0x08); break;
    case PlistType::integer:
      if (value.integer < 0) {
        appendbe8(out, 0x13);
        appendbewidth(out, std::uint64_t(value.integer), 8);
      } else {
        integer(out, std::uint64_t(value.integer));
      }
      break;
    case PlistType::real: real(out, 0x2, value.real); break;
    case PlistType::date: real(out, 0x3, dateseconds(value.text)); break;
    case PlistType::data:
      marker(out, 0x4, value.data.size());
      *out += value.data;
      break;
    case PlistType::string: string(out, value.text); break;
    case PlistType::array:
    case PlistType::dict:
      marker(out, value.type == PlistType::array ? 0xA : 0xD,
             value.type == PlistType::array ? flat.refs.size() : flat.refs.size() / 2);
      for (std::uint64_t ref : flat.refs) appendbewidth(out, ref, refwidth);
      break;
  }
}

}  // namespace

std::string WriteBinaryPlist(const PlistValue& root) {
  std::vector<flatobject> objects;
  flatten(root, &objects);
  const int refwidth = widthof(objects.size());
  std::string out = kSignature;
  std::vector<std::uint64_t> offsets;
  offsets.reserve(objects.size());
  for (const flatobject& flat : objects) {
    offsets.push_back(out.size());
    object(flat, refwidth, &out);
  }
  const std::uint64_t table = out.size();
  const int offsetwidth = widthof(table);
  for (std::uint64_t offset : offsets) appendbewidth(&out, offset, offsetwidth);
  out.append(6, '\0');
  appendbe8(&out, UInt32(offsetwidth));
  appendbe8(&out, UInt32(refwidth));
  appendbewidth(&out, objects.size(), 8);
  appendbewidth(&out, 0, 8);  // the root is object 0
  appendbewidth(&out, table, 8);
  return out;
}
