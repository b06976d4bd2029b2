// Fuzz entry of path texts a script names: the first byte picks the filter, the rest is the path
// that findfile seeks (the user asked answers nothing) and whose extensions are taken. A find
// names a folder; an extension starts with its dot and holds at most five bytes.
#include <cstring>
#include <string>

#include "dialogs/choosers.h"
#include "dialogs/console.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "shell/globals.h"
#include "system/chooserroutes.h"
#include "system/locate.h"
#include "system/pathops.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzsupport.h"

int fuzzlocate(const std::uint8_t* data, std::size_t size) {
  fuzzinput input(data, size);
  const UInt8 filter = input.byte();
  const std::string text(textof(input.rest()));
  const dialogconsolehooks saved = dialogconsole;
  dialogconsole.readline = [](std::string*, bool) { return false; };
  dialogconsole.writeline = [](std::string_view) {};
  chooserhooks.choosefile = choosefile;
  // The remembered folders of entries before stay out of this one's balance.
  const Handle remembered = mainglobals.dirlist;
  mainglobals.dirlist = nullptr;
  {
    const handlebalance balance;
    Handle path = handleof(text);
    Str255 name{};
    SInt16 volume = 0;
    SInt32 folder = 0;
    constexpr OSType kTypes[] = {0, fourcc("APPL"), fourcc("TEXT"), fourcc("TQAx")};
    OSType type = kTypes[filter & 3];
    OSType creator = (filter & 4) ? fourcc("****") : (filter & 8) ? fourcc("TQAx") : 0;
    FSRef ref{};
    const SInt32 found = findfile(path, name, &volume, &folder, &type, &creator, (filter & 16) ? &ref : nullptr);
    fuzzcheck(found == 0 || found == 1);
    fuzzcheck(found == 0 || (folder != 0 && volume != 0));
    DisposeHandle(path);
    if (mainglobals.dirlist != nullptr) DisposeHandle(mainglobals.dirlist);
  }
  mainglobals.dirlist = remembered;
  dialogconsole = saved;
  char extension[6] = {};
  grabpathextension(text.c_str(), extension);
  const size_t length = std::strlen(extension);
  fuzzcheck(length == 0 || (length >= 2 && length <= 5 && extension[0] == '.'));
  Str255 name, out;
  SetPascal(name, text);
  grabfilextension(name, out);
  fuzzcheck(out[0] == 0 || (out[1] == '.' && out[0] <= name[0]));
  return 0;
}
