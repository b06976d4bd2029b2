// Desktop entries (*.desktop) and mimeapps.list: the installed programs of a desktop, how to start
// them, and which one opens a type of document.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// What the engine reads of the [Desktop Entry] group.
struct DesktopEntry {
  std::string name;                    // Name
  std::string exec;                    // Exec, its string escapes undone
  std::string icon;                    // Icon
  bool hidden = false;                 // Hidden=true: the entry counts as deleted
  bool terminal = false;               // Terminal=true: the program runs in a terminal
  std::vector<std::string> mimetypes;  // MimeType, the types it opens
  std::string version;                 // X-Kestravox-Version: the program's version text
  std::string minimumsystem;           // X-Kestravox-MinimumSystemVersion
};

// Reads the entry's text; false when it has no [Desktop Entry] group.
bool parsedesktopentry(std::string_view text, DesktopEntry* entry);

// Splits an Exec value into its words by the entry quoting rules (no shell reads it): words are
// separated by spaces or tabs; inside double quotes a backslash keeps the next of " ` $ \. False
// when a quote is left open or a quoted word ends in a lone backslash.
bool splitexec(std::string_view exec, std::vector<std::string>* words);

// The program's argument vector for documents (absolute POSIX paths): %f and %u a standalone word
// taking the first document (a path, or its file URL), %F and %U one word per document, %i the
// words --icon and the icon when there is one, %c the name, %k the entry's own path, %% a percent
// sign; other field codes are dropped. False when Exec is empty or cannot be split.
bool execarguments(const DesktopEntry& entry, std::string_view entrypath, const std::vector<std::string>& documents,
                   std::vector<std::string>* arguments);

// A POSIX path as a file URL, with the bytes outside the unreserved set and '/' percent-escaped.
std::string fileurlofpath(std::string_view path);

// The entries that mimeapps.list text names as default programs of the type ([Default
// Applications], "type=a.desktop;b.desktop;"), in its order.
std::vector<std::string> mimeappsdefaults(std::string_view text, std::string_view type);
