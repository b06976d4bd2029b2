// The engine's resources in their readable form: one file per resource, turned into resource data.
#include "resources/compiler/resourcesource.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>

#include "platform/core/atomcontainer.h"
#include "platform/core/bigendian.h"
#include "platform/core/dialogtemplates.h"
#include "platform/core/macroman.h"
#include "platform/core/resourcefile.h"
#include "platform/core/resourceformat.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kUnmappable = "a character with no Mac Roman equivalent (or text that is not UTF-8)";
constexpr size_t kMaxPascal = 255;

bool fail(SourceError* error, int line, std::string message) {
  *error = SourceError{line, std::move(message)};
  return false;
}

// The lines of a text, without their line ends (LF or CR LF).
std::vector<std::string_view> linesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimLeft(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  return text;
}

std::string_view trim(std::string_view text) {
  text = trimLeft(text);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Nothing but blanks, or a comment.
bool restIsEmpty(std::string_view rest) {
  rest = trimLeft(rest);
  return rest.empty() || rest.front() == '#';
}

std::string_view beforeComment(std::string_view text) { return trim(text.substr(0, text.find('#'))); }

// Resolves \r, \n, \t and \\ (and \" when quoted); false with a message for any other escape.
bool unescape(std::string_view text, bool quoted, std::string* out, std::string* problem) {
  out->clear();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out->push_back(text[i]);
      continue;
    }
    if (++i == text.size()) {
      *problem = "a backslash ends the text (write \\\\ for a backslash)";
      return false;
    }
    switch (text[i]) {
      case 'r': out->push_back('\r'); break;
      case 'n': out->push_back('\n'); break;
      case 't': out->push_back('\t'); break;
      case '\\': out->push_back('\\'); break;
      case '"':
        if (quoted) {
          out->push_back('"');
          break;
        }
        [[fallthrough]];
      default:
        *problem = std::string("unknown escape \\") + text[i];
        return false;
    }
  }
  return true;
}

// Mac Roman text of at most 255 bytes for a length-prefixed string.
bool pascalText(std::string_view utf8, int line, std::string* out, SourceError* error) {
  std::string macRoman;
  if (!UTF8ToMacRoman(utf8, &macRoman)) return fail(error, line, std::string(kUnmappable));
  if (macRoman.size() > kMaxPascal) return fail(error, line, "text longer than 255 bytes");
  out->push_back(char(macRoman.size()));
  out->append(macRoman);
  return true;
}

// A decimal number, or hexadecimal after 0x, with an optional sign.
bool parseNumber(std::string_view text, long long* value) {
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  if (text.empty() || text.front() == '-' || text.front() == '+') return false;
  unsigned long long magnitude = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
  if (ec != std::errc() || end != text.data() + text.size() || magnitude > (unsigned long long)LLONG_MAX) return false;
  *value = negative ? -(long long)magnitude : (long long)magnitude;
  return true;
}

void appendBigEndian(std::string* out, unsigned long long value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out->push_back(char((value >> (8 * i)) & 0xFF));
}

struct IntegerField {
  std::string_view keyword;
  int bytes;
  long long min;
  long long max;
};

constexpr std::array kIntegerFields{
    IntegerField{"i8", 1, INT8_MIN, INT8_MAX},      IntegerField{"i16", 2, INT16_MIN, INT16_MAX},
    IntegerField{"i32", 4, INT32_MIN, INT32_MAX},   IntegerField{"u16", 2, 0, UINT16_MAX},
    IntegerField{"u32", 4, 0, UINT32_MAX},
};

// The byte length of the first count UTF-8 characters of text (fewer when text is shorter).
size_t utf8Prefix(std::string_view text, int count) {
  size_t at = 0;
  for (int n = 0; n < count && at < text.size(); ++n) {
    ++at;
    while (at < text.size() && (UInt8(text[at]) & 0xC0) == 0x80) ++at;
  }
  return at;
}

