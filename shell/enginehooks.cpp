// The routes between the subsystems, filled once before start-up.
#include "shell/enginehooks.h"
#include "exchange/clipboard/objectclipboard.h"
#include "dialogs/choosers.h"
#include "exchange/clipboard/systemclipboard.h"

#include "dialogs/dialogicons.h"
#include "dialogs/dialogshellroutes.h"
#include "shell/dialogtext.h"
#include "externals/codelife.h"
#include "externals/projectcode.h"
#include "externals/routinetable.h"
#include "externals/xcall.h"
#include "externals/xrtnevents.h"
#include "externals/xrtneventroutes.h"
#include "fields/fieldhookinstall.h"
#include "media/sound/soundhooks.h"
#include "media/movies/movieinstall.h"
#include "media/pics/picturesequences.h"
#include "media/pics/poof.h"
#include "media/films/filmlist.h"
#include "media/userfiles.h"
#include "media/printing/printinstall.h"
#include "platform/core/draw/region.h"
#include "properties/styleproperty.h"
#include "properties/windowflagbits.h"
#include "render/controlparking.h"
#include "render/effectroutes.h"
#include "render/knobs.h"
#include "render/nativecontrolinstall.h"
#include "render/outlines.h"
#include "render/pictures/pictureinstall.h"
#include "render/redraw.h"
#include "render/redrawhookinstall.h"
#include "render/screenlock.h"
#include "render/spotgeometry.h"
#include "render/visualeffects.h"
#include "script/cardsendroutes.h"
#include "script/hiercache.h"
#include "script/messagepath.h"
#include "script/messagesend.h"
#include "script/scriptroutes.h"
#include "script/scriptslots.h"
#include "shell/browseinput.h"
#include "shell/cardchangeroutes.h"
#include "shell/cardswitchroutes.h"
#include "shell/customframes.h"
#include "shell/dumpglobs.h"
#include "shell/gotocard.h"
#include "shell/mainloop.h"
#include "shell/scrapseeds.h"
#include "shell/menubuild.h"
#include "shell/menuhookinstall.h"
#include "shell/shellroutes.h"
#include "shell/shellutils.h"
#include "shell/startuproutes.h"
#include "shell/windowcreate.h"
#include "shell/windowfrontroutes.h"
#include "shell/windowmanagement.h"
#include "store/lifecyclehooks.h"
#include "store/lifecycleroutes.h"
#include "store/projectroutes.h"
#include "store/quit.h"
#include "store/resourcefork.h"
#include "store/windowclose.h"
#include "system/appleeventhooks.h"
#include "system/appleevents.h"
#include "system/chooserroutes.h"
#include "system/opendocs.h"
#include "system/volumelist.h"
#include "shell/globals.h"
#include "tools/paintopen.h"

