// Fuzz entry of object references: any bytes as picks of reference parts, words and the reference
// fixture's names and ids (tests/support/referencephrases.h), the phrase read with readobj and
// with scanobj against the reference fixture and every success released, first with the project
// on disk (a project opened for the reading is closed again), then with it open (no object stays
// in use). The open-file list and the live handles must be as they were. Built as a libFuzzer
// target with -DKV_FUZZ=ON under clang. A broken invariant traps.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/files/catalog.h"
#include "platform/core/memory.h"
#include "properties/propertyget.h"
#include "shell/globals.h"
#include "store/objectcache.h"
#include "store/objread.h"
#include "store/objref.h"
#include "store/projectrecord.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzsupport.h"
#include "tests/support/fixturefile.h"
#include "tests/support/fixtureproject.h"
#include "tests/support/guiapplication.h"
#include "tests/support/referencephrases.h"
#include "tests/support/scripttesting.h"
#include "textengine/txroutes.h"
#include "values/handlearrays.h"

namespace {

constexpr std::size_t kMostPicks = 24;

using reader = short (*)(hier*, atom*, const char*, Handle, long*, objread*);

// Reads the phrase; true when it named an object, which is released again.
bool readandrelease(reader read, const std::string& phrase) {
  tokenizedscript script(phrase);
  objread d{};
  long used = 0;
  const bool found = read(nullptr, script.token(0), script.chars(), nullptr, &used, &d) == 0;
  if (found) writeobj(&d);
  fuzzcheck(d.kind == refnone);
  return found;
}

struct referenceproject {
  SInt16 volume = 0;
  SInt32 folder = 0;
  std::vector<std::string> extras;
};

const unsigned char kName[] = "\x0c" "fixture.kv45";

const referenceproject& project() {
  static const referenceproject made = [] {
    fuzzcheck(StartGuiApplication());
    installtexthooks();
    fuzzcheck(resetevaluatorstate() == 0);
    installpropertyhooks();
    FSRef folder{};
    Boolean isfolder = false;
    fuzzcheck(FSPathMakeRef(reinterpret_cast<const UInt8*>(fuzzfolder().c_str()), &folder, &isfolder) == noErr);
    mainglobals.defaultvolume = folder.volume;
    mainglobals.defaultfolder = SInt32(folder.node);
    addir(mainglobals.defaultvolume, mainglobals.defaultfolder);  // as start-up remembers it
    fuzzcheck(writefixtureproject(referencefixture(), folder.volume, SInt32(folder.node), kName, nullptr) == noErr);
    referenceproject open{folder.volume, SInt32(folder.node), {}};
    fuzzcheck(referenceids(&open.extras));
    // Every part and word once, so that what the engine makes on first use is made before any
    // input is measured.
    for (std::size_t pick = 0; pick < referencepicks(open.extras.size()); ++pick) {
      const std::uint8_t picks[] = {std::uint8_t(pick), 200};
      for (const reader read : {readobj, scanobj}) readandrelease(read, referencephrase(picks, open.extras));
    }
    return open;
  }();
  return made;
}

}  // namespace

int fuzzscanobj(const std::uint8_t* data, std::size_t size) {
  const referenceproject& p = project();
  const std::string phrase = referencephrase({data, std::min(size, kMostPicks)}, p.extras);
  file* const before = mainglobals.openfiles;
  const handlebalance balance;
  for (const reader read : {readobj, scanobj}) {
    readandrelease(read, phrase);
    fuzzcheck(mainglobals.openfiles == before);
  }
  file* f = reinterpret_cast<file*>(NewPtrClear(sizeof(file)));
  fuzzcheck(openvir(p.volume, p.folder, kName, f) == noErr);
  file* const opened = mainglobals.openfiles;
  for (const reader read : {readobj, scanobj}) {
    readandrelease(read, phrase);
    fuzzcheck(allreleased(f));
    fuzzcheck(mainglobals.openfiles == opened);
  }
  fuzzcheck(closevir(f) == noErr);
  return 0;
}