bool ostypeField(std::string_view rest, int line, std::string* data, SourceError* error) {
  if (rest.empty() || !isBlank(rest.front())) return fail(error, line, "ostype needs four characters");
  rest.remove_prefix(1);
  const size_t length = utf8Prefix(rest, 4);
  std::string code;
  if (!UTF8ToMacRoman(rest.substr(0, length), &code)) return fail(error, line, std::string(kUnmappable));
  if (code.size() != 4 || !restIsEmpty(rest.substr(length))) return fail(error, line, "ostype needs four characters");
  data->append(code);
  return true;
}

// A quoted text ending the line, its escapes resolved; what names it goes into the messages.
bool quotedText(std::string_view rest, std::string_view what, int line, std::string* text, SourceError* error) {
  rest = trimLeft(rest);
  if (rest.empty() || rest.front() != '"') return fail(error, line, std::string(what) + " needs a quoted text");
  size_t close = 1;
  while (close < rest.size() && rest[close] != '"') close += rest[close] == '\\' ? 2 : 1;
  if (close >= rest.size()) return fail(error, line, std::string(what) + " text has no closing quote");
  if (!restIsEmpty(rest.substr(close + 1))) return fail(error, line, "unexpected text after the " + std::string(what));
  std::string problem;
  if (!unescape(rest.substr(1, close - 1), true, text, &problem)) return fail(error, line, problem);
  return true;
}

bool pstrField(std::string_view rest, int line, std::string* data, SourceError* error) {
  std::string text;
  return quotedText(rest, "pstr", line, &text, error) && pascalText(text, line, data, error);
}

bool hexField(std::string_view rest, int line, std::string* data, SourceError* error) {
  rest = beforeComment(rest);
  if (rest.empty()) return fail(error, line, "hex needs bytes");
  while (!rest.empty()) {
    const size_t end = std::min(rest.size(), rest.find_first_of(" \t"));
    const std::string_view token = rest.substr(0, end);
    unsigned value = 0;
    const auto [last, ec] = std::from_chars(token.data(), token.data() + token.size(), value, 16);
    if (token.size() != 2 || ec != std::errc() || last != token.data() + token.size())
      return fail(error, line, "bad hex byte \"" + std::string(token) + "\" (two hex digits each)");
    data->push_back(char(value));
    rest = trimLeft(rest.substr(end));
  }
  return true;
}

// Calls line(keyword, rest, line number) for every line that is neither blank nor a comment,
// the keyword being its first word; false as soon as a call is.
template <class LineFn>
bool eachKeywordLine(std::string_view text, LineFn line) {
  int lineNumber = 0;
  for (std::string_view raw : linesOf(text)) {
    ++lineNumber;
    const std::string_view content = trimLeft(raw);
    if (content.empty() || content.front() == '#') continue;
    const size_t keywordEnd = std::min(content.size(), content.find_first_of(" \t"));
    if (!line(content.substr(0, keywordEnd), content.substr(keywordEnd), lineNumber)) return false;
  }
  return true;
}

bool copyBytes(std::string_view bytes, std::string* data, SourceError*) {
  data->assign(bytes);
  return true;
}

using KindCompiler = bool (*)(std::string_view, std::string*, SourceError*);

struct Kind {
  std::string_view extension;
  KindCompiler compile;
};

constexpr std::array kKinds{
    Kind{"strs", CompileStringList},
    Kind{"txt", CompileText},
    Kind{"fields", CompileFields},
    Kind{"effect", CompileEffect},
    Kind{"ditl", CompileItemList},
    Kind{"tone", CompileTone},
    Kind{"bin", copyBytes},
};

