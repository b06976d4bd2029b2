// Script errors: the record of the first error of a run, its report when the outermost send
// returns it, and the error alert.
#include "script/scripterrors.h"

#include <cstdio>
#include <cstdlib>

#include "dialogs/alert.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/core/resourcefile.h"
#include "script/atom.h"
#include "script/errorroutes.h"
#include "script/hier.h"
#include "script/sendmes.h"
#include "shell/globals.h"
#include "values/strings.h"

SInt16 isecure = 0;
errorroutes errorhooks{};

namespace {

short reportederror = 0;  // the error reported since the record was last cleared, 0 none

constexpr short kErrorTexts = 1002;
constexpr short kFallbackText = 118;
constexpr short kLastTextedError = 237;
constexpr short kErrPrintCancelled = 62;
constexpr short kErrNoScriptOption = 85;
constexpr short kScriptErrorAlert = 600;
constexpr short kLockKind = 2;
constexpr long kAttention = 108000;
// runalert's answers with two buttons: "Cancel" is the default.
constexpr short kCancelAnswer = 1;
constexpr short kQuitAnswer = 2;

bool recorded() { return mainglobals.errortokenoffset != -1; }

short scriptoption(short error) { return recorded() && error != kErrNoScriptOption && isecure == 0 ? 1 : 0; }

void formatnumber(const char* format, short error, Str255 out) {
  char text[256];
  std::snprintf(text, sizeof text, format, int(error));
  CopyCStringToPascal(text, out);
}

// The statement `send "scriptError n" to <object>` as a new handle, or null.
Handle sendstatement(short error) {
  Str255 head;
  formatnumber("send \"scriptError %d\" to ", error, head);
  Handle statement = nullptr;
  if (stringtonewh(head, &statement) != 0) return nullptr;
  if (mainglobals.errorreftext != nullptr && HandAndHand(mainglobals.errorreftext, statement) != noErr) {
    DisposeHandle(statement);
    return nullptr;
  }
  return statement;
}

// Offers the error to scripts; the send's result. *sent is false when the route to the scripts is
// not present: no script can take the error, so the built-in scriptError alert is due.
short offer(short error, bool* sent) {
  *sent = true;
  const short receiver = recorded() && errorhooks.receiver ? errorhooks.receiver(mainglobals.errorreftext) : short(kErrorToCard);
  Str255 message;
  formatnumber("scriptError %d", error, message);
  if (receiver == kErrorToObject && errorhooks.cardsendlong) {
    Handle statement = sendstatement(error);
    if (statement == nullptr) return 37;
    const short result = errorhooks.cardsendlong(statement, kLockKind);
    DisposeHandle(statement);
    return result;
  }
  if (receiver == kErrorToSharedFile && errorhooks.sharesend) return errorhooks.sharesend(message);
  if (receiver != kErrorToObject && receiver != kErrorToSharedFile && errorhooks.cardsend)
    return errorhooks.cardsend(message, kLockKind);
  *sent = false;
  return 0;
}

}  // namespace

void posterror(hier* entry, atom* token, const char* text) {
  if (entry == nullptr || token == nullptr || entry->textptr != text) return;
  if (recorded() || mainglobals.trydepth > 0) return;
  mainglobals.errortokenoffset = token->offset;
  if (mainglobals.errorreftext == nullptr) mainglobals.errorreftext = NewHandle(0);
  if (mainglobals.errorreftext != nullptr) {
    if (entry->reftext != nullptr) {
      handtohand(entry->reftext, mainglobals.errorreftext);
    } else {
      SetHandleSize(mainglobals.errorreftext, 0);
    }
  }
  isecure = securescript(entry->script);
}

void clearscripterror() {
  mainglobals.errortokenoffset = -1;
  reportederror = 0;
}

void doerror(short error) {
  static bool recursion = false;
  if (error <= 0 || error == reportederror) return;
  if (error == kErrPrintCancelled && !(errorhooks.optionkey && errorhooks.optionkey())) return;
  if (errorhooks.closebatchprint) errorhooks.closebatchprint();
  if (recursion) return;
  recursion = true;
  reportederror = error;
  bool sent = false;
  const short result = offer(error, &sent);
  recursion = false;
  // No route to the scripts: the alert the built-in scriptError command would show.
  if (!sent) {
    showerrordialog(error);
    return;
  }
  if (result <= 0) return;
  if (errorhooks.showmenu) errorhooks.showmenu();
  errordialog(kScriptErrorAlert, result, scriptoption(result));
}

short showerrordialog(short error) {
  if (errorhooks.showmenu) errorhooks.showmenu();
  return errordialog(kScriptErrorAlert, error, scriptoption(error));
}

short errordialog(short alertnumber, short error, short option) {
  (void)alertnumber;
  (void)option;
  if (mainglobals.lockerrordialogs) return 2;
  if (errorhooks.arrowcursor) errorhooks.arrowcursor();
  Str255 message;
  GetIndString(message, kErrorTexts, error >= 1 && error <= kLastTextedError ? error : kFallbackText);
  if (errorhooks.notify) errorhooks.notify(kAttention);
  Str255 title;
  formatnumber("Murmelant Error Number %d:", error, title);
  Str255 quit;
  Str255 cancel;
  CopyCStringToPascal("Quit", quit);
  CopyCStringToPascal("Cancel", cancel);
  const auto alert = errorhooks.alert ? errorhooks.alert : runalert;
  const short answer = alert(title, message, kCautionAlert, false, 2, quit, cancel, nullptr, 0);
  // Cancel stops the script and goes back to the event loop, with or without the script option:
  // ending the program here would lose the user's unsaved work over a script error.
  if (answer == kCancelAnswer) return 1;
  if (answer != kQuitAnswer) return answer;
  mainglobals.lockmessages = 1;
  if (errorhooks.quit) {
    errorhooks.quit();
  }
  std::exit(0);
}
