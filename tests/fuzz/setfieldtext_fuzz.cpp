// Fuzz entry of setting a field's text from a file: any bytes as a file (or as the "TXT.rtf" of a
// package folder) under a name and format word chosen by the first byte, read by `set the text
// of field to [format] file` (by its POSIX path) in a program session over the fixture of fields. The statement must
// end in 0 or one of its file errors, leave no line feed in the field's text (but raw content,
// which goes in as `put` puts it), and leave the live handles where they were once the session's
// windows and script are closed (an input that does not is run once more, since the engine keeps
// what it loads on first use).
//
// Input: a byte whose low three bits pick the format word, the next three the name's extension
// and whose top bit packages the file; then the file's bytes.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/memory.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzsupport.h"
#include "tests/fuzz/fuzztoolkit.h"
#include "tests/scripts/goldenfixtures.h"
#include "tests/scripts/scriptsession.h"

namespace {

constexpr const char* kFormats[] = {"", "text ", "raw ", "rtf ", "rtfd ", "utf8 ", "utxt ", "text "};
constexpr const char* kExtensions[] = {".txt", ".rtf", ".rtfd", ".utxt", ".utf8", ".plist", ".txtn", ""};
// What a file read may end in: memory, an empty file, a file that cannot be opened or found, RTF
// that cannot be read, access refused.
constexpr short kFileResults[] = {0, 37, 163, 183, 186, 191, 235};

bool balancedrun(const std::string& format, const std::string& path) {
  scriptsession& s = fuzzsession();
  const long before = LiveHandleCount();
  fuzzcheck(s.setscript("on fill\r  set the text of card field \"Plain\" to " + format + "file \"" + path +
                        "\"\rend fill\ron check\r  put card field \"Plain\"\rend check\r"));
  fixtureproject project;
  fuzzcheck(goldenfixture("putfields", &project));
  fuzzcheck(s.openproject(project, "setfieldtext.kv45") == 0);
  const short result = s.send("fill");
  fuzzcheck(std::find(std::begin(kFileResults), std::end(kFileResults), result) != std::end(kFileResults));
  fuzzcheck(s.send("check") == 0 && (format == "raw " || s.messagebox().find('\n') == std::string::npos));
  s.closewindows();
  deletedeferred();
  s.closescript();
  return LiveHandleCount() == before;
}

}  // namespace

int fuzzsetfieldtext(const std::uint8_t* data, std::size_t size) {
  fuzzinput input(data, size);
  const UInt8 choice = input.byte();
  const std::string format = kFormats[choice & 7];
  const std::filesystem::path path = fuzzfolder() + "/in" + kExtensions[(choice >> 3) & 7];
  const bool packaged = (choice & 0x80) != 0;
  const std::string bytes(textof(input.rest()));
  std::filesystem::remove_all(path);
  std::filesystem::path file = path;
  if (packaged) {
    std::filesystem::create_directory(file);
    file /= "TXT.rtf";
  }
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
  if (!balancedrun(format, path.string())) fuzzcheck(balancedrun(format, path.string()));
  std::filesystem::remove_all(path);
  return 0;
}