bool readFile(const fs::path& path, std::string* bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes->assign((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return !in.bad();
}

std::string located(const fs::path& path, int line, std::string_view message) {
  std::string text = path.string();
  if (line > 0) text += ":" + std::to_string(line);
  return text + ": " + std::string(message);
}

// One resource file: the id and name from its file name, the data from its content.
bool compileFile(const fs::path& path, ResType type, CompiledResource* out, std::string* problem) {
  const std::string fileName = path.filename().string();
  const size_t dot = fileName.rfind('.');
  const std::string stem = dot == std::string::npos ? fileName : fileName.substr(0, dot);
  const std::string extension = dot == std::string::npos ? std::string() : fileName.substr(dot + 1);
  const auto kind = std::find_if(kKinds.begin(), kKinds.end(), [&](const Kind& k) { return k.extension == extension; });
  if (kind == kKinds.end()) {
    *problem = located(path, 0, "unknown kind \"." + extension + "\" (expected .strs, .txt, .fields, .effect, .ditl, .tone or .bin)");
    return false;
  }
  const size_t space = stem.find(' ');
  const std::string idText = stem.substr(0, space);
  const bool decimal = idText.find_first_not_of("0123456789", idText.starts_with('-') ? 1 : 0) == std::string::npos;
  long long id = 0;
  if (!decimal || !parseNumber(idText, &id) || id < INT16_MIN || id > INT16_MAX) {
    *problem = located(path, 0, "file name must start with a resource id from -32768 to 32767");
    return false;
  }
  out->type = type;
  out->id = SInt16(id);
  out->source = path.string();
  if (space != std::string::npos && space + 1 < stem.size()) {
    std::string name;
    if (!UTF8ToMacRoman(std::string_view(stem).substr(space + 1), &name) || name.size() > kMaxPascal) {
      *problem = located(path, 0, "resource name needs Mac Roman characters and at most 255 bytes");
      return false;
    }
    out->name = std::move(name);
  }
  std::string content;
  if (!readFile(path, &content)) {
    *problem = located(path, 0, "cannot be read");
    return false;
  }
  SourceError error;
  if (!kind->compile(content, &out->data, &error)) {
    *problem = located(path, error.line, error.message);
    return false;
  }
  return true;
}

std::vector<fs::path> sortedEntries(const fs::path& folder) {
  std::vector<fs::path> entries;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) entries.push_back(entry.path());
  std::sort(entries.begin(), entries.end());
  return entries;
}

bool hidden(const fs::path& path) { return path.filename().string().starts_with('.'); }

std::string typeText(ResType type) {
  std::string code;
  for (int shift = 24; shift >= 0; shift -= 8) code.push_back(char((type >> shift) & 0xFF));
  return MacRomanToUTF8(code);
}

}  // namespace

bool CompileStringList(std::string_view text, std::string* data, SourceError* error) {
  std::string list;
  int count = 0;
  int lineNumber = 0;
  for (std::string_view line : linesOf(text)) {
    ++lineNumber;
    const std::string_view content = trimLeft(line);
    if (content.empty() || content.front() == '#') continue;
    const size_t colon = content.find(':');
    long long index = 0;
    if (colon == std::string_view::npos || !parseNumber(trim(content.substr(0, colon)), &index))
      return fail(error, lineNumber, "expected \"N: text\"");
    if (index != count + 1)
      return fail(error, lineNumber,
                  "list index " + std::to_string(index) + " out of order (expected " + std::to_string(count + 1) + ")");
    if (count == INT16_MAX) return fail(error, lineNumber, "more than 32767 strings");
    std::string_view entry = content.substr(colon + 1);
    if (!entry.empty() && entry.front() == ' ') entry.remove_prefix(1);
    std::string unescaped;
    std::string problem;
    if (!unescape(entry, false, &unescaped, &problem)) return fail(error, lineNumber, problem);
    if (!pascalText(unescaped, lineNumber, &list, error)) return false;
    ++count;
  }
  data->clear();
  appendBigEndian(data, UInt16(count), 2);
  data->append(list);
  return true;
}

bool CompileText(std::string_view text, std::string* data, SourceError* error) {
  if (UTF8ToMacRoman(text, data)) return true;
  int lineNumber = 0;
  std::string ignored;
  for (std::string_view line : linesOf(text)) {
    ++lineNumber;
    if (!UTF8ToMacRoman(line, &ignored)) break;
  }
  return fail(error, lineNumber, std::string(kUnmappable));
}

