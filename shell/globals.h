// The engine's one global record `mainglobals`: fields are added here as the code using them lands.
#pragma once

#include "platform/core/mactypes.h"

struct file;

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

struct globalrecord {
  Handle numberformat;  // text of the global property numberFormat (no length byte)
  Handle resulttext;    // the text of `the result`
  SInt16 altivec;       // the processor has vector instructions (read by the search signature test)
  Handle keywordhash;   // slots of the keyword hash, built once at start-up
  // One byte per command token 2001-2222, then per function token 3001-3203: 1 once some script
  // defined a handler of that name (never cleared).
  UInt8 handledtokens[222 + 203];
  Handle settings;      // the settings resource STAT 0
  Handle dirq;          // directory use list: {i16 volume, i32 directory id, i32 use count} entries
  SInt16 dirtyflag;     // drawing had to change an object's stored data
  paintsettings paint;
  Handle globalvars;    // the table of global variables (varentry records)
  // Chunk delimiters (a value above 255 is a two-byte character): item, word and line.
  SInt16 itemdelimiter;
  SInt16 worddelimiter;
  SInt16 linedelimiter;
  SInt16 intlcompare;    // the global property intlCompare: 0 plain text ordering
  SInt16 explicitvars;   // the global property explicitVars
  Ptr exprstack;         // the evaluator's slot block, allocated once at start-up
  SInt16 exprdepth;      // number of the last slot in use, -1 none
  UInt16 literalcount;   // expressions that turned out to be a bare word
  Handle targettext;     // reference text of the current target while a message is sent
  // The statement runner and the message sender.
  Handle levelstack;      // call levels (level records)
  SInt16 levelindex;      // the current level, -1 none
  SInt16 levelcapacity;   // records the level stack holds
  Handle repeatque;       // open loops, in whole blocks of 8192 bytes
  SInt32 repeattop;       // the top loop record, -1 none
  Handle switchque;       // open switch statements, in whole blocks of 1024 bytes
  SInt32 switchtop;       // the top switch entry, -1 none
  SInt16 trydepth;        // try blocks running; errors are not recorded inside them
  SInt16 localdelimiters;       // the global property localDelimiters
  SInt16 backgroundscripttime;  // ticks between update services while in the background
  SInt16 foregroundscripttime;  // the same in the foreground
  SInt16 busycursor;      // raised by the busy-cursor timer, cleared by the runner
  SInt16 dropreceiving;   // a drop is being received
  SInt16 dropverdict;     // accept, ignore or refuse as a drop handler gave it, 0 none
  SInt16 lockerrordialogs;  // the global property lockErrorDialogs
  SInt16 lockmessages;      // the global property lockMessages
  // Script, search and input state that the built-in functions report.
  Point clickloc;        // last mouse-down, in its window's local coordinates
  Handle clickline;      // line reference, text and chunk reference of the last click into a field
  Handle clicktext;
  Handle clickchunk;
  SInt16 abortrequest;   // the user asked to abort the running script
  SInt16 traceon;        // tracing is on
  UInt16 traceflags;     // bit 0: the trace window is open
  SInt32 errortokenoffset;  // source offset of the first script error, -1 none
  Handle errorreftext;   // reference text of the object of the first script error
  Handle pushstack;      // card history lists: records {u16 length, card reference text}
  Handle recentlist;
  Handle forwardlist;
  Handle foundline;      // line, text, chunk, field and window references of the last find
  Handle foundtext;
  Handle foundchunk;
  Handle foundfield;
  Handle foundwindow;
  Handle messagetext;    // text last put into the message box
  SInt16 windcount;      // open-window entries
  SInt16 moviecount;     // open movies
  // Visual effects: frames per speed step and least ticks per frame (the global properties
  // transtep and trandelay; the start-up defaults are 6 and 0), and 1 while draweffect runs.
  SInt32 transtep;
  SInt32 trandelay;
  SInt16 effectinprogress;
  file* sharedfile;      // the project file record of the shared file, null when none is open
  // Text engine: 1 while a field's text is drawn; the show-groups flag of show and hide; the
  // position code of the embedded object being drawn (0 otherwise); the text scroll step in
  // pixels (10 after start-up) and the switch that lifts its limit while a click is tracked; the
  // anti-aliased text flag and the Quartz text switch (both 0 here: glyphs are not anti-aliased).
  SInt16 fielddrawing;
  SInt16 showgroups;
  SInt16 objectposition;
  SInt16 scrollstep;
  SInt16 notrackingscrolllimit;
  SInt16 antialiasedtext;
  void* quartztextswitch;
};

// Zero-filled before anything else runs.
extern globalrecord mainglobals;
