// Preference domains: typed key/value settings of one application each, kept across runs.
#pragma once

#include <optional>
#include <string>
#include <string_view>

enum class PrefType { string, number, boolean, data };

struct PrefValue {
  PrefType type;
  std::string text;     // string: UTF-8
  double number = 0;    // number
  bool flag = false;    // boolean
  std::string data;     // data: raw bytes
};

// The engine's own domain: Info.plist "CFBundleIdentifier", "org.kestravox.engine" without one.
const std::string& EnginePreferenceDomain();

// A domain is a name such as "org.kestravox.engine"; names that could leave the preference folder
// (empty, with a slash or backslash, starting with a period, with control characters) are refused:
// reads find nothing and writes fail.
std::optional<PrefValue> PrefRead(std::string_view domain, std::string_view key);
bool PrefWrite(std::string_view domain, std::string_view key, const PrefValue& value);
// True when the key is absent afterwards.
bool PrefRemove(std::string_view domain, std::string_view key);
// Writes the domain's changes to disk and takes in those other processes made; true when written.
bool PrefSynchronize(std::string_view domain);

// The file that holds a domain: $XDG_CONFIG_HOME/kestravox/<domain>.conf ($HOME/.config without
// XDG_CONFIG_HOME); empty for a refused domain name or when neither folder is known.
std::string PrefDomainFile(std::string_view domain);
