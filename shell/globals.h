// The engine's one global record `mainglobals`, its fields grouped by concern.
//
// Zero-filled before anything else runs; `initglobs` (shell/initglobs.h) then sets every default
// named beside a field here. Flags hold 0 or 1; times are in ticks. A handle the record owns may be
// missing after a failed allocation: every user treats a missing handle as an empty one. Fields
// whose types belong to layers not built yet (window references, the event record, the current
// window entry, text records, palettes) join the record with those layers.
#pragma once

#include "platform/core/mactypes.h"
#include "platform/core/draw/qdtypes.h"
#include "platform/gui/events.h"
#include "platform/gui/inputmethod.h"
#include "shell/windowentry.h"

struct TXRec;
struct hier;
struct file;
struct GrafPort;
struct projectfilefields;
struct objread;
struct ttyattrs;

// Paint and text settings of the global properties (reset by lowreset).
struct paintsettings {
  SInt16 grid;
  SInt16 brush;  // stored one below the brush number the property reports
  SInt16 penpat;
  SInt16 fillpat;
  SInt16 penfore;
  SInt16 penback;
  SInt16 showpen;
  SInt16 filled;
  SInt16 fillfore;
  SInt16 fillback;
  // 0 until fillFore or fillBack is set: new graphics are filled white meanwhile, while the paint
  // tools paint in the default black.
  SInt16 fillchosen;
  SInt16 multiple;
  SInt16 centered;
  SInt16 penwidth;
  SInt16 penheight;
  SInt16 polysides;
  SInt16 multispace;
  SInt16 textsize;
  SInt16 textfont;
  SInt16 textalign;   // -2 left, -1 right, 0 default, 1 center, 2 full
  SInt16 textstyle;
  SInt16 textheight;  // -1 auto
};

// A folder: its volume reference number and directory id.
struct folderref {
  SInt16 vref;
  SInt32 dirid;
};

struct globalrecord {
  // Process, screen and start-up.
  SInt16 menubarshown;     // 1: the engine wants the menu bar shown
  SInt16 menuset;          // the global property menuSet
  SInt16 startupphase;     // 1 until the first window sent "startUp", 2 once "shareInit" went
  SInt16 launchedfromeditor;  // the editor handed the project over: at quit it gets it back
  SInt16 appresfile;       // the application's own resource file
  SInt16 menubarvisible;   // the system menu bar is visible (1 until there are menus)
  SInt16 colourdrawing;    // 1: the global property colorWorld
  SInt16 hiercount;        // entries of the compiled-script cache
  SInt16 windcount;        // open-window entries
  SInt16 drawmode;         // the global property plugin reads it; nothing sets it
  UInt32 ownersignature;   // 'JOVr': owner tag of the engine's window and control properties
  SInt16 menubarheight;
  Rect screenrect;         // main screen less the menu bar, inset by 4
  Rect growlimit;          // card window limits: minimum 20 x 20, maximum the screen or the settings
  Handle hiercache;        // compiled-script cache
  UInt64 hierclock;        // age clock of the compiled-script cache: never wraps into its stale marker
  Handle windlist;         // the open-window entries
  wind current;            // the copy of the current window's entry
  Handle emptyscript;      // newscript(0): the script of message-path slots without one
  SInt16 sysvolume;        // volume of the system's resource file
  SInt16 appvref;          // volume and folder of the folder holding the application bundle
  SInt32 appdirid;
  SInt16 defaultvolume;    // default folder for bare file names: the desktop found at start-up
  SInt32 defaultfolder;
  Ptr workbuffer;          // the evaluator's slot block, 6000 bytes, allocated once at start-up
  Handle settings;         // the settings record STAT 0, 36 bytes (shell/settings.h)
  // The folders found at start-up, created when missing; the temporary folder and the desktop
  // fall back to the application's folder, the others stay zero.
  folderref tempfolder;
  folderref desktopfolder;
  folderref usersfolder;
  folderref documentsfolder;
  folderref musicfolder;
  folderref picturesfolder;
  folderref moviesfolder;
  // One more folder searched for pictures when the engine is no standalone; zero: none.
  folderref extrafolder;
  // Where the file dialogs start (the global property defaultFolder); zero: none.
  folderref dialogfolder;
  SInt16 altivec;          // the processor has vector instructions (read by the search signature test)
  SInt32 argc;             // the command line (the global property launchArguments)
  char** argv;
  SInt32 stackbudget;      // stack bytes the engine allows itself, from the stack check

