// The defaults of the global record, in the order start-up sets them.
#include "shell/initglobs.h"

#include "commands/functions.h"
#include "commands/syscom.h"
#include "exchange/drag/dragstate.h"
#include "externals/gluetable.h"
#include "platform/core/bundle.h"
#include "platform/core/clock.h"
#include "platform/core/files/findfolder.h"
#include "platform/core/files/items.h"
#include "platform/core/files/nodes.h"
#include "platform/core/files/volumes.h"
#include "platform/core/memory.h"
#include "platform/core/resourcefile.h"
#include "platform/gui/cursors.h"
#include "platform/gui/draw/gworld.h"
#include "platform/gui/eventroutes.h"
#include "platform/gui/events.h"
#include "platform/gui/inputmethod.h"
#include "platform/gui/screens.h"
#include "platform/gui/theme/brushes.h"
#include "platform/gui/theme/themedrawing.h"
#include "properties/propertyget.h"
#include "render/themebuttons.h"
#include "script/errorroutes.h"
#include "script/keywords.h"
#include "script/evalroutes.h"
#include "script/levels.h"
#include "script/repeatstack.h"
#include "script/sendmes.h"
#include "shell/globals.h"
#include "shell/settings.h"
#include "shell/shellutils.h"
#include "shell/startuproutes.h"
#include "store/objref.h"
#include "system/capabilityprobes.h"
#include "textengine/editing/txinline.h"
#include "textengine/txroutes.h"
#include "values/handlearrays.h"
#include "values/numberformat.h"
#include "values/osprobes.h"
#include "values/runtime.h"

