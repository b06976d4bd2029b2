// Fuzz entry of the user-folder file reader: any text read for each key the engine asks; a value
// found is an absolute path that the text holds as written, "$HOME" and carriage returns apart.
#include <string>

#include "platform/core/files/userdirs.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzsupport.h"

int fuzzuserdirs(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = textof({data, size});
  constexpr std::string_view kHome = "/home/someone";
  std::string lines(text);
  std::erase(lines, '\r');
  for (std::string_view key : {"XDG_DESKTOP_DIR", "XDG_DOCUMENTS_DIR", "XDG_MUSIC_DIR", "XDG_PICTURES_DIR",
                               "XDG_VIDEOS_DIR"}) {
    const std::optional<std::string> value = UserDirsValue(text, key, kHome);
    if (!value) continue;
    fuzzcheck(value->starts_with('/') && value->find('"') == std::string::npos);
    const std::string_view written = value->starts_with(kHome) ? std::string_view(*value).substr(kHome.size()) : *value;
    fuzzcheck(lines.find(written) != std::string::npos);
  }
  return 0;
}
