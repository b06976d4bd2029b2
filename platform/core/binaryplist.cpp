// The binary property-list reader and the XML property-list writer.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/base64.h"
#include "platform/core/plist.h"

namespace {

// Turns binary property-list bytes into a PlistValue tree, and a tree into XML text.
// ParseBinaryPlist() hands the bytes to a BinaryPlistReader, whose read() checks the trailer and
// starts object() on the top object; object() finds an object through the offset table and
// contents() decodes it, calling object() again for what a container refers to. The first failure
// is kept in error_ and unwinds the recursion, so the caller's root changes on success alone.
// WritePlistXml() is a separate walk: writevalue() recurses through the tree, and text goes out
// through element(), which escapes it.
constexpr std::string_view kBinarySignature = "bplist00";
constexpr size_t kTrailerSize = 32;

// Seconds from 1970-01-01 to 2001-01-01, where binary dates count from.
constexpr double kDateEpochOffset = 978307200.0;
// Dates further than this from the epoch (about 31,000 years) are damage, not dates.
constexpr double kLargestDateSeconds = 1e12;

// Expects a code point that is not a surrogate; the UTF-16 branch of contents() joins or replaces
// those first. The top bits go in the lead byte and six bits in each byte after it, so U+20AC
// becomes E2 82 AC.
std::string utf8of(std::uint32_t c) {
  std::string out;
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
  return out;
}

// Days since 1970-01-01 to a civil date (proleptic Gregorian).
void civilfromdays(long long days, long long* year, int* month, int* day) {
  // Moves the origin to 0000-03-01, so that the leap day ends a year and eras of 400 years have
  // 146097 days. Day 0 becomes 719468: era 4, day 135080 of it, year 369, day 306 of that year,
  // month index 10, which is 1 January 1970.
  days += 719468;
  // Division truncates toward zero, so subtracting 146096 first puts a negative day count in the
  // era below.
  const long long era = (days >= 0 ? days : days - 146096) / 146097;
  const long long doe = days - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  *day = int(doy - (153 * mp + 2) / 5 + 1);
  *month = int(mp < 10 ? mp + 3 : mp - 9);
  *year = yoe + era * 400 + (*month <= 2 ? 1 : 0);
}

std::string datetext(double secondsSince2001) {
  // Rounding down here and in the correction of rest keeps times before 1970 on the right day:
  // unix -1 gives days 0 and rest -1, which become day -1 and 86399, or 23:59:59.
  const long long unix = (long long)std::floor(secondsSince2001 + kDateEpochOffset);
  long long days = unix / 86400;
  long long rest = unix % 86400;
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  long long year;
  int month, day;
  civilfromdays(days, &year, &month, &day);
  char text[64];
  std::snprintf(text, sizeof text, "%04lld-%02d-%02dT%02lld:%02lld:%02lldZ", year, month, day, rest / 3600,
                rest / 60 % 60, rest % 60);
  return text;
}

// Characters an XML document cannot hold, even as references.
bool xmlcharacter(std::uint32_t c) {
  return (c >= 0x20 || c == '\t' || c == '\n' || c == '\r') && c != 0xFFFE && c != 0xFFFF;
}

// Views the bytes without copying them, so they must outlive the reader. One reader serves one
// read(), since values_ and error_ are not reset.
class BinaryPlistReader {
 public:
  explicit BinaryPlistReader(std::string_view bytes) : bytes_(bytes) {}

  bool read(PlistValue* root) {
    // The least size is 40 bytes, signature plus trailer, so the trailer reads below stay inside
    // the bytes.
    if (bytes_.size() < kBinarySignature.size() + kTrailerSize || !IsBinaryPlist(bytes_))
      return fail("not a binary property list");
    const size_t trailer = bytes_.size() - kTrailerSize;
    offsetSize_ = byte(trailer + 6);
    refSize_ = byte(trailer + 7);
    const std::uint64_t count = bigendian(trailer + 8, 8);
    const std::uint64_t top = bigendian(trailer + 16, 8);
    const std::uint64_t table = bigendian(trailer + 24, 8);
    if (offsetSize_ < 1 || offsetSize_ > 8 || refSize_ < 1 || refSize_ > 8) return fail("bad integer sizes");
    if (count == 0 || top >= count) return fail("bad object count or top object");
    // Dividing the room by the entry size avoids a product that could wrap for a huge count. It
    // also bounds count by the file's size before inProgress_ is allocated.
    if (table < kBinarySignature.size() || table > trailer || (trailer - table) / offsetSize_ < count)
      return fail("offset table outside the data");
    table_ = size_t(table);
    count_ = size_t(count);
    inProgress_.assign(count_, false);
    return object(size_t(top), 0, root);
  }

