// Opening the documents of the launch and of the open-documents event.
#include "system/opendocs.h"

#include <string>
#include <vector>

#include "platform/core/console.h"
#include "platform/core/files/catalog.h"
#include "platform/core/macroman.h"
#include "shell/globals.h"
#include "shell/startupservices.h"
#include "store/exitprogram.h"
#include "store/lifecycleseams.h"
#include "store/openfailure.h"
#include "store/startupproject.h"
#include "store/windowclose.h"
#include "system/filerefs.h"

namespace {

short openref(const FSRef& file) {
  Str255 name;
  SInt16 volume = 0;
  SInt32 folder = 0;
  if (const OSErr err = decomposefsref(&file, name, &volume, &folder)) return err;
  return lowopen(name, volume, folder);
}

short finish(short last) {
  if (mainglobals.windcount == 0) startuperror(last);
  return last;
}

}  // namespace

short opendocs(const FSRef* files, int count) {
  short last = 0;
  for (int i = 0; i < count; ++i) last = openref(files[i]);
  return finish(last);
}

short opendocpaths(const char* const* paths, int count) {
  short last = 0;
  std::vector<std::string> failures;
  for (int i = 0; i < count; ++i) {
    FSRef file{};
    // The command line's bytes are the system's own: no Mac Roman text to convert.
    const OSStatus err = FSPathMakeRef(reinterpret_cast<const UInt8*>(paths[i]), &file, nullptr);
    last = err != noErr ? short(err) : openref(file);
    if (last == 0) continue;
    // Only the launch's own documents say how the run went; one another program hands over later
    // does not.
    if (!mainglobals.mainlooprunning) noteexitstatus(kExitDocumentNotOpened);
    failures.push_back(std::string(paths[i]) + ": " + MacRomanToUTF8(cannotopentext(last)));
  }
  // Each document that failed is named, also when none opened and the start-up error ends the run.
  for (const std::string& failure : failures) WriteConsoleLine(failure);
  return finish(last);
}

void installopendocs() { startuphooks.opendocs = opendocpaths; }
