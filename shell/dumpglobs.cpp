// Release of what the global record holds, at quit and on the fatal-error paths.
//
// Hanging up the modem, leaving the movie layer, closing sound channels and the recogniser, the
// palettes, flushing the open projects (fatal) or saving the shared file (quit) and the printing
// state join here with the subsystems that own them.
#include "shell/dumpglobs.h"

#include "media/mediaroutes.h"
#include "platform/core/bundle.h"
#include "platform/core/memory.h"
#include "platform/core/resourcefile.h"
#include "script/errorroutes.h"
#include "shell/globals.h"
#include "system/volumelist.h"
#include "values/runtime.h"

namespace {

void disposeowned(Handle* h) {
  if (ishandlevalid(*h)) DisposeHandle(*h);
  *h = nullptr;
}

// Every file above the application's own, which is read-only and stays for the rest of the run.
void closeresourcefiles() {
  short file = -1;
  short closed = -1;
  while (GetTopResourceFile(&file) == noErr && file != -1 && file != ApplicationResourceFile() && file != closed) {
    CloseResFile(file);
    closed = file;
  }
}

}  // namespace

void dumpglobs(short) {
  if (errorhooks.showmenu) errorhooks.showmenu();
  if (mediahooks.closesoundchannels) mediahooks.closesoundchannels();
  disposeowned(&mainglobals.settings);
  disposeowned(&mainglobals.dirlist);
  disposevolumelist();
  closeresourcefiles();
}
