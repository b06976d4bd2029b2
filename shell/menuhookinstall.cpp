// The menu bar, menu choices, dock menu and message box behind their entries.
#include "shell/menuhookinstall.h"

#include "commands/menucommands.h"
#include "script/errorroutes.h"
#include "shell/dockmenu.h"
#include "shell/menubarroutes.h"
#include "shell/menubuild.h"
#include "shell/menuchoice.h"
#include "shell/menusets.h"
#include "shell/messagebox.h"
#include "shell/shellroutes.h"
#include "shell/startuproutes.h"

// Stores the menu, dock menu and message box functions in the hook entries, wrapping those whose
// steps or signature differ from what the entry offers its callers.
void installmenuhooks() {
  menubarhooks.rebuild = [] {
    buildmenubar();
    drawmenubar();
  };
  menubarhooks.wysiwygfontmenu = WysiwygFontMenu;
  menubarhooks.setdockmenu = setdockmenu;
  menubarhooks.loadmenu = loadmenu;
  menubarhooks.docommand = docommand;
  menubarhooks.domenu = domenu;
  menubarhooks.setdockmenuline = setdockmenuline;
  menubarhooks.removedockmenu = removedockmenu;
  menubarhooks.showmenu = showmenu;
  menubarhooks.hidemenu = hidemenu;
  errorhooks.showmenu = showmenu;
  startuphooks.initmenusets = initmenusets;
  // initmes gives no result, so the entry answers 0 itself.
  startuphooks.initmes = [] {
    initmes();
    return short(0);
  };
  // The entry takes the record first and weconfigure takes it last, so the arguments are
  // reordered; allowobjects widens from short to long.
  shellhooks.weconfigure = [](TXRec** rec, short nowrap, short scrollbar, short allowobjects, short readonly,
                              short singlestyle) { weconfigure(nowrap, scrollbar, allowobjects, readonly, singlestyle, rec); };
}