  const std::string& error() const { return error_; }

 private:
  // Returns false so that a check can end in one statement; a reason already recorded is not
  // overwritten.
  bool fail(std::string reason) {
    if (error_.empty()) error_ = std::move(reason);
    return false;
  }

  std::uint8_t byte(size_t at) const { return std::uint8_t(bytes_[at]); }

  // The caller has checked that n bytes lie at `at`.
  std::uint64_t bigendian(size_t at, size_t n) const {
    std::uint64_t value = 0;
    for (size_t i = 0; i < n; ++i) value = (value << 8) | byte(at + i);
    return value;
  }

  // True when n bytes from `at` lie among the objects (before the offset table).
  bool holds(size_t at, std::uint64_t n) const { return at <= table_ && n <= table_ - at; }

  // An accepted offset is at least 8 and below table_, so contents() can read the marker byte
  // without a check of its own.
  bool offsetof(size_t ref, size_t* at) {
    if (ref >= count_) return fail("reference to a missing object");
    const std::uint64_t offset = bigendian(table_ + ref * offsetSize_, offsetSize_);
    if (offset < kBinarySignature.size() || offset >= table_) return fail("object offset outside the data");
    *at = size_t(offset);
    return true;
  }

  // The count of the object whose marker is at `at`: its low nibble, or the integer after it when
  // the nibble is 15. *start becomes the offset of the object's contents.
  bool countof(size_t at, std::uint64_t* count, size_t* start) {
    const std::uint8_t marker = byte(at);
    *start = at + 1;
    if ((marker & 0x0F) != 0x0F) {
      *count = marker & 0x0F;
      return true;
    }
    if (!holds(*start, 1) || (byte(*start) & 0xF0) != 0x10) return fail("bad count");
    // For the bytes 5F 11 01 00 the nibble 1 gives width 2, the count is 256 and the contents
    // start four bytes past the marker's offset.
    const size_t width = size_t(1) << (byte(*start) & 0x0F);
    if (width > 8 || !holds(*start + 1, width)) return fail("bad count");
    *count = bigendian(*start + 1, width);
    *start += 1 + width;
    return true;
  }

  bool refs(size_t start, std::uint64_t n, std::vector<size_t>* out) {
    // The division is tested first because n * refSize_ could wrap. Once both tests pass, the
    // resize below asks for no more references than the data has room for.
    if (n > (table_ - std::min(start, table_)) / refSize_ || !holds(start, n * refSize_))
      return fail("references outside the data");
    out->resize(size_t(n));
    for (size_t i = 0; i < n; ++i) (*out)[i] = size_t(bigendian(start + i * refSize_, refSize_));
    return true;
  }

  // An object referred to from several places is decoded anew for each, so values_ counts visits
  // rather than distinct objects and limits how far shared objects can expand.
  bool object(size_t ref, int depth, PlistValue* value) {
    if (depth > kPlistMaxDepth) return fail("nested too deeply");
    if (++values_ > kPlistMaxValues) return fail("too many values");
    size_t at;
    if (!offsetof(ref, &at)) return false;
    // The flag is set only while the object's own contents are being decoded. It therefore catches
    // an object met again inside itself, yet lets two siblings refer to the same one.
    if (inProgress_[ref]) return fail("an object holds itself");
    inProgress_[ref] = true;
    const bool ok = contents(at, depth, value);
    inProgress_[ref] = false;
    return ok;
  }

