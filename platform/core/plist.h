// Property lists: the values of an XML property list file such as Info.plist.
//
// The XML form: an optional <?xml?> declaration and <!DOCTYPE plist>, then <plist version="1.0">
// holding exactly one value (a bare value without <plist> is accepted too). Values:
//   <dict>      pairs of <key>text</key> and a value, in file order (a repeated key replaces the
//               earlier value)
//   <array>     values in order
//   <string>    text (UTF-8; XML entities decoded), <key> text likewise
//   <integer>   a decimal number, optional sign, fitting in 64 bits
//   <real>      a decimal floating-point number
//   <true/>, <false/>
//   <data>      base64 bytes, white space allowed between the characters
//   <date>      an ISO 8601 time stamp, kept as its text
// Anything else (unknown elements, text outside values, a key without a value, unbalanced tags,
// nesting deeper than kPlistMaxDepth) makes the whole file damaged.
#pragma once

#include <string>
#include <string_view>
#include <vector>

enum class PlistType { dict, array, string, integer, real, boolean, data, date };

constexpr int kPlistMaxDepth = 256;

struct PlistEntry;

struct PlistValue {
  PlistType type = PlistType::string;
  std::string text;                  // string, date
  long long integer = 0;             // integer
  double real = 0;                   // real
  bool flag = false;                 // boolean
  std::string data;                  // data: the decoded bytes
  std::vector<PlistEntry> entries;   // dict
  std::vector<PlistValue> items;     // array
};

struct PlistEntry {
  std::string key;
  PlistValue value;
};

// Parses an XML property list into *root. On damaged input returns false, leaves *root alone and
// sets *error (when given) to a short reason with the line number.
bool ParsePlist(std::string_view xml, PlistValue* root, std::string* error);

// Reads and parses a property list file; a file that cannot be read is an error like damage.
bool ReadPlistFile(const std::string& path, PlistValue* root, std::string* error);

// Parses a binary property list ("bplist00": objects, an offset table and a 32-byte trailer) into
// *root, with the same types: a set becomes an array, a UID a dict of one "CF$UID" integer, a date
// its ISO 8601 text in UTC, ASCII and UTF-16 strings UTF-8 text. The input is untrusted: offsets and
// references outside the data, an object that holds itself, nesting deeper than kPlistMaxDepth,
// more than kPlistMaxValues values once shared objects are expanded, keys that are not strings,
// non-finite reals, null objects and strings with characters XML cannot hold (controls other
// than tab, line feed and return) all make it damaged (false, *root left alone).
constexpr long kPlistMaxValues = 1L << 20;
bool ParseBinaryPlist(std::string_view bytes, PlistValue* root, std::string* error);

// True when the bytes begin with the binary form's signature.
bool IsBinaryPlist(std::string_view bytes);

// The XML property-list text of the value: the declaration, the document type and <plist
// version="1.0"> around it, nested values indented by tabs, one per line; ParsePlist reads it back.
std::string WritePlistXml(const PlistValue& root);

// The binary form of the value (the layout ParseBinaryPlist reads): every value its own object,
// written depth first with the root as object 0, strings ASCII when they can be and UTF-16
// otherwise, integers in the fewest of 1, 2 or 4 bytes that hold them (8 for negative ones),
// dates as seconds since 2001-01-01 from the reader's "YYYY-MM-DDTHH:MM:SSZ" (a date of other text
// is written as 2001-01-01 00:00:00), and offsets and references in the fewest bytes that hold them.
std::string WriteBinaryPlist(const PlistValue& root);

// The value under key in a dict, or null (also when dict is not a dict).
const PlistValue* PlistLookup(const PlistValue& dict, std::string_view key);
