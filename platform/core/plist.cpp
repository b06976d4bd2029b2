// Property lists: the values of an XML property list file such as Info.plist.
//
// The XML read is the part of XML 1.0 a property list uses, in UTF-8 (with or without a byte-order
// mark): elements with attributes (read and ignored; namespace prefixes must be declared),
// character data with the five predefined entities and decimal or hexadecimal character
// references, CDATA sections, comments and processing instructions (skipped, also inside a
// value's text), an <?xml version="1.0"?> declaration at the very start (encoding UTF-8, ASCII or
// ISO-8859-1, which is read as its UTF-8 equivalent; standalone yes or no) and <!DOCTYPE>s
// between elements, skipped whole (internal entity declarations are not taken in). Line ends in
// text read as "\n"; only plain white space, not CDATA or a reference, counts as white space
// between elements. Anything else is damage: bytes that are not UTF-8 or not XML characters (a
// sequence cut short by the end of the file excepted, which is dropped), undeclared entities,
// unbalanced or mismatched tags, a second root element, text outside the root element.
#include "platform/core/plist.h"

#include "platform/core/asciitext.h"
#include "platform/core/base64.h"
#include "platform/core/files/wholefile.h"
#include "platform/core/utf.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace {

bool isxmlspace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool isallspace(std::string_view text) { return std::all_of(text.begin(), text.end(), isxmlspace); }