  // Fills the field of value that goes with the type it sets. A false return can leave value half
  // filled; ParseBinaryPlist() then drops the whole tree.
  bool contents(size_t at, int depth, PlistValue* value) {
    const std::uint8_t marker = byte(at);
    const std::uint8_t low = marker & 0x0F;
    switch (marker >> 4) {
      case 0x0:
        if (marker == 0x08 || marker == 0x09) {
          value->type = PlistType::boolean;
          value->flag = marker == 0x09;
          return true;
        }
        return fail("null or fill object");
      case 0x1: {  // integers of 1, 2, 4 or 8 bytes, or 16 whose high half is the sign
        // The mask keeps the shift small for a bad nibble; the next line refuses low above 4,
        // which leaves widths of 1 to 16 bytes.
        const size_t width = size_t(1) << (low & 7);
        if (low > 4 || !holds(at + 1, width)) return fail("bad integer");
        value->type = PlistType::integer;
        if (width == 16) {
          const std::uint64_t high = bigendian(at + 1, 8), lowHalf = bigendian(at + 9, 8);
          // The value must fit a signed 64-bit integer: an all-ones high half needs the low half's
          // top bit set, a zero high half needs it clear. A high half of 0 with a low half of 2^63
          // is therefore refused.
          const bool negative = high == ~std::uint64_t(0) && (lowHalf >> 63);
          if (!(high == 0 && !(lowHalf >> 63)) && !negative) return fail("integer out of range");
          value->integer = (long long)lowHalf;
        } else {
          // 8-byte integers are signed; shorter ones are not.
          value->integer = (long long)bigendian(at + 1, width);
        }
        return true;
      }
      case 0x2:
      case 0x3: {  // reals of 4 or 8 bytes; a date is an 8-byte real
        const bool date = (marker >> 4) == 0x3;
        if ((date && low != 3) || (!date && low != 2 && low != 3)) return fail("bad real");
        const size_t width = size_t(1) << low;
        if (!holds(at + 1, width)) return fail("bad real");
        double real;
        if (width == 4) {
          const std::uint32_t bits = std::uint32_t(bigendian(at + 1, 4));
          float f;
          std::memcpy(&f, &bits, 4);
          real = f;
        } else {
          const std::uint64_t bits = bigendian(at + 1, 8);
          std::memcpy(&real, &bits, 8);
        }
        if (!std::isfinite(real)) return fail("non-finite real");
        if (date) {
          // The bound also keeps the seconds well inside the range of the long long that
          // datetext() converts them to.
          if (std::fabs(real) > kLargestDateSeconds) return fail("date out of range");
          value->type = PlistType::date;
          value->text = datetext(real);
        } else {
          value->type = PlistType::real;
          value->real = real;
        }
        return true;
      }
      case 0x4:
      case 0x5: {  // data, ASCII string
        std::uint64_t n;
        size_t start;
        if (!countof(at, &n, &start)) return false;
        if (!holds(start, n)) return fail("bytes outside the data");
        const std::string_view bytes = bytes_.substr(start, size_t(n));
        if ((marker >> 4) == 0x4) {
          value->type = PlistType::data;
          value->data.assign(bytes);
        } else {
          value->type = PlistType::string;
          value->text.clear();
          for (char c : bytes) {
            // A byte above 7F is taken as the code point of the same number, so E9 is stored as
            // the UTF-8 bytes C3 A9.
            if (!xmlcharacter(std::uint8_t(c))) return fail("a character XML cannot hold");
            value->text += utf8of(std::uint8_t(c));
          }
        }
        return true;
      }
      case 0x6: {  // UTF-16 string, big-endian units
        std::uint64_t n;
        size_t start;
        if (!countof(at, &n, &start)) return false;
        // n counts units, not bytes; testing it against half of table_ first keeps n * 2 from
        // wrapping.
        if (n > table_ / 2 || !holds(start, n * 2)) return fail("characters outside the data");
        value->type = PlistType::string;
        value->text.clear();
        for (size_t i = 0; i < n; ++i) {
          std::uint32_t c = std::uint32_t(bigendian(start + 2 * i, 2));
          if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n) {
            const std::uint32_t next = std::uint32_t(bigendian(start + 2 * i + 2, 2));
            if (next >= 0xDC00 && next <= 0xDFFF) {
              // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The extra step of i
              // skips the second unit, which would otherwise be read again as unpaired.
              c = 0x10000 + ((c - 0xD800) << 10) + (next - 0xDC00);
              ++i;
            }
          }
          if (c >= 0xD800 && c <= 0xDFFF) c = 0xFFFD;  // an unpaired surrogate
          if (!xmlcharacter(c)) return fail("a character XML cannot hold");
          value->text += utf8of(c);
        }
        return true;
      }
      case 0x8: {  // UID of 1 to 16 bytes, as the XML form writes it
        const size_t width = size_t(low) + 1;
        if (width > 8 || !holds(at + 1, width)) return fail("bad UID");
        value->type = PlistType::dict;
        // The number is stored under the one key CF$UID, so the XML writer treats a UID like any
        // other dict.
        value->entries.assign(1, PlistEntry{"CF$UID", PlistValue{}});
        value->entries[0].value.type = PlistType::integer;
        value->entries[0].value.integer = (long long)bigendian(at + 1, width);
        return true;
      }
      case 0xA:
      case 0xC: {  // array, set
        std::uint64_t n;
        size_t start;
        std::vector<size_t> items;
        if (!countof(at, &n, &start) || !refs(start, n, &items)) return false;
        value->type = PlistType::array;
        value->items.clear();
        value->items.reserve(items.size());
        for (size_t ref : items) {
          // The child is decoded in place; its address stays good because this vector grows again
          // only after object() has returned.
          value->items.emplace_back();
          if (!object(ref, depth + 1, &value->items.back())) return false;
        }
        return true;
      }
      case 0xD: {  // dict: n key references, then n value references
        std::uint64_t n;
        size_t start;
        std::vector<size_t> both;
        // The half test again guards n * 2. With n = 2, both[0] and both[1] are the keys, and
        // both[2] and both[3] their values.
        if (!countof(at, &n, &start) || n > table_ / 2 || !refs(start, n * 2, &both)) return false;
        value->type = PlistType::dict;
        value->entries.clear();
        for (size_t i = 0; i < size_t(n); ++i) {
          PlistValue key, item;
          if (!object(both[i], depth + 1, &key)) return false;
          if (key.type != PlistType::string) return fail("a key that is not a string");
          if (!object(both[size_t(n) + i], depth + 1, &item)) return false;
          bool replaced = false;
          // A repeated key keeps its first position and takes the last value, so keys stay unique:
          // a=1, b=2, a=3 ends as a=3, b=2.
          for (PlistEntry& entry : value->entries)
            if (entry.key == key.text) {
              entry.value = std::move(item);
              replaced = true;
              break;
            }
          if (!replaced) value->entries.push_back(PlistEntry{std::move(key.text), std::move(item)});
        }
        return true;
      }
      default:
        return fail("unknown object marker");
    }
  }