  // Event loop and idle state.
  SInt16 inbackground;     // 1 while another process is frontmost
  SInt32 nextidle;         // tick count at which the next "idle" is due
  EventRecord theevent;    // the event being handled
  struct queuednode* queuehead;  // the internal event queue, oldest first; both null when empty
  struct queuednode* queuetail;
  // A project file for relative paths when no current window names one (the current window's
  // project comes first, `currentprojectfile`), or null.
  const projectfilefields* currentproject;
  file* openfiles;         // head of the open-file list
  file* sharedfile;        // the project file record of the shared file, null when none is open
  Point clickloc;          // last mouse-down, in its window's local coordinates
  SInt16 mouseobject;      // -1: object under the mouse, for mouse-within messages and tooltips
  Handle mouseobjectlist;  // the spot list and window of the object under the mouse
  WindowRef mouseobjectwindow;
  UInt32 lastmousewithin;  // tick of the last "mouseWithin"
  SInt16 lastclickdouble;
  SInt16 abortrequest;     // the user asked to abort the running script
  SInt16 msginactive;
  UInt32 currentdrag;      // the drag in progress, 0 none
  SInt32 sleepbackground;  // 50: the global property bgSleepTime
  SInt32 sleepforeground;  // 2: the global property fgSleepTime
  SInt16 resuming;
  SInt16 appleeventsuspended;
  SInt16 redrawdefaults;
  SInt16 mainlooprunning;  // 1 from the first main-loop pass on
  SInt16 contextclick;
  // The arguments of the event handler that is running (handler call, event, user data), else null.
  struct {
    void* callref;
    void* event;
    void* userdata;
  } carbonhandlerargs;
  UInt32 dialing;          // the tick the open serial device closes at; 0 when none is open
  SInt32 serialdevice;     // the open serial device's descriptor
  SInt16 paletteopacity;   // 100 - the global property paletteOpacity
  SInt16 flushpending;     // a deferred screen flush is pending
  UInt32 lastclicktime;
  SInt16 lockdepth;        // screen-update lock depth
  // External code released while a call into external code ran: freed at the next idle pass.
  Handle condemnedcode;
  SInt16 xcalldepth;       // calls into external code in progress
  void* xinfoaddr;         // the externals' information block, for externals given this record
  void* carbonprocsaddr;   // the externals' toolbox table, built by the first project that opens

  // Menus and keys.
  SInt16 powerkeys;
  SInt16 userlevel;        // 5
  SInt16 dragspeed;
  SInt16 editmenus;        // 1
  SInt16 lockmenus;        // 1: the first pass of the main loop builds the menu bar
  SInt16 textarrows;
  SInt16 blindtyping;
  SInt16 allowkeyinfield;
  SInt16 wysiwygshown;
  SInt16 wysiwygfontmenu;
  SInt16 helpmenuinserted;
  Handle ignoredkeys;