bool CompileFields(std::string_view text, std::string* data, SourceError* error) {
  std::string bytes;
  const bool compiled = eachKeywordLine(text, [&](std::string_view keyword, std::string_view rest, int lineNumber) {
    const auto integer = std::find_if(kIntegerFields.begin(), kIntegerFields.end(),
                                      [&](const IntegerField& f) { return f.keyword == keyword; });
    if (integer != kIntegerFields.end()) {
      long long value = 0;
      const std::string_view number = beforeComment(rest);
      if (!parseNumber(number, &value)) return fail(error, lineNumber, "bad number \"" + std::string(number) + "\"");
      if (value < integer->min || value > integer->max)
        return fail(error, lineNumber,
                    "number " + std::string(number) + " out of range for " + std::string(integer->keyword));
      appendBigEndian(&bytes, (unsigned long long)value, integer->bytes);
    } else if (keyword == "ostype") {
      if (!ostypeField(rest, lineNumber, &bytes, error)) return false;
    } else if (keyword == "pstr") {
      if (!pstrField(rest, lineNumber, &bytes, error)) return false;
    } else if (keyword == "hex") {
      if (!hexField(rest, lineNumber, &bytes, error)) return false;
    } else {
      return fail(error, lineNumber,
                  "unknown field kind \"" + std::string(keyword) + "\" (expected i8, i16, i32, u16, u32, ostype, pstr or hex)");
    }
    return true;
  });
  if (!compiled) return false;
  *data = std::move(bytes);
  return true;
}

bool CompileEffect(std::string_view text, std::string* data, SourceError* error) {
  std::string type;
  long long reverse = 0;
  AtomList params;
  const bool compiled = eachKeywordLine(text, [&](std::string_view keyword, std::string_view rest, int lineNumber) {
    if (keyword == "type") {
      type.clear();
      if (!ostypeField(rest, lineNumber, &type, error)) return false;
    } else if (keyword == "reverse") {
      const std::string_view number = beforeComment(rest);
      if (!parseNumber(number, &reverse) || reverse < INT16_MIN || reverse > INT16_MAX)
        return fail(error, lineNumber, "reverse needs a number from -32768 to 32767");
    } else if (keyword == "param") {
      // "param CODE VALUE": the code is the first four characters after one blank.
      std::string code;
      const std::string_view afterBlank = rest.empty() ? rest : rest.substr(1);
      const size_t codeLength = utf8Prefix(afterBlank, 4);
      if (rest.empty() || !isBlank(rest.front()) || !UTF8ToMacRoman(afterBlank.substr(0, codeLength), &code) ||
          code.size() != 4)
        return fail(error, lineNumber, "param needs a four-character code and a number");
      long long value = 0;
      const std::string_view number = beforeComment(afterBlank.substr(codeLength));
      if (!parseNumber(number, &value) || value < INT32_MIN || value > INT32_MAX)
        return fail(error, lineNumber, "bad param value \"" + std::string(number) + "\" (a 32-bit number)");
      params.push_back(LongAtom(getbe32(code.data()), 1, UInt32(value)));
    } else {
      return fail(error, lineNumber, "unknown line \"" + std::string(keyword) + "\" (expected type, reverse or param)");
    }
    return true;
  });
  if (!compiled) return false;
  if (type.empty()) return fail(error, 0, "an effect needs a type line");
  // Parameters carry the effect's own code first; an effect without parameters stores none.
  std::string flattened;
  if (!params.empty()) {
    params.insert(params.begin(), LongAtom(fourcc("what"), 1, getbe32(type.data())));
    flattened = FlattenAtomContainer(params);
  }
  data->clear();
  data->append(type);
  appendbe16(data, UInt32(reverse));
  appendbe32(data, UInt32(flattened.size()));
  data->append(flattened);
  return true;
}

