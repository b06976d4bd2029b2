// The project life cycle's entries of other modules' hook tables.
#include "store/lifecyclehooks.h"

#include "script/errorroutes.h"
#include "shell/startuproutes.h"
#include "store/projectroutes.h"
#include "store/quit.h"
#include "store/resourcefork.h"
#include "store/startupproject.h"

namespace {

// Fills the error, project and start-up hook tables with life cycle functions, through small
// adapters where a result must be supplied or handled.
OSErr openresources(file* f) {
  doresources(f, 1);
  return noErr;
}

}  // namespace

void installlifecyclehooks() {
  errorhooks.quit = quitfromerror;
  projecthooks.doresources = openresources;
  startuphooks.finderfile = finderfile;
  startuphooks.openfile = [] {
    // A nonzero result goes to startuperror, which does not return.
    if (const short err = openfile(); err != 0) startuperror(err);
  };
}