namespace {

// The first byte lies outside ASCII, so the code is put together byte by byte, high byte first,
// instead of being spelled out like the other folder codes.
constexpr OSType kMusicFolderType = (OSType(0xB5) << 24) | (OSType('d') << 16) | (OSType('o') << 8) | OSType('c');
constexpr SInt16 kBootVolume = -1;
constexpr Size kGlueTableSize = sizeof(CocoaGlueTable);
// 0xAA is 10101010 and 0x55 is 01010101, so each row is the one above it shifted by a pixel.
// makehandles passes the word twice, for eight rows.
constexpr UInt32 kAntsRows = 0xAA55AA55;

Handle emptyhandle() { return NewHandle(0); }

// Runs ahead of the steps that call settingsword. The block is zeroed at its full size before the
// resource is copied in, and the standalone key is applied last so that it acts on the copied
// settings.
void readsettings() {
  mainglobals.settings = NewHandleClear(kSettingsSize);
  Handle resource = GetResource(fourcc("STAT"), 0);
  copysettings(mainglobals.settings, resource);
  mainglobals.validateuserprops = 0;
  applystandalonekey(mainglobals.settings);
  mainglobals.tabsize = 36;
  if (resource != nullptr) ReleaseResource(resource);
}

// With input methods, records take inline input, and the application's own document takes the
// typing that reaches no record.
void starttextservices() {
  auto& g = mainglobals;
  // Without input methods both allow switches keep the zero of the fresh record and no document is
  // made.
  if (!g.hastsm) return;
  g.allowinline = 1;
  g.allowtsm = settingsword(kSettingsAllowTSM);
  const OSType interfaces[1] = {kTextServiceClass};
  const OSErr err = NewTSMDocument(1, interfaces, &g.tsmdocument, -1);
  // Any other error leaves the document inactive, yet the handlers below are still installed when
  // the setting allows them.
  if (err == noErr || err == tsmNeverRegisteredErr) ActivateTSMDocument(g.tsmdocument);
  if (g.allowtsm) TXInstallTSMHandlers();
}

// The main screen, less the menu bar and a margin of 4, and the window limits over it.
void measurescreen() {
  const auto& hooks = startuphooks;
  mainglobals.menubarheight = hooks.GetMBarHeight ? hooks.GetMBarHeight() : 0;
  const GDHandle device = hooks.GetMainDevice ? hooks.GetMainDevice() : nullptr;
  Rect screen = device != nullptr ? (**device).gdRect : Rect{};
  // On a screen of 1080 by 1920 at the origin with a menu bar of 22, top becomes 0 + 22 + 4 = 26,
  // left 4, bottom 1076 and right 1916.
  screen.top = SInt16(screen.top + mainglobals.menubarheight + 4);
  screen.left = SInt16(screen.left + 4);
  screen.bottom = SInt16(screen.bottom - 4);
  screen.right = SInt16(screen.right - 4);
  mainglobals.screenrect = screen;
  // Rect lists top, left, bottom, right, so the same screen gives 20, 20, 1076, 1916.
  mainglobals.growlimit = Rect{20, 20, screen.bottom, screen.right};
}

// The application's folder is the one holding its bundle (the executable's folder).
void findapplication() {
  const std::string bundle = BundleExecutableFolder();
  const std::string holder = ParentPath(bundle);
  mainglobals.appvref = VolumeOfPosixPath(holder).vRefNum;
  // A folder for which no node id is found is recorded as 0.
  mainglobals.appdirid = SInt32(NodeIdForPath(mainglobals.appvref, holder).value_or(0));
}

// Asks the system to create the folder when it is absent. On failure the fallback is returned
// whole, so volume and directory always come from the same source.
folderref findfolder(SInt16 where, OSType type, folderref fallback) {
  folderref found{};
  if (FindFolder(where, type, kCreateFolder, &found.vref, &found.dirid) != noErr) return fallback;
  return found;
}

void findfolders() {
  // Needs findapplication to have run: the temporary and desktop folders fall back to the
  // application's folder, while the user's own folders fall back to a pair of zeros.
  const folderref app{mainglobals.appvref, mainglobals.appdirid};
  mainglobals.tempfolder = findfolder(kOnAppropriateDisk, fourcc("utmp"), app);
  mainglobals.desktopfolder = findfolder(kOnAppropriateDisk, fourcc("desk"), app);
  mainglobals.usersfolder = findfolder(kUserDomain, fourcc("usrs"), {});
  mainglobals.moviesfolder = findfolder(kUserDomain, fourcc("mdoc"), {});
  mainglobals.musicfolder = findfolder(kUserDomain, kMusicFolderType, {});
  mainglobals.documentsfolder = findfolder(kUserDomain, fourcc("docs"), {});
  mainglobals.picturesfolder = findfolder(kUserDomain, fourcc("pdoc"), {});
  // When the desktop was not found, these hold the application's folder through the fallback
  // above.
  mainglobals.defaultvolume = mainglobals.desktopfolder.vref;
  mainglobals.defaultfolder = mainglobals.desktopfolder.dirid;
  addir(mainglobals.defaultvolume, mainglobals.defaultfolder);
  mainglobals.sysvolume = kBootVolume;
}

void setwords() {
  auto& g = mainglobals;
  // The record starts zeroed, and 0 is a usable index, so fields that mean "none" must be set to
  // -1 explicitly. fieldopenhere, for one, takes an openfield of 0 as an open field.
  g.errortokenoffset = -1;
  g.openfield = -1;
  g.mouseobject = -1;
  g.paintindex = -1;
  g.drawspotindex = -1;
  g.selectedgraphic = -1;
  g.levelindex = -1;
  g.startupphase = 1;
  g.localdelimiters = 1;
  g.menubarshown = 1;
  g.idlecontrols = 1;
  g.menubarvisible = 1;
  g.serialcontrol = 0x00014C01;
  // An inside-out rectangle: taking the smaller top and left and the larger bottom and right
  // against a first real rectangle gives exactly that rectangle, which a zeroed one would not.
  g.foundrect = Rect{32767, 32767, -32768, -32768};
}

// Gives these fields real handles of length zero, which can be grown later, in place of null. It
// must precede initparameters, which skips the default file type while filetype is null.
void makehandles() {
  auto& g = mainglobals;
  g.emptyscript = newscript(0);
  for (Handle* h : {&g.errorreftext, &g.clickline, &g.clicktext, &g.clickchunk, &g.hiercache, &g.windlist,
                    &g.objectscrap[0], &g.objectscrap[1], &g.foundline, &g.foundtext, &g.foundchunk, &g.foundfield,
                    &g.targettext, &g.resulttext, &g.messagetext, &g.foundwindow, &g.globalnames, &g.numberformat,
                    &g.filetype, &g.pushstack, &g.recentlist, &g.forwardlist, &g.films, &g.sounds, &g.dragobject,
                    &g.globalvars})
    *h = emptyhandle();
  initpat(kAntsRows, kAntsRows, g.antspattern);
}

// The platform services the global properties reach through their hook tables.
void installglobalpropertyservices() {
  // The whole table is reset first, so entries not assigned below are left at their defaults, and
  // anything put in eventhooks earlier is lost.
  eventhooks = eventroutes{};
  // The stop mask of 0 lets the flush run through the whole queue, removing key events and leaving
  // the other kinds.
  eventhooks.flushkeyevents = [] { FlushEvents(keyDownMask | keyUpMask | autoKeyMask, 0); };
  eventhooks.GetMouse = GetMouse;
  eventhooks.SetThemeCursor = [](SInt16 cursor) { SetThemeCursor(ThemeCursor(cursor)); };
  eventhooks.SetCursor = [](const UInt8* curs) {
    const Cursor record = cursorfromresource(curs);
    SetCursor(&record);
  };
  eventhooks.HideCursor = HideCursor;
  eventhooks.ShowCursor = ShowCursor;
  eventhooks.GetDeviceList = GetDeviceList;
  eventhooks.HasDepth = HasDepth;
  eventhooks.SetDepth = SetDepth;
  eventhooks.GetNextDevice = GetNextDevice;
}

// The script engine's tables and stacks, and the routes between the engine's subsystems.
void startscriptengine() {
  // Hooks that are not filled in are skipped, so the engine also starts without those subsystems.
  // The routes go in after the tables and stacks are set up.
  const auto& hooks = startuphooks;
  hashtokens();
  if (hooks.inithiers) hooks.inithiers();
  initlevels();
  initrepeatstacks();
  installscriptengineroutes();
  if (hooks.initxrtns) hooks.initxrtns();
  if (hooks.initmenusets) hooks.initmenusets();
  if (hooks.readesk) hooks.readesk();
  if (hooks.inithandlers) hooks.inithandlers();
}

void setmedia() {
  auto& g = mainglobals;
  g.pictbuffers = emptyhandle();
  g.streambuffer = 8192;
  // Speech, recognition, file play and movies are probed when first asked for (system/capabilityprobes.h).
  forgetcapabilities();
  g.allowlistenmodes = 1;
  g.modernlook = 1;
}

void setswitches() {
  auto& g = mainglobals;
  g.hasappearancemgr = hasAppearanceMgr();
  g.hasdragmgr = hasDragMgr();
  g.osacomponents = emptyhandle();
  g.allowdragexport = 1;
  g.allowautoflavors = 1;
  // Any nonzero settings word is stored as 1.
  g.openresourceforks = settingsword(kSettingsResourceForks) != 0 ? 1 : 0;
  g.sleepbackground = 50;
  g.sleepforeground = 2;
  g.fgscripttime = 90;
  g.bgscripttime = 5;
  g.transtep = 6;
  g.scriptcachelimit = 31;
  g.objectcachelimit = 40;
  g.pictcachelimit = 20;
  g.dialingtime = 400;
  // The sense is reversed: a settings word of 0 gives 1 here, and a nonzero word gives 0.
  g.dontlimitwindows = settingsword(kSettingsWindowLimit) == 0 ? 1 : 0;
  g.scrollbarwidth = 15;
  g.smallscrollbarwidth = 11;
  g.hascontextualmenus = hasContextualMenus();
  g.otcontext = 0;
}

// The backgrounds of tab panes and secondary group boxes set once in a small offscreen world, so
// that the first container a card shows finds them made.
void initcolorprochack() {
  const Rect bounds{0, 0, 100, 100};
  GWorldPtr world = nullptr;
  // Without the offscreen world this only skips the preparation; start-up goes on.
  if (NewGWorld(&world, 0, &bounds, nullptr, nullptr, 0) != noErr || world == nullptr) return;
  CGrafPtr port = nullptr;
  // The port and device are saved so they can be put back before the world is disposed; otherwise
  // the current port would refer to freed memory.
  GDHandle device = nullptr;
  GetGWorld(&port, &device);
  SetGWorld(world, nullptr);
  // The world was requested with depth 0, which lets the system choose, so the actual depth is
  // read back from its pixel map.
  const SInt16 depth = GetPixDepth(GetGWorldPixMap(world));
  const Rect empty{0, 0, 0, 0};
  for (const ThemeBackgroundKind kind : {kThemeBackgroundTabPane, kThemeBackgroundSecondaryGroupBox})
    ApplyThemeBackground(kind, &empty, kThemeStateActive, depth, true);
  SetGWorld(port, device);
  DisposeGWorld(world);
}

void setlast() {
  auto& g = mainglobals;
  g.altivec = IsAltiVecAvailable();
  g.purgecaches = 1;
  g.translucentdraglimit = 1048576;
  g.translucentdragopacity = 1;
  g.allowlaunchargs = 1;
  if (startuphooks.buildvolumelist) startuphooks.buildvolumelist();
  if (startuphooks.initxcmdinfo) startuphooks.initxcmdinfo();
  // Cleared, so every entry starts as zero until something fills it.
  g.gluetable = NewHandleClear(kGlueTableSize);
  initcolorprochack();
  g.rtfsizescale = 1.0f;
}

}  // namespace

