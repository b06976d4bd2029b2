// Preference domains: typed key/value settings of one application each, kept across runs.
//
// Each domain is one settings file in the INI form of inifile.h (see PrefDomainFile), the form
// Qt's settings classes use, so that files written by earlier versions read the same. Every
// value is stored as text that begins with its type, so that types survive the text form:
//   string:<text>        the UTF-8 text as it is
//   number:<decimal>     the shortest decimal form that reads back as the same double
//   boolean:true | boolean:false
//   data:<base64>        the bytes, base64-encoded
// A value without one of these prefixes (written by hand or by another program) reads as a string
// holding the whole text (a list, being no text, as an empty string); a value stored as bytes
// (@ByteArray) reads as data.
//
// A domain is read when first used and kept for the run, with the changes made since it was last
// synchronised; synchronising reads the file again, applies those changes and, when there were
// any, writes the whole file to a temporary file beside it and renames that over it. A file that
// was damaged when read, or a write that failed, makes every later synchronisation of the domain
// answer false.
#include "platform/core/preferences.h"

#include "platform/core/base64.h"
#include "platform/core/bundle.h"
#include "platform/core/files/homefolders.h"
#include "platform/core/files/wholefile.h"
#include "platform/core/inifile.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <vector>

namespace {

constexpr std::string_view kDefaultEngineDomain = "org.kestravox.engine";

bool isAcceptableDomain(std::string_view domain) {
  if (domain.empty() || domain.front() == '.') return false;
  for (unsigned char c : domain)
    if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F) return false;
  return true;
}

struct Domain {
  std::string file;
  IniEntries entries;                                                 // the file with the changes
  std::map<std::string, std::optional<std::string>, std::less<>> changes;  // written value or removal
  bool faulty = false;
};

// Reads the domain's file into *entries; a missing file is an empty one. False when it cannot be
// read; that and damage mark the domain faulty.
bool readDomainFile(Domain* domain, IniEntries* entries, bool* exists) {
  std::string text;
  const bool whole = ReadWholeFile(domain->file, &text);
  *exists = whole || (errno != ENOENT && errno != ENOTDIR);
  const bool read = whole || !*exists;
  if (!read || !parseinifile(text, entries)) domain->faulty = true;
  return read;
}

// Writes the text to a temporary file beside the domain's file and renames it over that, keeping
// the old file's permissions; the folder is made when missing.
bool writeDomainFile(const Domain& domain, const std::string& text) {
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(domain.file).parent_path(), ignored);
  return ReplaceWholeFile(domain.file, domain.file + ".XXXXXX", text, ReplacementMode(domain.file));
}

// One copy per domain for the whole run, so unsynchronised changes are seen by later reads.
Domain* domainFor(std::string_view name) {
  static std::map<std::string, Domain, std::less<>> open;
  auto found = open.find(name);
  if (found != open.end()) return &found->second;
  std::string file = PrefDomainFile(name);
  if (file.empty()) return nullptr;
  Domain& domain = open.emplace(std::string(name), Domain{std::move(file), {}, {}, false}).first->second;
  bool exists;
  readDomainFile(&domain, &domain.entries, &exists);
  return &domain;
}

void change(Domain* domain, const std::string& key, std::optional<std::string> written) {
  if (written) domain->entries[key] = *written;
  else domain->entries.erase(key);
  domain->changes[key] = std::move(written);
}

PrefValue typed(PrefType type) {
  PrefValue value{};
  value.type = type;
  return value;
}

std::string encode(const PrefValue& value) {
  switch (value.type) {
    case PrefType::string:
      return "string:" + value.text;
    case PrefType::number: {
      char digits[32];
      auto end = std::to_chars(digits, digits + sizeof digits, value.number).ptr;
      return "number:" + std::string(digits, end);
    }
    case PrefType::boolean:
      return value.flag ? "boolean:true" : "boolean:false";
    case PrefType::data:
      return "data:" + encodebase64(value.data);
  }
  return {};
}

std::optional<PrefValue> decode(std::string_view written) {
  IniValue stored = readinivalue(written);
  if (stored.kind == IniValueKind::invalid) return std::nullopt;
  if (stored.kind == IniValueKind::bytes) {
    PrefValue value = typed(PrefType::data);
    value.data = std::move(stored.content);
    return value;
  }
  const std::string_view view(stored.content);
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
    PrefValue value = typed(PrefType::data);
    if (decodebase64(*data, &value.data)) return value;
  } else if (auto string = payload("string:")) {
    PrefValue value = typed(PrefType::string);
    value.text = std::string(*string);
    return value;
  }
  PrefValue value = typed(PrefType::string);
  value.text = std::move(stored.content);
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
  const std::string folder = UserConfigFolder();
  if (folder.empty()) return {};
  return folder + "/kestravox/" + std::string(domain) + ".conf";
}

std::optional<PrefValue> PrefRead(std::string_view domain, std::string_view key) {
  Domain* open = domainFor(domain);
  if (open == nullptr || key.empty()) return std::nullopt;
  auto found = open->entries.find(normalinikey(key));
  if (found == open->entries.end()) return std::nullopt;
  return decode(found->second);
}

bool PrefWrite(std::string_view domain, std::string_view key, const PrefValue& value) {
  Domain* open = domainFor(domain);
  if (open == nullptr || key.empty()) return false;
  const std::string normal = normalinikey(key);
  if (!normal.empty()) change(open, normal, inivaluetext(encode(value)));
  return true;
}

bool PrefRemove(std::string_view domain, std::string_view key) {
  Domain* open = domainFor(domain);
  if (open == nullptr || key.empty()) return false;
  const std::string normal = normalinikey(key);
  if (normal.empty()) return true;
  // The key goes with the keys of its group, as a group of that name would.
  std::vector<std::string> doomed;
  for (auto it = open->entries.lower_bound(normal); it != open->entries.end(); ++it) {
    const std::string& candidate = it->first;
    if (candidate.compare(0, normal.size(), normal) != 0) break;
    if (candidate.size() == normal.size() || candidate[normal.size()] == '/') doomed.push_back(candidate);
  }
  for (const std::string& gone : doomed) change(open, gone, std::nullopt);
  return true;
}

bool PrefSynchronize(std::string_view domain) {
  Domain* open = domainFor(domain);
  if (open == nullptr) return false;
  IniEntries current;
  bool exists;
  if (!readDomainFile(open, &current, &exists)) return false;
  for (const auto& [key, written] : open->changes) {
    if (written) current[key] = *written;
    else current.erase(key);
  }
  // Nothing is written without changes, nor an empty file where there was none.
  const bool needsWrite = !open->changes.empty() && (exists || !current.empty());
  if (needsWrite && !writeDomainFile(*open, writeinifile(current))) open->faulty = true;
  else open->changes.clear();
  open->entries = std::move(current);
  return !open->faulty;
}