  // Script engine.
  Handle keywordhash;      // slots of the keyword hash, built once at start-up
  // One byte per command token 2001-2222, then per function token 3001-3203: 1 once some script
  // defined a handler of that name (never cleared).
  UInt8 handledtokens[222 + 203];
  Handle globalvars;       // the table of global variables (varentry records)
  Handle globalnames;      // names of the global variables
  // Chunk delimiters (a value above 255 is a two-byte character): item, word and line; 44, 32, 13.
  SInt16 itemdelimiter;
  SInt16 worddelimiter;
  SInt16 linedelimiter;
  SInt16 intlcompare;      // the global property internationalCompare: 0 plain text ordering
  SInt16 explicitvariables;  // the global property explicitVariables
  SInt16 exprdepth;        // number of the last slot in use, -1 none
  UInt16 unquotedwords;    // expressions that turned out to be a bare word
  Handle targettext;       // reference text of the current target while a message is sent
  hier* currentpath;       // the message path the innermost send walks, null none
  Handle targhand;         // work handle in which message paths build their reference texts
  SInt16 senddepth;        // nesting of the sends that report their errors; the outermost reports
  Handle numberformat;     // "0.######": the global property numberFormat (no length byte)
  Handle filetype;         // "ttxtTEXT": creator and type of the text files the engine writes
  Handle resulttext;       // the text of `the result`
  Handle levelstack;       // call levels (level records), 660 bytes at start
  SInt16 levelindex;       // the current level, -1 none
  SInt16 levelcapacity;    // records the level stack holds, 30 at start
  Handle repeatque;        // open loops, in whole blocks of 8192 bytes
  SInt32 repeatcount;      // the top loop record, -1 none
  Handle switchque;        // open switch statements, in whole blocks of 1024 bytes
  SInt32 switchcount;      // the top switch entry, -1 none
  SInt16 trydepth;         // try blocks running; errors are not recorded inside them
  SInt16 localdelimiters;  // 1: the global property localDelimiters
  SInt32 bgscripttime;     // 5: ticks between update services while in the background
  SInt32 fgscripttime;     // 90: the same in the foreground
  SInt16 busycursor;       // raised by the busy-cursor timer thread, cleared by the runner: std::atomic_ref only
  SInt16 lockerrordialogs;
  SInt16 lockmessages;
  SInt16 traceon;          // tracing is on
  UInt16 traceflags;       // bit 0: the trace window is open
  UInt32 idleticks;        // ticks between "idle" messages
  SInt16 editscripts;      // 1
  SInt16 allowinterrupts;  // 1: the user may abort running scripts
  UInt32 serialclock;      // clock of window and card serials, and of the caches
  SInt16 cardorderstamp;
  SInt16 changecount;
  SInt16 inclick;
  SInt16 simulatedclick;   // 1 while a click or drag command runs: tracking does not follow the real mouse
  // Set by the drop receiver when objects a "pointerDown" handler picked up were dropped: the
  // object tools then end their click quietly.
  SInt16 dropflag;
  SInt32 clickedobject;    // 1-based embedded object hit by the last click into locked text, 0 none
  SInt16 fieldobjectclicks;  // non-zero while "clickFieldObject" is out and no handler took it
  SInt16 fieldobjectresult;  // the result of an embedded object's click in the open field
  SInt16 embedresult;        // the first failure of an embedded object's creation since a field paste began
  // The field told "newFieldObject" while objects are inserted on the user's behalf: its list,
  // its index there and its window; no notice while the list or the window is null.
  Handle newobjectspots;
  SInt16 newobjectindex;
  WindowRef newobjectwindow;
  SInt16 fieldscrolling;   // a field that is not open is being scrolled
  SInt16 polygonguard;     // set by a polygon tool's click, cleared by the next null event
  SInt32 errortokenoffset;  // source offset of the first script error, -1 none
  Handle errorreftext;     // reference text of the object of the first script error
  Handle pushstack;        // card history lists: records {u16 length, card reference text}
  Handle recentlist;
  Handle forwardlist;
  Handle foundline;        // line, text, chunk, field and window references of the last find
  Handle foundtext;
  Handle foundchunk;
  Handle foundfield;
  Handle foundwindow;
  Rect foundrect;          // empty: top and left 32767, bottom and right -32768
  WindowRef foundrectwindow;  // the window whose card shows the found text, null none
  Handle messagetext;      // text last put into the message box
  SInt32 scriptcachelimit;  // 31: the global property scriptCache
  SInt32 objectcachelimit = 40;  // 40: the global property objectCache
  SInt32 pictcachelimit;    // 20: the global property pictCache
  SInt16 validateuserprops;
  SInt16 allowlaunchargs;  // 1: command-line arguments are sent as messages at start-up
  SInt16 refreshinsertedscripts;
  SInt16 usermodify;       // the global property userModify
  SInt16 allowdeletecardmessages;  // the global property allowDeleteCardMessages

