// The routes between the subsystems, filled once before start-up. Still left empty, because
// filling them would link in callers of routines no subsystem defines yet: the main loop's, the
// launch documents', the card changes', the life cycle's and browse input's.
#include "shell/enginehooks.h"

#include "platform/gui/draw/region.h"
#include "render/effectseams.h"
#include "render/outlines.h"
#include "render/redraw.h"
#include "render/redrawhookinstall.h"
#include "render/visualeffects.h"
#include "script/messagepath.h"
#include "script/messagesend.h"
#include "script/scriptservices.h"
#include "script/scriptslots.h"
#include "shell/startupservices.h"
#include "shell/windowfrontseams.h"
#include "shell/windowmanagement.h"

namespace {

// The commands' form of the outline: into a region they made.
short spotorgninto(const objread* descriptor, RgnHandle rgn) {
  RgnHandle outline = nullptr;
  const short err = spotorgn(descriptor, &outline);
  if (outline != nullptr) {
    if (err == 0) CopyRgn(outline, rgn);
    DisposeRgn(outline);
  }
  return err;
}

void installwindows() {
  scripthooks.topwindow = topwindow;
  windowfronthooks.topwindow = topwindow;
  windowfronthooks.hilitewindows = hilitewindows;
  effecthooks.pusheffect = pusheffect;
  effecthooks.draweffect = draweffect;
  effecthooks.drawedit = drawedit;
  effecthooks.spotorgn = spotorgninto;
}

}  // namespace

void installenginehooks() {
  installmessagepath();
  startuphooks.inithiers = inithiers;
  startuphooks.initface = [] { initface(); };
  installredrawhooks();
  installwindows();
}
