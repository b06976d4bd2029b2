// Desktop entries and mimeapps.list.
//
// Both files are UTF-8 text in lines ended by LF (a CR before it is dropped):
//   # ...            a comment; blank lines are ignored too.
//   [group]          starts a group; an entry's keys are in [Desktop Entry], the default
//                    programs of mimeapps.list in [Default Applications]. A header without "]"
//                    starts no group: the lines below it belong to none.
//   Key=value        white space around the key and before the value is dropped. A key with a
//                    locale ("Name[de]") is another key: only the plain keys are read. The first
//                    line of a key counts.
// String values undo the escapes \s (space) \n \t \r \\; a backslash before another character
// stays as it is. Lists (MimeType, the programs of a type) are separated by ';', a trailing one
// allowed. Booleans are "true" or "false".
// Exec, after the string escapes, is split into words by spaces and tabs; a word may be quoted
// with double quotes, inside which \" \` \$ \\ stand for the second character. Field codes (%f...)
// are expanded by execarguments.
#include "platform/core/desktopentry.h"

#include <map>

namespace {

constexpr std::string_view kEntryGroup = "Desktop Entry";
constexpr std::string_view kDefaultsGroup = "Default Applications";

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The plain keys of one group, each with the value of its first line.
std::map<std::string, std::string, std::less<>> groupkeys(std::string_view text, std::string_view group,
                                                         bool* seen = nullptr) {
  std::map<std::string, std::string, std::less<>> keys;
  bool inside = false;
  if (seen != nullptr) *seen = false;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::string_view bare = trimmed(line);
    if (bare.empty() || bare.front() == '#') continue;
    if (bare.front() == '[') {
      const size_t close = bare.find(']');
      inside = close != std::string_view::npos && bare.substr(1, close - 1) == group;
      if (inside && seen != nullptr) *seen = true;
      continue;
    }
    const size_t equals = bare.find('=');
    if (!inside || equals == std::string_view::npos) continue;
    const std::string_view key = trimmed(bare.substr(0, equals));
    if (key.empty() || key.find('[') != std::string_view::npos) continue;
    keys.emplace(std::string(key), std::string(trimmed(bare.substr(equals + 1))));
  }
  return keys;
}

std::string unescaped(std::string_view value) {
  std::string out;
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '\\' || i + 1 == value.size()) {
      out.push_back(value[i]);
      continue;
    }
    switch (value[i + 1]) {
      case 's': out.push_back(' '); break;
      case 'n': out.push_back('\n'); break;
      case 't': out.push_back('\t'); break;
      case 'r': out.push_back('\r'); break;
      case '\\': out.push_back('\\'); break;
      default: out.push_back('\\'); continue;
    }
    ++i;
  }
  return out;
}

std::vector<std::string> listitems(std::string_view value) {
  std::vector<std::string> items;
  while (!value.empty()) {
    const size_t end = value.find(';');
    const std::string_view item = trimmed(value.substr(0, end));
    if (!item.empty()) items.push_back(unescaped(item));
    value = end == std::string_view::npos ? std::string_view() : value.substr(end + 1);
  }
  return items;
}

template <typename Keys>
std::string keyvalue(const Keys& keys, std::string_view key) {
  const auto found = keys.find(key);
  return found == keys.end() ? std::string() : unescaped(found->second);
}

bool isquotedescape(char c) { return c == '"' || c == '`' || c == '$' || c == '\\'; }

}  // namespace

bool parsedesktopentry(std::string_view text, DesktopEntry* entry) {
  bool seen = false;
  const auto keys = groupkeys(text, kEntryGroup, &seen);
  if (!seen) return false;
  *entry = DesktopEntry{};
  entry->name = keyvalue(keys, "Name");
  entry->exec = keyvalue(keys, "Exec");
  entry->icon = keyvalue(keys, "Icon");
  entry->hidden = keyvalue(keys, "Hidden") == "true";
  entry->terminal = keyvalue(keys, "Terminal") == "true";
  if (const auto types = keys.find("MimeType"); types != keys.end()) entry->mimetypes = listitems(types->second);
  entry->version = keyvalue(keys, "X-Kestravox-Version");
  entry->minimumsystem = keyvalue(keys, "X-Kestravox-MinimumSystemVersion");
  return true;
}

bool splitexec(std::string_view exec, std::vector<std::string>* words) {
  words->clear();
  std::string word;
  bool inword = false, quoted = false;
  for (size_t i = 0; i < exec.size(); ++i) {
    const char c = exec[i];
    if (quoted) {
      if (c == '"') {
        quoted = false;
      } else if (c == '\\') {
        if (i + 1 == exec.size()) return false;
        // Only the four characters are escaped; before another one the backslash is itself.
        if (isquotedescape(exec[i + 1])) ++i;
        word.push_back(exec[i]);
      } else {
        word.push_back(c);
      }
    } else if (c == ' ' || c == '\t' || c == '\n') {
      if (inword) words->push_back(std::move(word));
      word.clear();
      inword = false;
    } else if (c == '"') {
      quoted = inword = true;
    } else {
      word.push_back(c);
      inword = true;
    }
  }
  if (quoted) return false;
  if (inword) words->push_back(std::move(word));
  return true;
}

std::string fileurlofpath(std::string_view path) {
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string url = "file://";
  for (const char c : path) {
    const unsigned char u = static_cast<unsigned char>(c);
    const bool plain = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '-' ||
                       u == '.' || u == '_' || u == '~' || u == '/';
    if (plain) {
      url.push_back(c);
    } else {
      url.push_back('%');
      url.push_back(kHex[u >> 4]);
      url.push_back(kHex[u & 15]);
    }
  }
  return url;
}

bool execarguments(const DesktopEntry& entry, std::string_view entrypath, const std::vector<std::string>& documents,
                   std::vector<std::string>* arguments) {
  arguments->clear();
  std::vector<std::string> words;
  // The first word is the program: a field code there would run a document.
  if (!splitexec(entry.exec, &words) || words.empty() || words.front().starts_with('%')) return false;
  for (const std::string& word : words) {
    if (word == "%f" || word == "%u") {
      if (!documents.empty()) arguments->push_back(word == "%f" ? documents.front() : fileurlofpath(documents.front()));
      continue;
    }
    if (word == "%F" || word == "%U") {
      for (const std::string& d : documents) arguments->push_back(word == "%F" ? d : fileurlofpath(d));
      continue;
    }
    if (word == "%i") {
      if (!entry.icon.empty()) {
        arguments->push_back("--icon");
        arguments->push_back(entry.icon);
      }
      continue;
    }
    std::string expanded;
    for (size_t i = 0; i < word.size(); ++i) {
      if (word[i] != '%' || i + 1 == word.size()) {
        expanded.push_back(word[i]);
        continue;
      }
      switch (word[++i]) {
        case '%': expanded.push_back('%'); break;
        case 'c': expanded += entry.name; break;
        case 'k': expanded += entrypath; break;
        default: break;  // a field code with no place inside a word
      }
    }
    arguments->push_back(std::move(expanded));
  }
  // A program word that expanded to nothing starts nothing.
  return !arguments->empty() && !arguments->front().empty();
}

std::vector<std::string> mimeappsdefaults(std::string_view text, std::string_view type) {
  const auto keys = groupkeys(text, kDefaultsGroup);
  const auto found = keys.find(type);
  return found == keys.end() ? std::vector<std::string>() : listitems(found->second);
}
