// The send routines other than the short card, object, menu and item sends.
#include "platform/core/memory.h"
#include "script/errorroutes.h"
#include "script/evalroutes.h"
#include "script/hiercache.h"
#include "script/objecteval.h"
#include "script/messagepath.h"
#include "script/messagesend.h"
#include "script/sendcall.h"
#include "shell/globals.h"
#include "values/strings.h"

namespace {

// The builders without a receiver argument of their own.
using windowbuilder = short (*)(atom*, const char*, Handle, fred*, WindowRef, short);

// Copies builder and window into the closure, because both parameters are gone by the time the
// send calls it. The receiver argument is passed as null.
messagebuilder towindow(windowbuilder builder, WindowRef window) {
  return [=](atom* tokens, const char* text, Handle vars) {
    return builder(tokens, text, vars, nullptr, window, kSendEngine);
  };
}

// Needs its own adapter because shareval takes no window and so doesn't fit windowbuilder.
messagebuilder toshared() {
  return [](atom* tokens, const char* text, Handle vars) { return shareval(tokens, text, vars, nullptr, kSendEngine); };
}

}  // namespace

short cardsendlong(Handle message, short lockkind, WindowRef window) {
  // A locked kind returns 0 before sendlong is reached, so callers can't tell it from a send that
  // returned 0 itself.
  if (messagelocked(lockkind)) return 0;
  return sendlong(message, towindow(cardeval, window));
}

// Each pair shares one builder and differs only in taking a Pascal string or a Handle. Unlike
// cardsendlong, none of them asks messagelocked, so a caller that cares must ask first.
short backsend(ConstStr255Param message, WindowRef window) { return sendshort(message, towindow(backeval, window)); }
short backsendlong(Handle message, WindowRef window) { return sendlong(message, towindow(backeval, window)); }
short windsend(ConstStr255Param message, WindowRef window) { return sendshort(message, towindow(windeval, window)); }
short windsendlong(Handle message, WindowRef window) { return sendlong(message, towindow(windeval, window)); }
short filesend(ConstStr255Param message, WindowRef window) { return sendshort(message, towindow(fileval, window)); }
short filesendlong(Handle message, WindowRef window) { return sendlong(message, towindow(fileval, window)); }
short sharesend(ConstStr255Param message) { return sendshort(message, toshared()); }
short sharesendlong(Handle message) { return sendlong(message, toshared()); }

short menusendlong(const menuline* menu, Handle message, WindowRef window) {
  // Captures by reference, so the builder must be used up before sendlong returns.
  return sendlong(message, [&](atom* tokens, const char* text, Handle vars) {
    return menueval(menu, tokens, text, vars, nullptr, window, kSendEngine);
  });
}

short itemsendlong(const menuline* menu, short item, Handle message, WindowRef window) {
  return sendlong(message, [&](atom* tokens, const char* text, Handle vars) {
    return itemeval(menu, item, tokens, text, vars, nullptr, window, kSendEngine);
  });
}

// Fills the hook tables, so it has to run before anything sends through them.
void installmessagepath() {
  installhiercache();
  // The error report's sends go to the current card; the short form goes through the long one
  // so that input tests which bring their own short sends still link.
  errorhooks.cardsend = [](ConstStr255Param message, short lockkind) {
    Handle text = nullptr;
    // If the copy can't be made, 37 goes back and nothing is sent.
    if (stringtonewh(message, &text) != 0) return short(37);
    // The window is read at each call, not at installation, so the send follows the current card.
    const short result = cardsendlong(text, lockkind, mainglobals.current.window);
    // The copy belongs to this hook and is freed whatever the send returned.
    DisposeHandle(text);
    return result;
  };
  // Here the handle stays the caller's and isn't disposed.
  errorhooks.cardsendlong = [](Handle message, short lockkind) {
    return cardsendlong(message, lockkind, mainglobals.current.window);
  };
  errorhooks.sharesend = sharesend;
  evalhooks.viacall = viacall;
}
