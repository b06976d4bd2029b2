// Delivery to a described object.
#include "script/objecteval.h"

#include "script/messagepath.h"
#include "script/messagesend.h"
#include "script/scriptroutes.h"
#include "shell/cardload.h"
#include "shell/globals.h"
#include "shell/windowlist.h"
#include "store/objread.h"
#include "store/objref.h"

namespace {

constexpr short kErrSyntax = 2;

// The open window of the location's project and window number. The location's own window
// reference is no test: a location built for a card the window does not show carries none.
WindowRef openwindow(const objread* d) {
  wind entry{};
  return haswind(d->location.project, d->location.windownumber, &entry) ? entry.window : nullptr;
}

WindowRef frontwindow() {
  WindowRef front = nullptr;
  if (scripthooks.topwindow) scripthooks.topwindow(&front);
  return front;
}

}  // namespace

short loweval(const objread* d, atom* tokens, const char* text, Handle vars, fred* returnslot, short kind) {
  switch (d->kind) {
    case refitem:
      return d->flag ? itemeval(&d->menu, d->index, tokens, text, vars, returnslot, frontwindow(), kind)
                     : kErrUnreachable;
    case refmenu:
      return d->flag ? menueval(&d->menu, tokens, text, vars, returnslot, frontwindow(), kind) : kErrUnreachable;
    case refshared: return shareval(tokens, text, vars, returnslot, kind);
    case refnone:
    case refprogram: return kErrSyntax;
    default: break;
  }
  WindowRef window = openwindow(d);
  if (window == nullptr) return kErrUnreachable;
  switch (d->kind) {
    case refspot: return spoteval(d->spotlist, d->spotindex, tokens, text, vars, returnslot, window, kind, &d->location);
    case refcard: return cardeval(tokens, text, vars, returnslot, window, kind);
    case refbackground: return backeval(tokens, text, vars, returnslot, window, kind);
    case refwindow: return windeval(tokens, text, vars, returnslot, window, kind);
    case refproject: return fileval(tokens, text, vars, returnslot, window, kind);
    default: return kErrUnreachable;  // objects inside field text have no path of their own
  }
}

short viacall(hier* context, atom* call, atom* reference, const char* text, Handle vars, long* used, fred* value) {
  objread d{};
  const short err = scanobj(context, reference, text, vars, used, &d);
  if (err != 0) return err;
  const UInt32 serial = d.location.serial;
  const UInt32 keyserial = d.location.keyserial;
  const SInt32 cardnumber = d.location.cardnumber;
  const short result = loweval(&d, call, text, vars, value, kSendFunction);
  safewriteobj(&d, serial, keyserial, cardnumber);
  // The release of a location of a card not shown already gives the shown card its background
  // texts back; putting them back again after a handler that changed cards would drop its unsaved
  // edits. Only the drawing port is the current window's again.
  setcurrentport();
  return result;
}
