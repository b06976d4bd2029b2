// Route table `scripthooks`: called from commands/, script/, shell/; filled in commands/syscom.cpp,
//   media/sound/soundhooks.cpp, shell/enginehooks.cpp, shell/mainloophooks.cpp.
// The routes by which the statement runner and the message sender reach the shell, media, the
// externals and the built-in commands. Each subsystem fills its entries when it starts; an empty
// entry means that service is not present: nothing is polled, and a message no script handles
// finds no external and no built-in command.
#pragma once

#include "platform/core/routelist.h"

#include "platform/core/mactypes.h"
#include "platform/core/pollattention.h"
#include "platform/gui/windows.h"

struct hier;
struct atom;
struct fred;

// A built-in command on the statement at its command token: 0 or the error.
using statementcommand = short (*)(hier* path, atom* message, const char* text, Handle variables);

struct scriptroutes {
  // Shell: 48 when the user asked to stop the running script, else 0 (polled after each statement,
  // before each handler call and after each parameter bound).
  short (*isabort)();
  // Shell: 48 when a command that runs until a click should stop (a click, or the engine went to
  // the background), else 0.
  short (*isclick)();
  // Shell: whether a deferred flush of window buffers is pending, and the flush itself.
  short (*flushpending)();
  // Shell: the flags behind isabort and flushpending, raised by the event side and the drawing:
  // while one is down its hook answers 0 and does nothing, so the runner, which asks around every
  // statement, reads the flag instead of calling. Null: the hook is always asked. Whoever raises
  // one of the flags below, or installs one of their hooks, raises the poll attention word
  // (platform/core/pollattention.h) after it: while that is down the runner reads none of them.
  const SInt16* abortflag;
  const SInt16* flushflag;
  // Media: raised by whatever starts a sound, a tune, a movie sound or speech, guarding
  // soundisplaying and checkspeech as the flags above guard theirs.
  const SInt16* soundflag;
  void (*checkflush)(UInt32 ticks);
  // Shell: draws one pending update event and lets the system look at its queue (the message
  // sender calls it once per polling interval); whether the engine is in the background.
  void (*serviceupdates)();
  short (*inbackground)();
  // Shell: shows a frame of an animated theme cursor (the runner's busy cursor is cursor 13).
  void (*animatedcursor)(SInt32 cursor, SInt32 frame);
  // Media: whether a sound plays, letting the sound queues advance, letting speech advance.
  short (*soundisplaying)();
  void (*checksound)(UInt32 ticks);
  void (*checkspeech)();
  // Externals: offers a message no script handled; *found is set when an external took it. The
  // statement sender skips it for a word of an ungated built-in command while mightfindcode()
  // finds that no code can answer, as xlookup would answer nothing then: a hook in its place
  // leaves those words to xlookup.
  short (*xlookup)(hier* path, atom* message, const char* text, Handle variables, short* found, fred* returnslot);
  // Commands: the built-in command of the message's token on the rest of the statement.
  short (*syscom)(hier* path, atom* message, const char* text, Handle variables);
  // Commands, installed with syscom (a dispatcher put in its place leaves it empty): the command
  // functions that syscom would call with no gate, by token from the first of commandtokens, null
  // for the others; the statement sender calls them straight. A function answers its error
  // unrecorded.
  const statementcommand* ungatedcommands;
  // Window management: the front card window, null when none; menus and their items receive sent
  // messages with it as their window. Empty: no front window, so such sends answer 118.
  void (*topwindow)(WindowRef* window);
};

extern scriptroutes scripthooks;

// Every entry, once: the build checks the list is whole, the route walk that each is filled.
inline constexpr std::array scripthookslist{
    route<&scriptroutes::isabort>("isabort"),
    route<&scriptroutes::isclick>("isclick"),
    route<&scriptroutes::flushpending>("flushpending"),
    route<&scriptroutes::abortflag>("abortflag"),
    route<&scriptroutes::flushflag>("flushflag"),
    route<&scriptroutes::soundflag>("soundflag"),
    route<&scriptroutes::checkflush>("checkflush"),
    route<&scriptroutes::serviceupdates>("serviceupdates"),
    route<&scriptroutes::inbackground>("inbackground"),
    route<&scriptroutes::animatedcursor>("animatedcursor"),
    route<&scriptroutes::soundisplaying>("soundisplaying"),
    route<&scriptroutes::checksound>("checksound"),
    route<&scriptroutes::checkspeech>("checkspeech"),
    route<&scriptroutes::xlookup>("xlookup"),
    route<&scriptroutes::syscom>("syscom"),
    route<&scriptroutes::ungatedcommands>("ungatedcommands"),
    route<&scriptroutes::topwindow>("topwindow"),
};
static_assert(listseverymember(scripthookslist));

// Whether a hook guarded by `flag` may answer other than 0, and so must be asked.
inline bool flagraised(const SInt16* flag) { return flag == nullptr || *flag != 0; }

// Whether a sound, a tune, a movie sound or speech is queued or playing.
inline bool asksoundplaying() {
  return scripthooks.soundisplaying != nullptr && flagraised(scripthooks.soundflag) && scripthooks.soundisplaying() != 0;
}

// The user's abort request: 48 or 0, the hook asked only while its flag is raised.
inline short askabort() {
  return scripthooks.isabort != nullptr && flagraised(scripthooks.abortflag) ? scripthooks.isabort() : 0;
}

// The abort request as the runner polls it: asked only while the poll attention word is up.
inline short pollabort() { return pollattention() ? askabort() : 0; }
