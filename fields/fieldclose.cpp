// Closing the open field: its record deactivated with the insertion point at the end, a list
// field's text packed back, "closeField" or "leaveField", the card flagged changed.
#include <cstdio>

#include "fields/fieldediting.h"
#include "fields/fieldroutes.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/gui/draw/port.h"
#include "platform/core/draw/region.h"
#include "platform/gui/windowports.h"
#include "render/redraw.h"
#include "render/spotgeometry.h"
#include "script/messagesend.h"
#include "shell/globals.h"
#include "shell/windowlist.h"
#include "store/fieldtext.h"
#include "store/objectcache.h"
#include "store/objectrecords.h"
#include "textengine/editing/txhilite.h"
#include "textengine/editing/txselection.h"
#include "textengine/txrecord.h"
#include "values/diagnostics.h"

namespace {

bool textfield(const spot& s) { return s.type == styletextfield || s.type == styletextfield2; }

void closeslot() {
  mainglobals.openfieldrec = nullptr;
  mainglobals.openfield = -1;
}

}  // namespace

void putdownfieldutil() {
  const SInt16 index = mainglobals.openfield;
  Handle list = mainglobals.openfieldspots;
  if (index < 0) return;
  const TXHandle rec = mainglobals.openfieldrec;
  if (list == nullptr || index >= countof<spot>(list)) {
    closeslot();
    return;
  }
  spot copy = recordsof<spot>(list)[index];
  if (rec != nullptr) {
    TXDeactivate(rec);
    const SInt32 end = TXGetTextLength(rec);
    TXSetSelection(end, end, rec);
    TXFeatureFlag(featureInhibitRedraw, 1, rec);
    // A list field edited as text keeps its record only while open.
    if (!textfield(copy)) {
      wepacktext(copy.data, &copy.userprops, rec, mainglobals.openfieldchanged);
      TXDispose(rec);
    }
  }
  recordsof<spot>(list)[index] = copy;
  closeslot();
  if ((copy.type == stylelistfield || copy.type == stylelistfield2) && fieldhooks.forcelistload)
    fieldhooks.forcelistload(&recordsof<spot>(list)[index], 1);
  Rect drawn{};
  calcspot(list, index, &drawn);
  if (mainglobals.showfocusrects) InsetRect(&drawn, -2, -2);
  const auto window = static_cast<WindowRef>(mainglobals.openfieldwindow);
  wind entry{};
  if (window != nullptr && getwind(window, &entry)) {
    drawedit(&entry, &drawn);
    Rect whole{};
    GetPortBounds(GetWindowPort(window), &whole);
    ValidWindowRect(window, &whole);
  }
}

short putdownfield() {
  if (mainglobals.openfield < 0) return 0;
  const SInt16 index = mainglobals.openfield;
  Handle list = mainglobals.openfieldspots;
  const auto window = static_cast<WindowRef>(mainglobals.openfieldwindow);
  putdownfieldutil();
  const char* name = "leaveField";
  if (mainglobals.openfieldchanged) {
    name = "closeField";
    // The card stays open and its text is in the spot: a failed flag loses nothing yet, so it is
    // reported and editing goes on.
    if (const OSErr err = changevir(mainglobals.openfieldproject, mainglobals.openfieldstoreid); err != noErr) {
      char line[96];
      std::snprintf(line, sizeof line, "closing a field: its card %ld could not be flagged changed (%d)",
                    long(mainglobals.openfieldstoreid), int(err));
      WriteToConsole(line);
    }
  }
  Str255 message;
  CopyCStringToPascal(name, message);
  const short result = spotsend(kLockOrdinary, list, index, message, window);
  putdownfieldutil();
  return result;
}
