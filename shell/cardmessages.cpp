// The card messages of a go or an open, with the serial test after each, and the resolution of
// their targets.
#include "platform/core/pstring.h"
#include "script/controlcodes.h"
#include "script/messagesend.h"
#include "shell/cardload.h"
#include "shell/globals.h"
#include "shell/windowlist.h"
#include "store/cardrefs.h"
#include "store/objread.h"

namespace {

// Resolves a card reference to numbers and sends runs of card messages. resolvetarget replaces the
// "this card" marker with the card the target window's entry shows, or answers kNoSuchCard when
// that window has no entry. sendcardmessages stops at the first result that is neither 0 nor
// kPass, or when the current entry changes.
constexpr short kNoSuchCard = 51;

}  // namespace

short resolvetarget(form* reference, SInt16 application, file** f, SInt32* cardnumber, SInt32* windownumber) {
  if (const short e = formtonums(reference, f, cardnumber, windownumber, application)) return e;
  if (*cardnumber != kThisNumber) return 0;
  wind open{};
  if (!haswind(*f, *windownumber, &open)) return kNoSuchCard;
  *cardnumber = open.cardnumber;
  return 0;
}

short sendcardmessages(std::initializer_list<const char*> messages, UInt32 serial, WindowRef window) {
  for (const char* message : messages) {
    Str255 text;
    SetPascal(text, message);
    const short result = cardsend(text, 0, window != nullptr ? window : mainglobals.current.window);
    if (result != 0 && result != kPass) return result;
    // Tested after the last message too, so a caller given 0 knows the entry with its serial is
    // still current.
    if (mainglobals.current.serial != serial) return kNavigatedAway;
  }
  return 0;
}

void leavebackgroundediting(SInt16 wasediting) {
  if (!wasediting) return;
  Str255 text;
  SetPascal(text, "editBackgroundChange false");
  cardsend(text, kLockIgnored, mainglobals.current.window);
}