  // Text, fields and scrolling.
  SInt16 allowfieldredraw;
  paintsettings paint;     // with textsize 12, textfont from STAT, textalign -2, textheight -1
  SInt16 selectedgraphic;  // the text graphic being edited, -1 none
  Handle graphicspots;     // its spot list, window and text record
  void* graphicwindow;
  TXRec** graphicrec;
  SInt16 openfieldchanged;
  SInt16 openfield = -1;   // index of the field open for editing, -1 none
  Handle openfieldspots;   // the spot list the open field belongs to
  void* openfieldwindow;
  TXRec** openfieldrec;
  CTabHandle openfieldclut;  // the colour table of the list holding the open field
  SInt16 openfieldlocked;
  SInt32 openfieldstoreid;   // the current card of the open field's window: flagged changed at closing
  file* openfieldproject;    // the project of the open field's window
  SInt16 showgroups;
  SInt16 showfocusrects;   // 1
  SInt16 allowtsm;         // STAT offset 22 when text services exist, else 0
  SInt16 hastsm;           // 0: there are no text services here
  SInt16 hastsmte;
  SInt16 allowinline;
  SInt16 savedfontforce;
  TSMDocumentID tsmdocument;  // the application's own, for typing outside records
  SInt16 scrollbarwidth;       // 15
  SInt16 smallscrollbarwidth;  // 11
  UInt32 quartztext;
  SInt16 pastertf;         // 1: pasted rich text goes through the engine's own RTF reader
  SInt16 tabsize;          // 36
  float rtfsizescale;      // 1.0: scale of point sizes read from RTF
  SInt16 fieldscrollstep;  // 10
  SInt16 cardscrollstep;   // 20
  SInt16 proportionalscrolling;  // 1
  SInt16 pasting;

  // Paint, graphics and cursors.
  SInt16 allowpalettes;    // 1
  SInt16 lockcursor;
  Handle currentpatterns;  // the tools' pattern list (a count, then 8-byte patterns), the project's
  Handle currentbrushes;   // the paint tools' brush shapes, from the same project
  SInt16 remapcolor;       // 1
  SInt16 createpaint;      // 1
  SInt16 allowemptypaint;
  SInt16 painttexton;
  SInt16 paintindex;       // -1 none
  Handle paintspots;       // the spot list and window of the paint graphic being edited
  void* paintwindow;
  // The paint graphic open for painting; valid while paintindex is 0 or more.
  file* paintproject;      // the project of the paint window
  SInt32 paintownerid;     // store id of the card or background holding the graphic
  CTabHandle paintclut;    // that layer's colour table (the program's when it has none)
  SInt16 paintchanged;     // a tool changed the image: closing marks the layer for saving
  SInt16 paintcolour;      // the image's colour flag: always 1 (8 bits a pixel) once open
  Rect paintrect;          // the graphic's rectangle: bounds of every paint port and world
  Handle paintimage;       // the graphic's own pixels, drawn into in place
  SInt32 paintimagesize;
  Handle selectionimage;   // copies of the image made at opening: the selected pixels, and
  Handle scratchimage;     // the image before a shape follows the mouse
  GrafPort* paintport;       // worlds over the paint, selection and scratch images
  GrafPort* selectionport;
  GrafPort* scratchport;
  GrafPort* maskworld;       // 1 bit a pixel over the paint rectangle: the lasso and bucket mask
  Handle painttext;        // the typed paint text's record
  Point painttextorigin;
  SInt16 lassoon;
  SInt16 rectselecton;
  SInt16 inplaceselect;
  Rect selectionrect;
  SInt16 pastedkind;       // 312 or 303 while a pasted picture is the selection
  CTabHandle currentclut;  // the program's current colour table
  Handle targetclut;       // colour table objects are remapped to, or none
  UInt8 antspattern[8];    // the marching-ants pattern: the word 0xAA55AA55 twice
  SInt16 maindepth;        // depth of offscreen drawing, chosen at start-up: the global property bufferMode
  SInt16 multieffect;
  Handle pictbuffers;      // the picture buffer cache
  SInt16 modernlook;       // 1
  Handle defaultcursor;    // 0 none, -1 arrow, else a cursor handle
  Handle propcursor;
  SInt16 allowobjectcursors;
  SInt32 transtep;         // 6
  SInt32 trandelay;
  Point transitionloc;     // where visual effects start: the global property transitionLoc
  SInt16 allowtransitions;
  SInt16 idlecontrols;     // 1
  SInt16 quartzpictures;
  SInt32 translucentdraglimit;    // 1,048,576
  SInt16 translucentdragopacity;  // 1
  SInt16 purgecaches;      // 1: every card change purges the object and picture caches
  SInt16 dirtyflag;        // drawing had to change an object's stored data

