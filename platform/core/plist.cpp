// Property lists: the values of an XML property list file such as Info.plist.
#include "platform/core/plist.h"

#include <QByteArray>
#include <QFile>
#include <QXmlStreamReader>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// Reads values from a stream positioned on their start tags; the first fault stops everything.
class PlistReader {
 public:
  explicit PlistReader(std::string_view xml)
      : xml_(QByteArray(xml.data(), qsizetype(xml.size()))) {}

  bool readDocument(PlistValue* root) {
    if (!nextElement()) return fail("no property list");
    bool wrapped = xml_.name() == u"plist";
    if (wrapped && !nextElement()) return fail("empty <plist>");
    if (!readValue(root, 0)) return false;
    if (wrapped && nextElement()) return fail("more than one value in <plist>");
    if (wrapped && xml_.tokenType() != QXmlStreamReader::EndElement) return fail("unterminated <plist>");
    while (!xml_.atEnd()) {
      xml_.readNext();
      if (xml_.isStartElement() || (xml_.isCharacters() && !xml_.isWhitespace()))
        return fail("content after the property list");
    }
    if (xml_.hasError()) return fail(xml_.errorString().toStdString());
    return true;
  }

  const std::string& error() const { return error_; }

 private:
  // Moves to the next start tag. False at an end tag, the end of input or an XML error; text
  // between elements must be white space.
  bool nextElement() {
    while (!xml_.atEnd()) {
      switch (xml_.readNext()) {
        case QXmlStreamReader::StartElement:
          return true;
        case QXmlStreamReader::EndElement:
          return false;
        case QXmlStreamReader::Characters:
          if (!xml_.isWhitespace()) {
            fail("text outside a value");
            return false;
          }
          break;
        default:
          break;
      }
    }
    return false;
  }

  bool fail(const std::string& reason) {
    if (error_.empty()) {
      error_ = reason;
      if (xml_.hasError() && reason != xml_.errorString().toStdString())
        error_ += " (" + xml_.errorString().toStdString() + ")";
      error_ += " at line " + std::to_string(xml_.lineNumber());
    }
    return false;
  }

  // The text of a leaf element; false when it holds elements or the XML is broken.
  bool readLeafText(std::string* text) {
    QString content = xml_.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
    if (xml_.hasError()) return fail("bad <" + xml_.name().toString().toStdString() + ">");
    *text = content.toStdString();
    return true;
  }

  bool readValue(PlistValue* out, int depth) {
    if (depth > kPlistMaxDepth) return fail("nested too deeply");
    const QString tag = xml_.name().toString();
    PlistValue value;
    std::string text;
    if (tag == u"dict") {
      value.type = PlistType::dict;
      if (!readDict(&value, depth)) return false;
    } else if (tag == u"array") {
      value.type = PlistType::array;
      while (nextElement()) {
        PlistValue item;
        if (!readValue(&item, depth + 1)) return false;
        value.items.push_back(std::move(item));
      }
      if (!error_.empty() || xml_.tokenType() != QXmlStreamReader::EndElement) return fail("unterminated <array>");
    } else if (tag == u"string") {
      value.type = PlistType::string;
      if (!readLeafText(&value.text)) return false;
    } else if (tag == u"date") {
      value.type = PlistType::date;
      if (!readLeafText(&value.text)) return false;
    } else if (tag == u"integer") {
      value.type = PlistType::integer;
      if (!readLeafText(&text)) return false;
      if (!parseInteger(trimmed(text), &value.integer)) return fail("bad <integer> \"" + text + "\"");
    } else if (tag == u"real") {
      value.type = PlistType::real;
      if (!readLeafText(&text)) return false;
      if (!parseReal(trimmed(text), &value.real)) return fail("bad <real> \"" + text + "\"");
    } else if (tag == u"true" || tag == u"false") {
      value.type = PlistType::boolean;
      value.flag = tag == u"true";
      if (!readLeafText(&text)) return false;
      if (!trimmed(text).empty()) return fail("text inside <" + tag.toStdString() + ">");
    } else if (tag == u"data") {
      value.type = PlistType::data;
      if (!readLeafText(&text)) return false;
      if (!decodeBase64(text, &value.data)) return fail("bad base64 in <data>");
    } else {
      return fail("unknown element <" + tag.toStdString() + ">");
    }
    *out = std::move(value);
    return true;
  }

  bool readDict(PlistValue* dict, int depth) {
    while (nextElement()) {
      if (xml_.name() != u"key") return fail("a <dict> entry without <key>");
      std::string key;
      if (!readLeafText(&key)) return false;
      if (!nextElement()) return fail("no value for key \"" + key + "\"");
      PlistValue value;
      if (!readValue(&value, depth + 1)) return false;
      auto found = std::find_if(dict->entries.begin(), dict->entries.end(),
                                [&](const PlistEntry& entry) { return entry.key == key; });
      if (found != dict->entries.end()) found->value = std::move(value);
      else dict->entries.push_back({std::move(key), std::move(value)});
    }
    if (!error_.empty() || xml_.tokenType() != QXmlStreamReader::EndElement) return fail("unterminated <dict>");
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

  static bool decodeBase64(const std::string& text, std::string* out) {
    QByteArray compact;
    for (char c : text)
      if (c != ' ' && c != '\t' && c != '\r' && c != '\n') compact.append(c);
    auto decoded = QByteArray::fromBase64Encoding(compact, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) return false;
    *out = decoded.decoded.toStdString();
    return true;
  }

  QXmlStreamReader xml_;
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
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) {
    if (error) *error = "cannot read " + path + ": " + file.errorString().toStdString();
    return false;
  }
  QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    if (error) *error = "cannot read " + path + ": " + file.errorString().toStdString();
    return false;
  }
  std::string reason;
  if (!ParsePlist(std::string_view(bytes.constData(), size_t(bytes.size())), root, &reason)) {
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