namespace {

// The commands' form of the outline: into a region they made.
short spotorgninto(const objread* descriptor, RgnHandle rgn) {
  // spotorgn hands back a region of its own, while the commands expect theirs filled. The outline
  // is copied only on success, so on an error the caller's region keeps its contents; the
  // temporary one is disposed of either way.
  RgnHandle outline = nullptr;
  const short err = spotorgn(descriptor, &outline);
  if (outline != nullptr) {
    if (err == 0) CopyRgn(outline, rgn);
    DisposeRgn(outline);
  }
  return err;
}

// Fills the tables through which dialogs, scripts and effects reach the window code. topwindow
// goes into two of them, since scripts and window-front callers such as the dock menu each look in
// their own table.
void installwindows() {
  dialogshell.hiliteone = hiliteone;
  dialogshell.bringapptofront = bringapptofront;
  dialogshell.redrawbehind = redrawbehind;
  dialogshell.updatebehind = updateBehind;
  dialogshell.weAreFrontApp = weAreFrontApp;
  dialogshell.checkscrap = checkscrap;
  dialogshell.drawframe = drawframe;
  dialogshell.showwindow = myShowWindow;
  dialogshell.hidewindow = myHideWindow;
  dialogshell.disablemenubar = DisableMenuBar;
  dialogshell.reenablemenubar = ReEnableMenuBar;
  SetDialogItemDrawer(drawdialogitem);
  scripthooks.topwindow = topwindow;
  windowfronthooks.topwindow = topwindow;
  windowfronthooks.hilitewindows = hilitewindows;
  windowfronthooks.selectwindow = selectwindow;
  effecthooks.pusheffect = pusheffect;
  effecthooks.draweffect = draweffect;
  effecthooks.drawedit = drawedit;
  // The adapter stands here instead of spotorgn itself, because this entry fills a region the
  // caller already owns.
  effecthooks.spotorgn = spotorgninto;
  effecthooks.UnsquashDefaults = UnsquashDefaults;
  // installenginehooks calls installredrawhooks before installwindows, so the window-frame entries
  // of the redraw code are written after that general set; keep this order when moving either
  // call.
  installwindowframehooks();
}

void installcardchanges() {
  cardswitchhooks.gotowindow = gotowindow;
  cardswitchhooks.openwindow = openwindow;
  shellhooks.gotonextcard = gotonextcard;
  shellhooks.setdefaultail = setdefaultail;
  cardchangehooks.markhier = [](SInt16 kind, Handle reftext) { markhier(kind, reftext); };
  cardchangehooks.GetRidOfThatSheetNow = GetRidOfThatSheetNow;
  cardchangehooks.drawframe = drawframe;
  cardchangehooks.putdownstuff = putdownstuff;
  // The open state is read before putdownbmap runs, since closing the painting may change
  // paintindex. An index of 0 already counts as open; only a negative one, such as -1, reports
  // false.
  cardchangehooks.putdownbmap = [](Boolean* wasopen) -> short {
    *wasopen = mainglobals.paintindex >= 0;
    return putdownbmap();
  };
  // Leaving browse and going to another window deselect without drawing knobs.
  cardchangehooks.hilitespot = [](Handle spots, SInt16 mode) { hilitespot(spots, mode, 0); };
  cardsendhooks.send = cardsend;
}

// Stores the entries for external code without calling them. Start-up runs the three init entries,
// and a project's externals are opened through xinit and closed through closeprojectcode, so those
// two must stay a pair.
void installexternals() {
  startuphooks.initcarbonprocs = initcarbonprocs;
  startuphooks.initxcmdinfo = initxcmdinfo;
  startuphooks.initxrtns = initxrtns;
  xrtneventhooks.deliver = sendxrtnevent;
  xrtneventhooks.unregister = PUnRegisterEvent;
  scripthooks.xlookup = xlookup;
  projecthooks.openexternals = xinit;
  projecthooks.closeexternals = closeprojectcode;
}

void installlifecycle() {
  // The general set goes in first, so the single entries assigned below stand even where it fills
  // the same fields.
  installlifecyclehooks();
  lifecyclehooks.closewindow = closewindow;
  lifecyclehooks.closefirst = closefirst;
  lifecyclehooks.dumpcurrent = dumpcurrent;
  lifecyclehooks.doresources = doresources;
  lifecyclehooks.takehandover = takehandover;
  lifecyclehooks.writehandover = writehandover;
  lifecyclehooks.quitfile = quitfile;
  // dumpglobs belongs to the project table, not to the lifecycle table filled above.
  projecthooks.dumpglobs = dumpglobs;
}

}  // namespace

// Call this once, before start-up: code reached through a table finds its entry empty until the
// matching step here has run. Some callers test for an empty entry and skip the work, so a
// forgotten step can show up as a missing effect and not as a crash.
void installenginehooks() {
  installmessagepath();
  startuphooks.inithiers = inithiers;
  // The seed is saved after the read, so it matches the scrap as readesk leaves it. Saved before,
  // it could describe an earlier state.
  startuphooks.readesk = [] {
    readesk();
    SaveScrapSeed();
  };
  // The wrapper takes no arguments and drops whatever initface may return.
  startuphooks.initface = [] { initface(); };
  installredrawhooks();
  installnativecontrols();
  installfieldhooks();
  installdialogtexthooks();
  installwindows();
  installmainloophooks();
  installbrowsehooks();
  installopendocs();
  installcardchanges();
  installlifecycle();
  installpictures();
  installmenuhooks();
  installwindowflagbranch();
  installwindowstylebranch();
  installexternals();
  installsoundhooks();
  installprinting();
  installmovies();
  installuserfiles();
  installpicturesequences();
  installpoof();
  installfilms();
  installappleevents();
  startuphooks.buildvolumelist = [] { buildvolumelist(); };
  // Replaces the whole table at once and matches by position: the three functions must follow the
  // field order, and a field beyond them falls back to its default.
  chooserhooks = {choosefile, doapplevent, resumedeferredevents};
}