  // Drawing state.
  UInt8 clippedup;         // 1 while a card window's port is up (card coordinates), 0 when down
  SInt16 fielddrawing;     // field text is being drawn: erases are plain
  // Non-zero while cards or objects are drawn into a port other than their window's (pictures,
  // printing, offscreen worlds for export): the one flag for "drawing offscreen" too.
  SInt16 portdrawing;
  // The object being drawn: its spot list and index (null and -1 between objects).
  Handle drawspotlist;
  SInt16 drawspotindex;
  Rect portdrawrect;       // while portdrawing: the area of the other port being drawn
  SInt16 holdcontrols;     // native controls stay hidden after a redraw while set
  SInt16 fieldscrolltracking;  // a field's scroll bar is being tracked
  SInt16 effectrunning;
  UInt32 nextmousecheck;
  SInt16 mousecheckticks;
  SInt16 drawinggroup;
  SInt16 controldumpdeferred;
  SInt16 drawingtogworld;
  SInt16 erasingrects;
  SInt16 erasingregions;
  SInt16 offscreenrender;
  SInt16 printingafield;

  // Windows.
  SInt16 lockrecent;
  SInt16 allowmodal;       // 1
  SInt16 allowtooltips;
  SInt16 allowdoubleclick;
  SInt16 allowmousewithin;    // 1
  SInt16 allowmousemessages;  // 1
  SInt16 dontlimitwindows;    // 1 when STAT offset 24 is 0
  SInt16 donthidepalettes;
  SInt16 rebuildingwindow;
  SInt16 singlewindowlayer;
  WindowRef rebuildbehind;  // the window a re-created window is placed behind, null none
  WindowRef modaldialog;    // the window of the running modal ask, answer or list dialog, null none
  WindowRef msgwindow;      // the message box window, null until it is made
  ControlRef trackedcontrol;  // the window scroll bar or theme button control being tracked, null none
  const objread* trackeddescriptor;  // the theme button whose control is tracked, null none
  SInt16 updateinprogress;   // a tracked control is changed while moved far off
  Point dialogorigin;       // where dialogs zoom from: (0, 0) the system default, (-32767, -32767) no zoom

  // Clipboard, drag and drop.
  SInt16 cardclipboard;
  Handle objectscrap[2];   // the engine's object clipboard
  SInt16 allowdnd;
  Handle dragobject;       // the global property dragObject
  SInt16 allowdragexport;  // 1
  SInt16 allowfavoriteflavors;
  UInt32 lastscrap;        // the system scrap last seen
  SInt16 allowautoflavors;  // 1
  SInt16 pastepicturedata;
  UInt32 ownscrap;
  SInt16 dropreceiving;    // a drop is being received
  SInt16 dropverdict;      // accept, ignore or refuse as a drop handler gave it, 0 none