bool CompileTone(std::string_view text, std::string* data, SourceError* error) {
  long long low = 0, high = 0;
  int lines = 0;
  const bool compiled = eachKeywordLine(text, [&](std::string_view keyword, std::string_view rest, int lineNumber) {
    if (keyword != "dtmf") return fail(error, lineNumber, "unknown line \"" + std::string(keyword) + "\" (expected dtmf)");
    const std::string_view numbers = beforeComment(rest);
    const size_t blank = numbers.find_first_of(" \t", numbers.find_first_not_of(" \t"));
    if (blank == std::string_view::npos || !parseNumber(numbers.substr(0, blank), &low) ||
        !parseNumber(trim(numbers.substr(blank)), &high) || low < 20 || low > 5000 || high < 20 || high > 5000)
      return fail(error, lineNumber, "dtmf needs two frequencies from 20 to 5000 Hz");
    ++lines;
    return true;
  });
  if (!compiled) return false;
  if (lines != 1) return fail(error, 0, "a tone needs one dtmf line");
  constexpr int kRate = 22050, kSamples = kRate / 10;
  data->clear();
  appendBigEndian(data, 2, 2);      // format 2
  appendBigEndian(data, 0, 2);      // reference count
  appendBigEndian(data, 1, 2);      // one command: the buffer command, its header at offset 14
  appendBigEndian(data, 0x8051, 2);
  appendBigEndian(data, 0, 2);
  appendBigEndian(data, 14, 4);
  appendBigEndian(data, 0, 4);      // samples follow the header
  appendBigEndian(data, kSamples, 4);
  appendBigEndian(data, UInt32(kRate) << 16, 4);
  appendBigEndian(data, 0, 4);      // loop start and end
  appendBigEndian(data, 0, 4);
  data->push_back(0);               // standard encoding
  data->push_back(60);              // base note
  constexpr double kTwoPi = 6.283185307179586;
  for (int i = 0; i < kSamples; ++i) {
    const double t = double(i) / kRate;
    const double level = 60.0 * (std::sin(kTwoPi * double(low) * t) + std::sin(kTwoPi * double(high) * t));
    data->push_back(char(128 + int(std::lround(level))));
  }
  return true;
}

namespace {

constexpr std::array<std::pair<std::string_view, UInt8>, 9> kItemKinds{{
    {"user", kUserDialogItem},   {"button", kButtonDialogItem},   {"checkbox", kCheckBoxDialogItem},
    {"radio", kRadioButtonDialogItem}, {"control", kResourceControlDialogItem}, {"static", kStaticTextDialogItem},
    {"edit", kEditTextDialogItem}, {"icon", kIconDialogItem},       {"picture", kPictureDialogItem},
}};

// "top,left,bottom,right" at the start of rest; rest is left after it.
bool itemRect(std::string_view* rest, int line, Rect* r, SourceError* error) {
  *rest = trimLeft(*rest);
  const size_t end = std::min(rest->size(), rest->find_first_of(" \t"));
  std::string_view numbers = rest->substr(0, end);
  std::array<SInt16, 4> sides{};
  for (size_t i = 0; i < sides.size(); ++i) {
    const size_t comma = i + 1 < sides.size() ? numbers.find(',') : numbers.size();
    long long value = 0;
    if (comma == std::string_view::npos || !parseNumber(numbers.substr(0, comma), &value) || value < INT16_MIN ||
        value > INT16_MAX)
      return fail(error, line, "an item needs its rectangle as top,left,bottom,right");
    sides[i] = SInt16(value);
    numbers.remove_prefix(std::min(numbers.size(), comma + 1));
  }
  *r = Rect{sides[0], sides[1], sides[2], sides[3]};
  rest->remove_prefix(end);
  return true;
}

}  // namespace

