// The glue of the spelling fuzz entries, loaded once as the engine loads it.
#pragma once

#include <cstdlib>
#include <string>

#include "externals/gluetable.h"
#include "platform/core/bundle.h"
#include "platform/core/gluelibrary.h"
#include "platform/core/memory.h"
#include "shell/globals.h"
#include "tests/fuzz/fuzzsupport.h"
#include "tests/support/guiapplication.h"

// The glue loaded as the engine loads it, with the application's resources open.
inline CocoaGlueTable& fuzzglue() {
  static CocoaGlueTable* table = [] {
    StartGuiApplication();
    OpenApplicationResources();
    if (mainglobals.gluetable == nullptr) mainglobals.gluetable = NewHandleClear(sizeof(CocoaGlueTable));
    fuzzcheck(InitCocoaBundles() == 0);
    return gluetable();
  }();
  return *table;
}

// $HOME is the fuzz folder while it lives, so that learned-words files are written there.
class fuzzhome {
 public:
  fuzzhome() : saved_(std::getenv("HOME") ? std::getenv("HOME") : "") { setenv("HOME", fuzzfolder().c_str(), 1); }
  ~fuzzhome() { setenv("HOME", saved_.c_str(), 1); }
  fuzzhome(const fuzzhome&) = delete;
  fuzzhome& operator=(const fuzzhome&) = delete;

 private:
  std::string saved_;
};
