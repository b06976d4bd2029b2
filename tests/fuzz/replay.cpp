// Replays every file of every fuzz corpus through its target's entry, so that a regression of any
// input that once found a fault (and of every seed) is caught without clang or libFuzzer.
//
// Usage: fuzz_replay <corpus folder>, holding one folder per target.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "tests/fuzz/fuzzentries.h"

// Qt's font caches live until exit: not leaks of ours (sanitizer builds).
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\nleak:libQt6\n"; }

namespace {

struct target {
  const char* name;
  int (*entry)(const std::uint8_t*, std::size_t);
};

constexpr target kTargets[] = {
    {"atomize", fuzzatomize},           {"store", fuzzstore},         {"packed", fuzzpacked},
    {"bitmap", fuzzbitmap},             {"resourcefork", fuzzresourcefork}, {"appledouble", fuzzappledouble},
    {"fonttable", fuzzfonttable},       {"plist", fuzzplist},         {"script", fuzzscript},
    // Beside the script entry: entries of single readers set up a script state of their own.
    {"setfieldtext", fuzzsetfieldtext},
    {"resourcebook", fuzzresourcebook}, {"menutext", fuzzmenutext},  {"picture", fuzzpicture},
    {"fieldtext", fuzzfieldtext},       {"textformats", fuzztextformats}, {"textedit", fuzztextedit},
    {"anchortext", fuzzanchortext},
    {"tsmevent", fuzztsmevent},
    {"hittest", fuzzhittest},
    {"frameregions", fuzzframeregions},
    {"icons", fuzzicons},               {"renderers", fuzzrenderers},
    {"indent", fuzzindent},
    {"imagefiles", fuzzimagefiles},
    {"controldata", fuzzcontroldata},
    {"pictinfo", fuzzpictinfo},
    {"pictureinfo", fuzzpictureinfo},
    {"rulerinfo", fuzzrulerinfo},
    {"userpanetext", fuzzuserpanetext},
    {"filterlist", fuzzfilterlist},
    {"fieldlists", fuzzfieldlists},
    {"clipboard", fuzzclipboard},
    {"foreignclipboard", fuzzforeignclipboard},
    {"foreigndrag", fuzzforeigndrag},
    {"foreigndrop", fuzzforeigndrop},
    {"binaryplist", fuzzbinaryplist},
    {"textencodings", fuzztextencodings},
    {"scriptencodings", fuzzscriptencodings},
    {"extdata", fuzzextdata},
    {"scanobj", fuzzscanobj},
    {"inifile", fuzzinifile},
    {"desktopentry", fuzzdesktopentry},
    {"scriptstorage", fuzzscriptstorage},
    {"machineprofile", fuzzmachineprofile},
    {"linecollect", fuzzlinecollect},
    {"sndresource", fuzzsndresource},
    {"datetime", fuzzdatetime},
    {"flippers", fuzzflippers},
    {"userdirs", fuzzuserdirs},
    {"mountinfo", fuzzmountinfo},
    {"externalimage", fuzzexternalimage},
    {"filenames", fuzzfilenames}, {"locate", fuzzlocate}, {"dialogs", fuzzdialogs},
    {"rtfreader", fuzzrtfreader},
    {"rtfroundtrip", fuzzrtfroundtrip},
    {"rtfstream", fuzzrtfstream},
    {"fieldobjects", fuzzfieldobjects},
    {"resourcedialogs", fuzzresourcedialogs},
    {"menuresources", fuzzmenuresources},
    {"paintlists", fuzzpaintlists},
    {"paintpaste", fuzzpaintpaste},
    {"learnedwords", fuzzlearnedwords},
    {"spelling", fuzzspelling},
    {"plaintext", fuzzplaintext},
    {"rtfdocument", fuzzrtfdocument},
    {"calendarstore", fuzzcalendarstore},
    {"documents", fuzzdocuments},
    {"itemtexts", fuzzitemtexts},
    {"picturegather", fuzzpicturegather},
    {"findmatch", fuzzfindmatch}, {"arithmetic", fuzzarithmetic},
    {"remotereply", fuzzremotereply}, {"udisksreply", fuzzudisksreply}, {"busevent", fuzzbusevent},
    {"appleevent", fuzzappleevent}, {"mace", fuzzmace},
    {"programaddress", fuzzprogramaddress},
    {"instrumentreply", fuzzinstrumentreply},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
    return 2;
  }
  int missing = 0;
  for (const target& t : kTargets) {
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / t.name;
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(folder))
      for (const auto& item : std::filesystem::directory_iterator(folder))
        if (item.is_regular_file()) files.push_back(item.path());
    if (files.empty()) {
      std::fprintf(stderr, "%s: no corpus\n", t.name);
      ++missing;
      continue;
    }
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
      // Named before the run: a broken invariant traps, and this is the last line then.
      std::fprintf(stderr, "%s\n", path.c_str());
      std::ifstream in(path, std::ios::binary);
      const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
      t.entry(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    std::printf("%s: %zu inputs\n", t.name, files.size());
  }
  return missing == 0 ? 0 : 1;
}
