// Route table `errorhooks`: called from commands/, media/, script/, shell/; filled in
//   media/printing/printinstall.cpp, script/sendroutines.cpp, shell/initglobs.cpp, shell/menuhookinstall.cpp,
//   store/lifecyclehooks.cpp, store/objrefhooks.cpp, system/appleeventhooks.cpp.
#pragma once

#include "platform/core/routelist.h"

#include "platform/core/mactypes.h"

// The routes of the error report into subsystems built elsewhere; an empty entry means that
// service is not present.
struct errorroutes {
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

extern errorroutes errorhooks;

// Every entry, once: the build checks the list is whole, the route walk that each is filled.
inline constexpr std::array errorhookslist{
    route<&errorroutes::receiver>("receiver"),
    route<&errorroutes::cardsend>("cardsend"),
    route<&errorroutes::cardsendlong>("cardsendlong"),
    route<&errorroutes::sharesend>("sharesend"),
    route<&errorroutes::optionkey>("optionkey"),
    route<&errorroutes::showmenu>("showmenu"),
    route<&errorroutes::arrowcursor>("arrowcursor"),
    route<&errorroutes::closebatchprint>("closebatchprint"),
    route<&errorroutes::notify>("notify"),
    route<&errorroutes::alert>("alert",
                                 "when empty, the standard alert of the dialogs shows (runalert)"),
    route<&errorroutes::quit>("quit"),
};
static_assert(listseverymember(errorhookslist));