bool isxmlchar(char32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

// Splits the document into start tags, end tags and character data, skipping what carries no
// value; checks the structure XML itself requires. The first fault stops it for good.
class XmlScanner {
 public:
  enum class Token { start, end, text, doctype, finished, fault };

  explicit XmlScanner(std::string_view xml) : xml_(xml) {
    if (xml_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
    if (at("<?xml") && (pos_ + 5 == xml_.size() || isxmlspace(xml_[pos_ + 5]) || xml_.substr(pos_ + 5, 2) == "?>") &&
        !readDeclaration())
      return;
    for (std::size_t at = pos_; at < xml_.size();) {
      const std::size_t start = at;
      const char32_t c = nextUTF8(xml_, &at);
      if (c == kBadSequence && IsCutShortUTF8(xml_.substr(start))) {
        xml_ = xml_.substr(0, start);  // a sequence cut short by the end of the file is dropped
        break;
      }
      if (c == kBadSequence || !isxmlchar(c)) {
        pos_ = start;
        fault("not a UTF-8 XML character");
        return;
      }
    }
  }

  // Moves to the next token. A self-closing tag gives a start and then an end.
  Token next() {
    if (token_ == Token::fault) return token_;
    if (closePending_) {
      closePending_ = false;
      return closeElement();
    }
    while (pos_ < xml_.size() || !open_.empty()) {
      if (pos_ >= xml_.size()) return fault("premature end of document");
      if (xml_[pos_] != '<' || xml_.substr(pos_, 9) == "<![CDATA[") {
        if (readText()) return token_ = Token::text;
        if (token_ == Token::fault) return token_;
        continue;
      }
      if (xml_.substr(pos_, 4) == "<!--") {
        if (!skipComment()) return token_;
      } else if (xml_.substr(pos_, 2) == "<?") {
        if (!skipProcessingInstruction()) return token_;
      } else if (xml_.substr(pos_, 9) == "<!DOCTYPE") {
        return skipDoctype();
      } else if (xml_.substr(pos_, 2) == "</") {
        return readEndTag();
      } else {
        return readStartTag();
      }
    }
    return token_ = Token::finished;
  }

  Token token() const { return token_; }
  std::string_view name() const { return name_; }
  const std::string& text() const { return text_; }
  bool blank() const { return blank_; }
  const std::string& error() const { return error_; }

  int line() const { return 1 + int(std::count(xml_.begin(), xml_.begin() + std::min(pos_, xml_.size()), '\n')); }

 private:
  Token fault(std::string reason) {
    if (token_ != Token::fault) error_ = std::move(reason);
    return token_ = Token::fault;
  }

  bool at(std::string_view what) const { return xml_.substr(pos_, what.size()) == what; }

  void skipSpace() {
    while (pos_ < xml_.size() && isxmlspace(xml_[pos_])) ++pos_;
  }

  // "--" may appear in a comment only as the start of its end.
  bool skipComment() {
    const std::size_t dashes = xml_.find("--", pos_ + 4);
    if (dashes == std::string_view::npos) return fault("unterminated comment"), false;
    if (xml_.substr(dashes, 3) != "-->") return fault("\"--\" inside a comment"), false;
    pos_ = dashes + 3;
    return true;
  }

  std::string_view readName() {
    const auto isnamestart = [](char c) {
      return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || std::uint8_t(c) >= 0x80;
    };
    const auto isnamechar = [&](char c) { return isnamestart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; };
    const std::size_t start = pos_;
    if (pos_ < xml_.size() && isnamestart(xml_[pos_]))
      while (pos_ < xml_.size() && isnamechar(xml_[pos_])) ++pos_;
    return xml_.substr(start, pos_ - start);
  }

  // Decodes the entity or character reference at pos_ ("&...;") onto *out.
  bool readReference(std::string* out) {
    const std::size_t end = xml_.find(';', pos_);
    if (end == std::string_view::npos) return fault("unterminated entity reference"), false;
    const std::string_view body = xml_.substr(pos_ + 1, end - pos_ - 1);
    pos_ = end + 1;
    if (body.size() > 1 && body.front() == '#') {
      const bool hex = body[1] == 'x';
      const std::string_view digits = body.substr(hex ? 2 : 1);
      std::uint32_t code = 0;
      auto [stop, status] = std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
      if (digits.empty() || status != std::errc() || stop != digits.data() + digits.size() || !isxmlchar(code))
        return fault("bad character reference &" + std::string(body) + ";"), false;
      appendUTF8(out, code);
      return true;
    }
    static constexpr std::pair<std::string_view, char> kEntities[] = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto& [entity, character] : kEntities) {
      if (body == entity) {
        *out += character;
        return true;
      }
    }
    return fault("undeclared entity &" + std::string(body) + ";"), false;
  }

  // Character data up to the next markup other than CDATA; false with nothing to give (white
  // space outside the root element) or on a fault. Only plain white space counts as blank: a
  // CDATA section or a reference never does.
  bool readText() {
    text_.clear();
    blank_ = true;
    const bool outside = open_.empty();
    while (pos_ < xml_.size()) {
      const char c = xml_[pos_];
      if (c == '<') {
        if (!at("<![CDATA[")) break;
        if (outside) return fault("CDATA outside the root element"), false;
        const std::size_t end = xml_.find("]]>", pos_ + 9);
        if (end == std::string_view::npos) return fault("unterminated CDATA section"), false;
        appendNormalised(xml_.substr(pos_ + 9, end - pos_ - 9));
        blank_ = false;
        pos_ = end + 3;
      } else if (c == '&') {
        if (outside) break;
        if (!readReference(&text_)) return false;
        blank_ = false;
      } else {
        const std::size_t end = std::min(xml_.find_first_of("<&", pos_), xml_.size());
        const std::string_view run = xml_.substr(pos_, end - pos_);
        if (run.find("]]>") != std::string_view::npos) return fault("\"]]>\" in character data"), false;
        appendNormalised(run);
        blank_ = blank_ && isallspace(run);
        pos_ = end;
      }
    }
    if (!outside) return true;
    if (!blank_ || at("&")) return fault(sawRoot_ ? "content after the root element" : "text before the root element"), false;
    return false;
  }

  void appendNormalised(std::string_view run) {
    for (std::size_t i = 0; i < run.size(); ++i) {
      if (run[i] != '\r') {
        text_ += run[i];
      } else {
        text_ += '\n';
        if (i + 1 < run.size() && run[i + 1] == '\n') ++i;
      }
    }
  }

  // The prefix of a qualified name ("p:local"), empty without one; false for a misshapen name.
  static bool splitName(std::string_view name, std::string_view* prefix, std::string_view* local) {
    const std::size_t colon = name.find(':');
    *prefix = colon == std::string_view::npos ? std::string_view() : name.substr(0, colon);
    *local = colon == std::string_view::npos ? name : name.substr(colon + 1);
    return colon != 0 && !local->empty() && local->find(':') == std::string_view::npos;
  }

  bool isdeclared(std::string_view prefix) const {
    return prefix.empty() || prefix == "xml" || std::find(prefixes_.begin(), prefixes_.end(), prefix) != prefixes_.end();
  }

  Token readStartTag() {
    ++pos_;
    const std::string_view qualified = readName();
    if (qualified.empty()) return fault("bad start tag");
    if (open_.empty() && sawRoot_) return fault("a second root element");
    std::vector<std::string_view> attributes;
    const std::size_t outerPrefixes = prefixes_.size();
    for (;;) {
      const std::size_t before = pos_;
      skipSpace();
      if (at("/>") || at(">")) break;
      if (pos_ == before) return fault("bad start tag <" + std::string(qualified) + ">");
      const std::string_view attribute = readName();
      if (attribute.empty()) return fault("bad attribute in <" + std::string(qualified) + ">");
      if (std::find(attributes.begin(), attributes.end(), attribute) != attributes.end())
        return fault("attribute " + std::string(attribute) + " given twice");
      attributes.push_back(attribute);
      skipSpace();
      if (!at("=")) return fault("attribute " + std::string(attribute) + " without a value");
      ++pos_;
      skipSpace();
      std::string value;
      if (!readAttributeValue(&value)) return token_;
      if (attribute.substr(0, 6) == "xmlns:") {
        if (value.empty()) return fault("empty namespace of " + std::string(attribute));
        prefixes_.push_back(attribute.substr(6));
      }
    }
    std::string_view prefix;
    for (std::string_view attribute : attributes) {
      std::string_view local;
      if (!splitName(attribute, &prefix, &local) || (prefix != "xmlns" && !isdeclared(prefix)))
        return fault("undeclared namespace prefix in " + std::string(attribute));
    }
    if (!splitName(qualified, &prefix, &name_) || !isdeclared(prefix))
      return fault("undeclared namespace prefix in <" + std::string(qualified) + ">");
    closePending_ = at("/>");
    pos_ += closePending_ ? 2 : 1;
    open_.push_back({qualified, outerPrefixes});
    sawRoot_ = true;
    return token_ = Token::start;
  }

  bool readAttributeValue(std::string* value) {
    const char quote = pos_ < xml_.size() ? xml_[pos_] : 0;
    if (quote != '"' && quote != '\'') return fault("attribute value without quotes"), false;
    for (++pos_; pos_ < xml_.size() && xml_[pos_] != quote;) {
      if (xml_[pos_] == '<') return fault("\"<\" in an attribute value"), false;
      if (xml_[pos_] != '&') *value += xml_[pos_++];
      else if (!readReference(value)) return false;
    }
    if (pos_ >= xml_.size()) return fault("unterminated attribute value"), false;
    ++pos_;
    return true;
  }

  Token readEndTag() {
    pos_ += 2;
    const std::string_view qualified = readName();
    skipSpace();
    if (qualified.empty() || !at(">")) return fault("bad end tag");
    ++pos_;
    if (open_.empty() || open_.back().name != qualified)
      return fault("mismatched end tag </" + std::string(qualified) + ">");
    return closeElement();
  }

  Token closeElement() {
    std::string_view prefix;
    splitName(open_.back().name, &prefix, &name_);
    prefixes_.resize(open_.back().outerPrefixes);
    open_.pop_back();
    return token_ = Token::end;
  }

  bool skipProcessingInstruction() {
    pos_ += 2;
    const std::string_view target = readName();
    if (target.empty() || target.find(':') != std::string_view::npos) return fault("bad processing instruction"), false;
    if (AsciiLowered(target) == "xml") return fault("XML declaration not at the start of the document"), false;
    if (!at("?>") && (pos_ >= xml_.size() || !isxmlspace(xml_[pos_]))) return fault("bad processing instruction"), false;
    const std::size_t end = xml_.find("?>", pos_);
    if (end == std::string_view::npos) return fault("unterminated processing instruction"), false;
    pos_ = end + 2;
    return true;
  }

  // One pseudo-attribute of the declaration: white space, the name, "=", a quoted value.
  std::optional<std::string_view> readPseudoAttribute(std::string_view name) {
    const std::size_t start = pos_;
    skipSpace();
    if (pos_ == start || !at(name)) {
      pos_ = start;
      return std::nullopt;
    }
    pos_ += name.size();
    skipSpace();
    if (!at("=")) return std::nullopt;
    ++pos_;
    skipSpace();
    const char quote = pos_ < xml_.size() ? xml_[pos_] : 0;
    const std::size_t close = quote == '"' || quote == '\'' ? xml_.find(quote, pos_ + 1) : std::string_view::npos;
    if (close == std::string_view::npos) return std::nullopt;
    const std::string_view value = xml_.substr(pos_ + 1, close - pos_ - 1);
    pos_ = close + 1;
    return value;
  }

  // The <?xml version="1.0" encoding="..." standalone="..."?> declaration, in that order. A
  // Latin-1 document is read as its UTF-8 equivalent, an ASCII one as UTF-8; others are refused.
  bool readDeclaration() {
    pos_ += 5;
    if (readPseudoAttribute("version") != std::optional<std::string_view>("1.0"))
      return fault("bad XML declaration"), false;
    const std::size_t beforeEncoding = pos_;
    std::optional<std::string_view> encoding = readPseudoAttribute("encoding");
    if (!encoding) pos_ = beforeEncoding;
    const std::size_t beforeStandalone = pos_;
    std::optional<std::string_view> standalone = readPseudoAttribute("standalone");
    if (!standalone) pos_ = beforeStandalone;
    else if (*standalone != "yes" && *standalone != "no") return fault("bad XML declaration"), false;
    skipSpace();
    if (!at("?>")) return fault("bad XML declaration"), false;
    pos_ += 2;
    if (!encoding) return true;
    std::string name = AsciiLowered(*encoding);
    std::erase_if(name, [](char c) { return c == '-' || c == '_'; });
    if (name == "iso88591" || name == "latin1") {
      transcoded_ = xml_.substr(0, pos_);
      for (char c : xml_.substr(pos_)) appendUTF8(&transcoded_, std::uint8_t(c));
      xml_ = transcoded_;
    } else if (name != "utf8" && name != "usascii" && name != "ascii") {
      return fault("unsupported encoding \"" + std::string(*encoding) + "\""), false;
    }
    return true;
  }

  // Passes over <!DOCTYPE ...> with its internal subset, if any, in square brackets (whose entity
  // declarations are not taken in). It may stand between elements, not inside a value's text.
  Token skipDoctype() {
    char quote = 0;
    int brackets = 0;
    for (pos_ += 9; pos_ < xml_.size(); ++pos_) {
      const char c = xml_[pos_];
      if (quote != 0) {
        if (c == quote) quote = 0;
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (brackets > 0 && (at("<!--") || at("<?"))) {
        const std::size_t end = xml_.find(at("<?") ? "?>" : "-->", pos_);
        if (end == std::string_view::npos) break;
        pos_ = end + 1;
      } else if (c == '[') {
        ++brackets;
      } else if (c == ']') {
        --brackets;
      } else if (c == '>' && brackets <= 0) {
        ++pos_;
        return token_ = Token::doctype;
      }
    }
    return fault("unterminated <!DOCTYPE>");
  }

  struct OpenElement {
    std::string_view name;       // as written, with its prefix
    std::size_t outerPrefixes;   // namespace prefixes declared outside it
  };

  std::string_view xml_;
  std::string transcoded_;  // the document in UTF-8 when it was not
  std::size_t pos_ = 0;
  Token token_ = Token::finished;
  std::string_view name_;   // of a start or end tag, without its prefix
  std::string text_;
  bool blank_ = true;
  std::string error_;
  std::vector<OpenElement> open_;
  std::vector<std::string_view> prefixes_;
  bool closePending_ = false;
  bool sawRoot_ = false;
};

// Reads values from the scanner positioned on their start tags; the first fault stops everything.
class PlistReader {
 public:
  explicit PlistReader(std::string_view xml) : xml_(xml) {}

  bool readDocument(PlistValue* root) {
    if (!nextElement()) return fail("no property list");
    bool wrapped = xml_.name() == "plist";
    if (wrapped && !nextElement()) return fail("empty <plist>");
    if (!readValue(root, 0)) return false;
    if (wrapped && nextElement()) return fail("more than one value in <plist>");
    if (wrapped && xml_.token() != XmlScanner::Token::end) return fail("unterminated <plist>");
    while (xml_.token() != XmlScanner::Token::finished) {
      XmlScanner::Token token = xml_.next();
      if (token == XmlScanner::Token::start || token == XmlScanner::Token::text)
        return fail("content after the property list");
      if (token == XmlScanner::Token::fault) return fail(xml_.error());
    }
    return true;
  }

  const std::string& error() const { return error_; }

 private:
  // Moves to the next start tag. False at an end tag, the end of input or an XML fault; text
  // between elements must be white space.
  bool nextElement() {
    for (;;) {
      switch (xml_.next()) {
        case XmlScanner::Token::start:
          return true;
        case XmlScanner::Token::text:
          if (!xml_.blank()) {
            fail("text outside a value");
            return false;
          }
          break;
        case XmlScanner::Token::doctype:
          break;
        default:
          return false;
      }
    }
  }

  bool fail(const std::string& reason) {
    if (error_.empty()) {
      error_ = reason;
      if (xml_.token() == XmlScanner::Token::fault && reason != xml_.error()) error_ += " (" + xml_.error() + ")";
      error_ += " at line " + std::to_string(xml_.line());
    }
    return false;
  }

  // The text of a leaf element; false when it holds elements or the XML is broken.
  bool readLeafText(std::string_view tag, std::string* text) {
    std::string content;
    for (;;) {
      XmlScanner::Token token = xml_.next();
      if (token == XmlScanner::Token::end) break;
      if (token != XmlScanner::Token::text) return fail("bad <" + std::string(tag) + ">");
      content += xml_.text();
    }
    *text = std::move(content);
    return true;
  }

  bool readValue(PlistValue* out, int depth) {
    if (depth > kPlistMaxDepth) return fail("nested too deeply");
    const std::string tag(xml_.name());
    PlistValue value;
    std::string text;
    if (tag == "dict") {
      value.type = PlistType::dict;
      if (!readDict(&value, depth)) return false;
    } else if (tag == "array") {
      value.type = PlistType::array;
      while (nextElement()) {
        PlistValue item;
        if (!readValue(&item, depth + 1)) return false;
        value.items.push_back(std::move(item));
      }
      if (!error_.empty() || xml_.token() != XmlScanner::Token::end) return fail("unterminated <array>");
    } else if (tag == "string") {
      value.type = PlistType::string;
      if (!readLeafText(tag, &value.text)) return false;
    } else if (tag == "date") {
      value.type = PlistType::date;
      if (!readLeafText(tag, &value.text)) return false;
    } else if (tag == "integer") {
      value.type = PlistType::integer;
      if (!readLeafText(tag, &text)) return false;
      if (!parseInteger(trimmed(text), &value.integer)) return fail("bad <integer> \"" + text + "\"");
    } else if (tag == "real") {
      value.type = PlistType::real;
      if (!readLeafText(tag, &text)) return false;
      if (!parseReal(trimmed(text), &value.real)) return fail("bad <real> \"" + text + "\"");
    } else if (tag == "true" || tag == "false") {
      value.type = PlistType::boolean;
      value.flag = tag == "true";
      if (!readLeafText(tag, &text)) return false;
      if (!trimmed(text).empty()) return fail("text inside <" + tag + ">");
    } else if (tag == "data") {
      value.type = PlistType::data;
      if (!readLeafText(tag, &text)) return false;
      text.erase(std::remove_if(text.begin(), text.end(), isxmlspace), text.end());
      if (!decodebase64(text, &value.data)) return fail("bad base64 in <data>");
    } else {
      return fail("unknown element <" + tag + ">");
    }
    *out = std::move(value);
    return true;
  }

  bool readDict(PlistValue* dict, int depth) {
    while (nextElement()) {
      if (xml_.name() != "key") return fail("a <dict> entry without <key>");
      std::string key;
      if (!readLeafText("key", &key)) return false;
      if (!nextElement()) return fail("no value for key \"" + key + "\"");
      PlistValue value;
      if (!readValue(&value, depth + 1)) return false;
      auto found = std::find_if(dict->entries.begin(), dict->entries.end(),
                                [&](const PlistEntry& entry) { return entry.key == key; });
      if (found != dict->entries.end()) found->value = std::move(value);
      else dict->entries.push_back({std::move(key), std::move(value)});
    }
    if (!error_.empty() || xml_.token() != XmlScanner::Token::end) return fail("unterminated <dict>");
    return true;
  }

  static std::string_view trimmed(std::string_view text) {
    constexpr std::string_view space = " \t\r\n";
    size_t first = text.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
  }

  static bool parseInteger(std::string_view text, long long* out) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), *out);
    return !text.empty() && status == std::errc() && end == text.data() + text.size();
  }

  static bool parseReal(std::string_view text, double* out) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), *out);
    return !text.empty() && status == std::errc() && end == text.data() + text.size() && std::isfinite(*out);
  }

  XmlScanner xml_;
  std::string error_;
};

}  // namespace

bool ParsePlist(std::string_view xml, PlistValue* root, std::string* error) {
  PlistReader reader(xml);
  PlistValue value;
  if (!reader.readDocument(&value)) {
    if (error) *error = reader.error();
    return false;
  }
  *root = std::move(value);
  return true;
}

bool ReadPlistFile(const std::string& path, PlistValue* root, std::string* error) {
  std::string bytes;
  if (!ReadWholeFile(path, &bytes)) {
    if (error) *error = "cannot read " + path + ": " + std::strerror(errno);
    return false;
  }
  std::string reason;
  if (!ParsePlist(bytes, root, &reason)) {
    if (error) *error = path + " is damaged: " + reason;
    return false;
  }
  return true;
}

const PlistValue* PlistLookup(const PlistValue& dict, std::string_view key) {
  if (dict.type != PlistType::dict) return nullptr;
  for (const PlistEntry& entry : dict.entries)
    if (entry.key == key) return &entry.value;
  return nullptr;
}