  std::string_view bytes_;
  size_t offsetSize_ = 0, refSize_ = 0;
  // table_ is both where the offsets begin and where object bytes must end.
  size_t table_ = 0, count_ = 0;
  long values_ = 0;
  std::vector<bool> inProgress_;
  std::string error_;
};

void escaped(std::string_view text, std::string* out) {
  for (char c : text) {
    switch (c) {
      case '&': *out += "&amp;"; break;
      case '<': *out += "&lt;"; break;
      // Escaping this one too keeps the sequence ]]> out of the output, which XML forbids in
      // element content.
      case '>': *out += "&gt;"; break;
      case '\r': *out += "&#13;"; break;  // a reader would make a raw one a line feed
      default: *out += c;
    }
  }
}

// The text is escaped but the tag is written as given, so it must be a plain element name.
void element(std::string_view tag, std::string_view text, int depth, std::string* out) {
  out->append(size_t(depth), '\t');
  *out += '<';
  *out += tag;
  *out += '>';
  escaped(text, out);
  *out += "</";
  *out += tag;
  *out += ">\n";
}

void writevalue(const PlistValue& value, int depth, std::string* out) {
  const std::string indent(size_t(depth), '\t');
  switch (value.type) {
    case PlistType::dict:
      *out += indent + "<dict>\n";
      for (const PlistEntry& entry : value.entries) {
        element("key", entry.key, depth + 1, out);
        writevalue(entry.value, depth + 1, out);
      }
      *out += indent + "</dict>\n";
      break;
    case PlistType::array:
      *out += indent + "<array>\n";
      for (const PlistValue& item : value.items) writevalue(item, depth + 1, out);
      *out += indent + "</array>\n";
      break;
    case PlistType::string: element("string", value.text, depth, out); break;
    case PlistType::date: element("date", value.text, depth, out); break;
    case PlistType::integer: element("integer", std::to_string(value.integer), depth, out); break;
    case PlistType::real: {
      char text[40];
      // Seventeen significant digits are enough to read back the same double; 0.1 is written as
      // 0.10000000000000001.
      std::snprintf(text, sizeof text, "%.17g", value.real);
      element("real", text, depth, out);
      break;
    }
    case PlistType::boolean: *out += indent + (value.flag ? "<true/>\n" : "<false/>\n"); break;
    case PlistType::data: element("data", encodebase64(value.data), depth, out); break;
  }
}

}  // namespace

// substr() shortens its result for input under eight bytes, which then compares unequal, so any
// length may be passed, zero included.
bool IsBinaryPlist(std::string_view bytes) { return bytes.substr(0, kBinarySignature.size()) == kBinarySignature; }

// Decodes into a local value so that *root keeps its old content on failure. error may be null;
// root may not.
bool ParseBinaryPlist(std::string_view bytes, PlistValue* root, std::string* error) {
  BinaryPlistReader reader(bytes);
  PlistValue value;
  if (!reader.read(&value)) {
    if (error) *error = reader.error();
    return false;
  }
  *root = std::move(value);
  return true;
}

std::string WritePlistXml(const PlistValue& root) {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist>\n<plist version=\"1.0\">\n";
  writevalue(root, 0, &out);
  out += "</plist>\n";
  return out;
}