  // Media, speech and streams.
  SInt16 quicktimeok;      // 0: there is no movie layer yet
  Handle movies;
  SInt16 moviecount;       // open movies
  SInt16 movieidle;
  SInt16 speechok;         // speech synthesis present: the global property hasTextToSpeechMgr
  Handle films;
  Handle sounds;
  Handle clickline;        // line reference, text and chunk reference of the last click into a field
  Handle clicktext;
  Handle clickchunk;
  SInt16 hasfileplay;
  UInt32 soundversion;     // the sound system's version record, from the file-play probe
  SInt32 streambuffer;     // 8192
  SInt32 streamrate;
  SInt16 streammode;
  SInt16 streamstate[4];
  UInt32 recognizer;
  SInt16 allowrecog;
  SInt16 hasspeechrecog;
  SInt16 allowlistenmodes;  // 1
  SInt16 hasqtvr;
  UInt32 printsession[2];
  SInt16 printdialogflags;  // 1: neither print nor page-setup dialog; 2: page setup done
  UInt32 printjoboptions;   // 0x10000: no progress dialog while printing
  Str255 printjobname;
  UInt32 batchprintstate;   // 0x10000000 while a batch print job is open
  SInt16 savedprintdialogflags;  // printdialogflags as they were when the print job opened

  // System services.
  UInt32 serialcontrol;    // 0x00014C01: the global property serialControl
  SInt16 hasdragmgr;       // 0: drags go through the layer's own code
  SInt16 hasappearancemgr;  // 0
  Handle osacomponents;
  UInt32 aetimeout;        // 0xFFFFFFFF: the system default time-out
  Handle dirlist;          // directory use list: {i16 volume, i32 directory id, i32 use count} entries
  SInt16 openresourceforks;  // 1 when STAT offset 26 is nonzero
  UInt32 otcontext;        // 0: no network client context
  SInt32 progressticks;    // 3
  SInt16 hascontextualmenus;  // 1
  SInt32 dialingtime;      // 400
  Handle gluetable;        // the glue libraries' function table (externals/gluetable.h), zeroed
  SInt16 cocoastarted;     // 0 until the glue has started the toolkit, then its answer
  // Object levels whose user-property lists are discarded on load (store/dropmask.h); 0, never set.
  SInt32 userpropdropmask;

  // Text engine: 1 while a field's text is drawn; the position code of the embedded object being
  // drawn (0 otherwise); the switch that lifts the scroll-step limit while a click is tracked; the
  // anti-aliased text flag and the Quartz text switch (both 0 here: glyphs are not anti-aliased).
  SInt16 objectposition;
  SInt16 notrackingscrolllimit;
  SInt16 antialiasedtext;
  void* quartztextswitch;
  // 1 after start-up; 0 makes pastes into text records take plain text only (the paste command
  // sets it for one paste into a field).
  SInt16 pasteformatted;

  // Project life cycle.
  SInt16 fromeditor;       // the editor application launched the engine and is handed back to at quit
  SInt16 windowreopen;     // a window closes only to be reopened: no closing messages, no quitting
  UInt16 windowchanges;    // raised by every window close
  WindowRef backdrop;      // the window of the global property backDrop, null none
  SInt16 backdroptransparency;  // 100 minus the opacity set for the backdrop window
  SInt16 hideextension;    // the hide-extension choice the new-project dialog starts with

  // Dialogs.
  SInt16 withoutcancel;    // a dialog statement's `without cancel`: no cancel item; cleared as each dialog ends

  // Raised whenever cards, backgrounds or objects are renamed, made, cleared, pasted or sorted: a
  // running find starts again.
  UInt16 changeserial;

  // The machine profile's two reports, made on first use and kept for the run.
  Handle profiletext;      // the text form, returns for line feeds, ending with a zero byte
  Handle profilexml;       // the property-list form as the helper wrote it
};

extern globalrecord mainglobals;
// The open serial device's settings as they were before it was set up, restored when it closes.
extern ttyattrs gOriginalTTYAttrs;
