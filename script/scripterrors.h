// Route table `errorhooks`: called from commands/, media/, script/, shell/; filled in
//   media/printing/printinstall.cpp, script/sendroutines.cpp, shell/initglobs.cpp, shell/menuhookinstall.cpp,
//   store/lifecyclehooks.cpp, store/objrefhooks.cpp, system/appleeventhooks.cpp.
// Script errors: the record of the first error of a run, its report when the outermost send
// returns it, and the error alert.
#pragma once

#include "platform/core/routelist.h"

#include "platform/core/mactypes.h"

struct hier;
struct atom;

// What securescript said of the script of the recorded error: 0 plain, 2 or 3 protected, -1
// protected in another form.
extern SInt16 isecure;

// Where "scriptError" goes when an error is reported.
enum : short { kErrorToCard = 0, kErrorToObject = 1, kErrorToSharedFile = 2 };

// The routes of the error report into subsystems built elsewhere; an empty entry means that
// service is not present.
struct errorservices {
  // Object references: resolves a recorded reference text and says where scriptError goes (the
  // object when it is in an open window, the menu bar or the dock, or is the shared file; the
  // current card otherwise). Empty: the current card.
  short (*receiver)(Handle reftext);
  // Message path: the message to the current card (lock kind given), a statement sent as a
  // message to the current card, and the message to the shared file.
  short (*cardsend)(ConstStr255Param message, short lockkind);
  short (*cardsendlong)(Handle message, short lockkind);
  short (*sharesend)(ConstStr255Param message);
  // Shell: whether the Option key is held; shows the menu bar; sets the arrow cursor.
  short (*optionkey)();
  void (*showmenu)();
  void (*arrowcursor)();
  // Printing: closes the batch print job when one is open.
  void (*closebatchprint)();
  // System services: asks for the user's attention.
  void (*notify)(long request);
  // Dialogs: the alert; empty means the standard alert of the dialogs folder.
  short (*alert)(ConstStr255Param message, ConstStr255Param explanation, short kind, bool sheet, short count,
                 ConstStr255Param b1, ConstStr255Param b2, ConstStr255Param b3, long timeout);
  // Project life cycle: the quit sequence once the user chose Quit (with messages locked): the
  // front window made current, the hand-over keys written, the externals told, every window
  // closed and its project flushed, and the program ended. Empty: the program ends at once.
  void (*quit)();
};

extern errorservices errorhooks;

// Every entry, once: the build checks the list is whole, the route walk that each is filled.
inline constexpr std::array errorhookslist{
    route<&errorservices::receiver>("receiver"),
    route<&errorservices::cardsend>("cardsend"),
    route<&errorservices::cardsendlong>("cardsendlong"),
    route<&errorservices::sharesend>("sharesend"),
    route<&errorservices::optionkey>("optionkey"),
    route<&errorservices::showmenu>("showmenu"),
    route<&errorservices::arrowcursor>("arrowcursor"),
    route<&errorservices::closebatchprint>("closebatchprint"),
    route<&errorservices::notify>("notify"),
    route<&errorservices::alert>("alert",
                                 "when empty, the standard alert of the dialogs shows (runalert)"),
    route<&errorservices::quit>("quit"),
};
static_assert(listseverymember(errorhookslist));

// Records the first error of a run: only when the error arose in the entry's own script (its
// text is `text`), no error is recorded yet and no try block runs.
void posterror(hier* entry, atom* token, const char* text);
// Clears the record (the main loop does it every pass).
void clearscripterror();
// Reports an error of an outermost send: offers "scriptError n" to the failing object's scripts
// and shows the alert when handling it failed. An error already reported since the record was
// cleared is not reported again when a caller of the send passes it on.
void doerror(short error);
// The alert for the number without offering it to scripts; the alert's result.
short showerrordialog(short error);
// 2 when alerts are locked, 1 when Cancel was chosen (the running script is to stop and the
// engine goes back to its event loop); Quit ends the program and does not return. The script
// option (an error is recorded, it is not 85 and its script is plain) no longer decides whether
// Cancel ends the program: Cancel never does.
short errordialog(short alertnumber, short error, short scriptoption);