void installscriptengineroutes() {
  installmessagesender();
  installpropertyhooks();
  installcommandhooks();
  installfunctionhooks();
  installgluehooks();
  installglobalpropertyservices();
  installreferencehooks();
  installtexthooks();
  errorhooks.optionkey = option;
  errorhooks.arrowcursor = InitCursor;
  // Looks the handle up at each call, so a later replacement of messagetext is seen. It hands out
  // the record's own handle, not a copy.
  evalhooks.messageboxtext = [] { return mainglobals.messagetext; };
}

// May run again after start-up, so a new parameter that scripts can change needs its default here
// rather than in the other set-up steps.
void initparameters() {
  auto& g = mainglobals;
  lowreset();
  initformat();
  // Replaces the handle's contents with two four-character codes; the length of 8 leaves out the
  // literal's closing zero.
  if (g.filetype != nullptr) PtrToXHand("ttxtTEXT", g.filetype, 8);
  g.userlevel = 5;
  g.progressticks = 3;
  // The delimiters are character codes: 44 is a comma, 32 a space and 13 a return.
  g.itemdelimiter = 44;
  g.worddelimiter = 32;
  g.linedelimiter = 13;
  g.dragspeed = 0;
  g.wysiwygfontmenu = 0;
  g.allowfieldredraw = 0;
  g.allowemptypaint = 0;
  g.allowmodal = 1;
  g.allowpalettes = 1;
  g.powerkeys = 0;
  g.lockmenus = 1;
  g.idleticks = 0;
  g.textarrows = 0;
  g.lockcursor = 0;
  g.remapcolor = 1;
  g.createpaint = 1;
  g.blindtyping = 0;
  g.lockmessages = 0;
  g.lockerrordialogs = 0;
  g.allowinterrupts = 1;
  g.editmenus = 1;
  g.editscripts = 1;
  g.allowkeyinfield = 0;
  g.movieidle = 0;
  g.allowdnd = 0;
  g.allowmousewithin = 1;
  g.allowmousemessages = 1;
  g.aetimeout = 0xFFFFFFFF;
  g.proportionalscrolling = 1;
  g.fieldscrollstep = 10;
  g.cardscrollstep = 20;
  g.showfocusrects = 1;
  g.clickloc = Point{};
  g.lockrecent = 0;
}

// The order matters: settings before the steps that consult them, findapplication before
// findfolders, and makehandles before initparameters.
void initglobs() {
  readsettings();
  starttextservices();
  mainglobals.appresfile = CurResFile();
  mainglobals.pastertf = 1;
  mainglobals.pasteformatted = 1;
  measurescreen();
  // Seeded from the ticks since system start, so the random sequence normally differs from one
  // launch to the next.
  RandSeed() = SInt32(TickCount());
  findapplication();
  findfolders();
  setwords();
  makehandles();
  initparameters();
  startscriptengine();
  setmedia();
  setswitches();
  setlast();
}
