// Fuzz entry of the desktop-entry reader: any text read as an entry and as mimeapps.list. The
// entry's lists hold no empty item and no separator; an Exec that splits comes back as the same
// words when they are quoted again; field codes expand to whole arguments, each document path
// once per %F; and the defaults of every type the text names hold no separator.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/desktopentry.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzsupport.h"

namespace {

std::string quoted(const std::vector<std::string>& words) {
  std::string exec;
  for (const std::string& w : words) {
    exec += exec.empty() ? "\"" : " \"";
    for (const char c : w) {
      if (c == '"' || c == '`' || c == '$' || c == '\\') exec.push_back('\\');
      exec.push_back(c);
    }
    exec.push_back('"');
  }
  return exec;
}

void checklist(const std::vector<std::string>& items) {
  for (const std::string& item : items) fuzzcheck(!item.empty() && item.find(';') == std::string::npos);
}

}  // namespace

int fuzzdesktopentry(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = textof({data, size});
  DesktopEntry entry;
  if (parsedesktopentry(text, &entry)) {
    checklist(entry.mimetypes);
    std::vector<std::string> words;
    if (splitexec(entry.exec, &words)) {
      std::vector<std::string> again;
      fuzzcheck(splitexec(quoted(words), &again) && again == words);
    }
    const std::vector<std::string> documents{"/tmp/a b", "/tmp/-x"};
    std::vector<std::string> args;
    if (execarguments(entry, "/apps/x.desktop", documents, &args)) {
      fuzzcheck(!args.empty() && !args.front().empty());
      const long codes = std::count(words.begin(), words.end(), "%F");
      fuzzcheck(std::count(args.begin(), args.end(), documents[1]) >= codes);
    }
  }
  // Every key of the text, tried as a type of mimeapps.list.
  for (size_t at = 0; at < text.size();) {
    const size_t end = std::min(text.find('\n', at), text.size());
    const std::string_view line = text.substr(at, end - at);
    if (const size_t equals = line.find('='); equals != std::string_view::npos)
      checklist(mimeappsdefaults(text, line.substr(0, equals)));
    at = end + 1;
  }
  return 0;
}
