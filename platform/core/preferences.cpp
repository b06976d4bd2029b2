// Preference domains: typed key/value settings of one application each, kept across runs.
//
// Each domain is one INI file read and written through QSettings (see PrefDomainFile). Every
// value is stored as text that begins with its type, so that types survive the text form:
//   string:<text>        the UTF-8 text as it is
//   number:<decimal>     the shortest decimal form that reads back as the same double
//   boolean:true | boolean:false
//   data:<base64>        the bytes, base64-encoded
// A value without one of these prefixes (written by hand or by another program) reads as a string
// holding the whole text; a value Qt itself stored as bytes (@ByteArray) reads as data.
#include "platform/core/preferences.h"

#include "platform/core/bundle.h"

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QVariant>

#include <charconv>
#include <cstdlib>
#include <map>
#include <memory>

namespace {

constexpr std::string_view kDefaultEngineDomain = "org.kestravox.engine";

bool isAcceptableDomain(std::string_view domain) {
  if (domain.empty() || domain.front() == '.') return false;
  for (unsigned char c : domain)
    if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F) return false;
  return true;
}

QString keyOf(std::string_view key) { return QString::fromUtf8(key.data(), qsizetype(key.size())); }

// One QSettings per domain for the whole run, so unsynchronised changes are seen by later reads.
QSettings* settingsFor(std::string_view domain) {
  static std::map<std::string, std::unique_ptr<QSettings>, std::less<>> open;
  auto found = open.find(domain);
  if (found != open.end()) return found->second.get();
  std::string file = PrefDomainFile(domain);
  if (file.empty()) return nullptr;
  auto settings = std::make_unique<QSettings>(QString::fromStdString(file), QSettings::IniFormat);
  return open.emplace(std::string(domain), std::move(settings)).first->second.get();
}

PrefValue typed(PrefType type) {
  PrefValue value{};
  value.type = type;
  return value;
}

QString encode(const PrefValue& value) {
  switch (value.type) {
    case PrefType::string:
      return QStringLiteral("string:") + QString::fromStdString(value.text);
    case PrefType::number: {
      char digits[32];
      auto end = std::to_chars(digits, digits + sizeof digits, value.number).ptr;
      return QStringLiteral("number:") + QString::fromLatin1(digits, end - digits);
    }
    case PrefType::boolean:
      return value.flag ? QStringLiteral("boolean:true") : QStringLiteral("boolean:false");
    case PrefType::data:
      return QStringLiteral("data:") +
             QString::fromLatin1(QByteArray(value.data.data(), qsizetype(value.data.size())).toBase64());
  }
  return {};
}

std::optional<PrefValue> decode(const QVariant& stored) {
  if (stored.metaType().id() == QMetaType::QByteArray) {
    PrefValue value = typed(PrefType::data);
    value.data = stored.toByteArray().toStdString();
    return value;
  }
  const std::string text = stored.toString().toStdString();
  const std::string_view view(text);
  auto payload = [&](std::string_view prefix) -> std::optional<std::string_view> {
    if (view.substr(0, prefix.size()) != prefix) return std::nullopt;
    return view.substr(prefix.size());
  };
  if (auto number = payload("number:")) {
    PrefValue value = typed(PrefType::number);
    auto [end, status] = std::from_chars(number->data(), number->data() + number->size(), value.number);
    if (status == std::errc() && end == number->data() + number->size() && !number->empty()) return value;
  } else if (auto flag = payload("boolean:")) {
    if (*flag == "true" || *flag == "false") {
      PrefValue value = typed(PrefType::boolean);
      value.flag = *flag == "true";
      return value;
    }
  } else if (auto data = payload("data:")) {
    auto decoded = QByteArray::fromBase64Encoding(QByteArray(data->data(), qsizetype(data->size())),
                                                  QByteArray::AbortOnBase64DecodingErrors);
    if (decoded) {
      PrefValue value = typed(PrefType::data);
      value.data = decoded.decoded.toStdString();
      return value;
    }
  } else if (auto string = payload("string:")) {
    PrefValue value = typed(PrefType::string);
    value.text = std::string(*string);
    return value;
  }
  PrefValue value = typed(PrefType::string);
  value.text = text;
  return value;
}

}  // namespace

const std::string& EnginePreferenceDomain() {
  static const std::string domain = [] {
    std::optional<std::string> identifier = BundleInfoString("CFBundleIdentifier");
    if (identifier && isAcceptableDomain(*identifier)) return *identifier;
    return std::string(kDefaultEngineDomain);
  }();
  return domain;
}

std::string PrefDomainFile(std::string_view domain) {
  if (!isAcceptableDomain(domain)) return {};
  std::string folder;
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  if (config != nullptr && config[0] == '/') folder = config;
  else if (home != nullptr && home[0] == '/') folder = std::string(home) + "/.config";
  else return {};
  return folder + "/kestravox/" + std::string(domain) + ".conf";
}

std::optional<PrefValue> PrefRead(std::string_view domain, std::string_view key) {
  QSettings* settings = settingsFor(domain);
  if (settings == nullptr || key.empty()) return std::nullopt;
  QVariant stored = settings->value(keyOf(key));
  if (!stored.isValid()) return std::nullopt;
  return decode(stored);
}

bool PrefWrite(std::string_view domain, std::string_view key, const PrefValue& value) {
  QSettings* settings = settingsFor(domain);
  if (settings == nullptr || key.empty()) return false;
  settings->setValue(keyOf(key), encode(value));
  return true;
}

bool PrefRemove(std::string_view domain, std::string_view key) {
  QSettings* settings = settingsFor(domain);
  if (settings == nullptr || key.empty()) return false;
  settings->remove(keyOf(key));
  return true;
}

bool PrefSynchronize(std::string_view domain) {
  QSettings* settings = settingsFor(domain);
  if (settings == nullptr) return false;
  settings->sync();
  return settings->status() == QSettings::NoError;
}
