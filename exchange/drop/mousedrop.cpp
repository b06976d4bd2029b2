// The "mouseDrop" decision.
#include "exchange/drop/mousedrop.h"

#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "script/controlcodes.h"
#include "script/messagesend.h"
#include "script/scripterrors.h"
#include "script/tokens.h"
#include "shell/globals.h"
#include "shell/windowlist.h"
#include "store/objectrecords.h"
#include "values/conversions.h"
#include "values/resulttext.h"

#include <string>

namespace {

// Asks the scripts what a drop should do. sendmousedrop clears the result and the stored verdict,
// sends the message and passes the return code to mousedropoutcome, which weighs code, verdict and
// result. Callers then use dropstillthere before touching the target again.
constexpr short kNoHandler = -1000;

bool resultistrue() {
  SInt16 value = 0;
  return mainglobals.resulttext && GetHandleSize(mainglobals.resulttext) > 0 &&
         handtobool(mainglobals.resulttext, &value) == 0 && value != 0;
}

}  // namespace

dropoutcome mousedropoutcome(short sent, bool favorite) {
  const dropoutcome otherwise = favorite ? dropoutcome::takenover : dropoutcome::standard;
  if (sent == kExitToTop) {
    // The verdict is cleared as it is read, so that it cannot decide a later drop. A handler that
    // exits to the top without accept or ignore refuses the drop.
    const SInt16 verdict = mainglobals.dropverdict;
    mainglobals.dropverdict = 0;
    if (verdict == tkaccept) return otherwise;
    if (verdict == tkignore) return dropoutcome::takenover;
    return dropoutcome::refused;
  }
  if (sent == 0 || sent == kNoHandler) return resultistrue() ? dropoutcome::takenover : otherwise;
  doerror(sent);
  return dropoutcome::refused;
}

bool dropstillthere(WindowRef window, Handle list, SInt16 index, UInt32 id) {
  wind entry{};
  // The window is tested first, since the list may be gone with it. The id catches a deletion that
  // moved another object to this index.
  return getwind(window, &entry) && index >= 0 && index < countof<spot>(list) && recordsof<spot>(list)[index].id == id;
}

dropoutcome sendmousedrop(WindowRef window, Handle list, SInt16 index, SInt32 offset, bool favorite) {
  setresult("");
  mainglobals.dropverdict = 0;
  const std::string message = offset >= 0 ? "mouseDrop " + std::to_string(offset) : "mouseDrop";
  Str255 text{};
  CopyCStringToPascal(message.c_str(), text);
  wind entry{};
  short sent = 0;
  if (list) sent = spotsend(kLockOrdinary, list, index, text, window);
  else if (getwind(window, &entry) && entry.editingbackground) sent = backsend(text, window);
  else sent = cardsend(text, kLockOrdinary, window);
  return mousedropoutcome(sent, favorite);
}