bool CompileItemList(std::string_view text, std::string* data, SourceError* error) {
  std::vector<DialogItemTemplate> items;
  const bool compiled = eachKeywordLine(text, [&](std::string_view keyword, std::string_view rest, int lineNumber) {
    const auto kind = std::find_if(kItemKinds.begin(), kItemKinds.end(), [&](const auto& k) { return k.first == keyword; });
    if (kind == kItemKinds.end())
      return fail(error, lineNumber,
                  "unknown item kind \"" + std::string(keyword) +
                      "\" (expected user, button, checkbox, radio, control, static, edit, icon or picture)");
    DialogItemTemplate item;
    item.type = kind->second;
    if (!itemRect(&rest, lineNumber, &item.rect, error)) return false;
    rest = trimLeft(rest);
    if (rest.rfind("disabled", 0) == 0) {
      item.type |= kItemDisableBit;
      rest.remove_prefix(8);
    }
    switch (itemdatakind(item.type)) {
      case 1: {
        std::string utf8;
        if (!quotedText(rest, keyword, lineNumber, &utf8, error)) return false;
        if (!UTF8ToMacRoman(utf8, &item.text)) return fail(error, lineNumber, std::string(kUnmappable));
        if (item.text.size() > kMaxPascal) return fail(error, lineNumber, "text longer than 255 bytes");
        break;
      }
      case 2: {
        long long id = 0;
        const std::string_view number = beforeComment(rest);
        if (!parseNumber(number, &id) || id < INT16_MIN || id > INT16_MAX)
          return fail(error, lineNumber, std::string(keyword) + " needs a resource id");
        item.resourceid = SInt16(id);
        break;
      }
      default:
        if (!restIsEmpty(rest)) return fail(error, lineNumber, "a user item takes nothing after its rectangle");
    }
    items.push_back(std::move(item));
    return true;
  });
  if (!compiled) return false;
  *data = PackItemList(items);
  return true;
}

std::vector<CompiledResource> CompileResourceFolder(const fs::path& root, std::vector<std::string>* errors) {
  std::vector<CompiledResource> resources;
  std::error_code ec;
  if (!fs::is_directory(root, ec)) {
    errors->push_back(located(root, 0, "is not a folder"));
    return resources;
  }
  for (const fs::path& folder : sortedEntries(root)) {
    // The compiler's own sources live beside the resources; plain files there are not resources.
    if (hidden(folder) || folder.filename() == "compiler" || !fs::is_directory(folder, ec)) continue;
    std::string code;
    if (!UTF8ToMacRoman(folder.filename().string(), &code) || code.size() != 4) {
      errors->push_back(located(folder, 0, "folder name is not a four-character resource type"));
      continue;
    }
    const ResType type = (ResType(UInt8(code[0])) << 24) | (ResType(UInt8(code[1])) << 16) |
                         (ResType(UInt8(code[2])) << 8) | ResType(UInt8(code[3]));
    for (const fs::path& file : sortedEntries(folder)) {
      if (hidden(file)) continue;
      if (!fs::is_regular_file(file, ec)) {
        errors->push_back(located(file, 0, "is not a resource file"));
        continue;
      }
      CompiledResource resource;
      std::string problem;
      if (compileFile(file, type, &resource, &problem))
        resources.push_back(std::move(resource));
      else
        errors->push_back(problem);
    }
  }
  std::sort(resources.begin(), resources.end(), [](const CompiledResource& a, const CompiledResource& b) {
    return a.type != b.type ? a.type < b.type : a.id < b.id;
  });
  for (size_t i = 1; i < resources.size(); ++i) {
    if (resources[i].type == resources[i - 1].type && resources[i].id == resources[i - 1].id)
      errors->push_back(located(resources[i].source, 0,
                                "'" + typeText(resources[i].type) + "' " + std::to_string(resources[i].id) +
                                    " is also defined by " + resources[i - 1].source));
  }
  return resources;
}

bool WriteCompiledResources(const std::vector<CompiledResource>& resources, const std::string& path,
                            std::string* error) {
  std::vector<ResourceForkItem> items;
  items.reserve(resources.size());
  for (const CompiledResource& r : resources) {
    ResourceForkItem item;
    item.type = r.type;
    item.id = r.id;
    if (r.name) item.name = *r.name;
    item.data = r.data;
    items.push_back(item);
  }
  std::string fork;
  if (BuildResourceFork(items, 0, {}, &fork) != noErr) {
    *error = path + ": the resources do not fit in one resource file";
    return false;
  }
  std::error_code ec;
  const fs::path folder = fs::path(path).parent_path();
  if (!folder.empty()) fs::create_directories(folder, ec);
  if (ec || !ResourceStorageForPath(path)->writeAll(fork)) {
    *error = path + ": cannot be written";
    return false;
  }
  return true;
}
