// Route table `mediahooks`: called from commands/, media/, properties/, shell/, values/; filled in
//   media/films/filmlist.cpp, media/movies/movieinstall.cpp, media/pics/picturesequences.cpp,
//   media/printing/printinstall.cpp, media/sound/soundhooks.cpp, media/userfiles.cpp.
// What the open and close commands and the shutdown call of media and printing: reached through
// these entries, filled by those modules when they are built. An empty opener or closer answers
// 124 (not available); an empty release has nothing to release.
#pragma once

#include "platform/core/routelist.h"

#include "platform/core/mactypes.h"

struct hier;
struct atom;
struct fred;

// (context, atoms at the word naming the kind, source, variables): 0 or a script error number.
using mediacommand = short (*)(hier* context, atom* atoms, const char* source, Handle variables);

struct mediaroutes {
  mediacommand openfilm, openmovie, opensound, openfilex, openpics;
  mediacommand closefilm, closemovie, closesound, closefilex, closepics;
  // The page-setup dialog and the printing session: 0, 62 when cancelled, or an error number.
  short (*pagesetup)();
  short (*pagefile)();
  // A batch print job: mode 1 printer, 2 a PDF file at the path, 4 preview.
  short (*openbatchprintsession)(SInt16 mode, ConstStr255Param path);
  short (*closebatchprintsession)(SInt16 flag);
  // Release the page format, the print settings and the print session records, each only when
  // present, and clear them.
  void (*MyReleasePageFormat)();
  void (*MyReleasePrintSettings)();
  void (*MyReleasePrintSession)();
  // At quit: every sound, tune and speech channel stopped and closed.
  void (*closesoundchannels)();
  // The recognizer's phrases, one per line, in a new handle (empty while recognition is closed).
  void (*buildphrases)(Handle* phrases);
  // midiNumToName.
  short (*midinumtoname)(SInt32 instrument, fred* value);
  // Hands a new output volume word to the sound output when it runs.
  void (*setsoundvolume)(UInt32 volume);
  // Speech recognition opened (1) or closed (1 when closed), else 0 with `the result` set; the
  // phrases it listens for set from a value's lines.
  SInt16 (*initspeechrecog)();
  SInt16 (*closespeechrecog)();
  short (*setphrases)(fred* value);
};

inline mediaroutes mediahooks{};

// Every entry, once: the build checks the list is whole, the route walk that each is filled.
inline constexpr std::array mediahookslist{
    route<&mediaroutes::openfilm>("openfilm"),
    route<&mediaroutes::openmovie>("openmovie"),
    route<&mediaroutes::opensound>("opensound"),
    route<&mediaroutes::openfilex>("openfilex"),
    route<&mediaroutes::openpics>("openpics"),
    route<&mediaroutes::closefilm>("closefilm"),
    route<&mediaroutes::closemovie>("closemovie"),
    route<&mediaroutes::closesound>("closesound"),
    route<&mediaroutes::closefilex>("closefilex"),
    route<&mediaroutes::closepics>("closepics"),
    route<&mediaroutes::pagesetup>("pagesetup"),
    route<&mediaroutes::pagefile>("pagefile"),
    route<&mediaroutes::openbatchprintsession>("openbatchprintsession"),
    route<&mediaroutes::closebatchprintsession>("closebatchprintsession"),
    route<&mediaroutes::MyReleasePageFormat>("MyReleasePageFormat"),
    route<&mediaroutes::MyReleasePrintSettings>("MyReleasePrintSettings"),
    route<&mediaroutes::MyReleasePrintSession>("MyReleasePrintSession"),
    route<&mediaroutes::closesoundchannels>("closesoundchannels"),
    route<&mediaroutes::buildphrases>("buildphrases"),
    route<&mediaroutes::midinumtoname>("midinumtoname"),
    route<&mediaroutes::setsoundvolume>("setsoundvolume"),
    route<&mediaroutes::initspeechrecog>("initspeechrecog"),
    route<&mediaroutes::closespeechrecog>("closespeechrecog"),
    route<&mediaroutes::setphrases>("setphrases"),
};
static_assert(listseverymember(mediahookslist));

// The output volume word: high half left, low half right, each 0..256. Linux gives each program
// its own output volume, so the engine holds it and the sound output plays at it.
inline UInt32 soundvolumeword = 0x01000100;

// The bit of the batch print state while a job is open.
inline constexpr UInt32 kBatchPrintOpen = 0x10000000;
// The print-dialog flags: neither print nor page-setup dialog; page setup done.
inline constexpr SInt16 kNoPrintDialogs = 1;
inline constexpr SInt16 kPageSetupDone = 2;
inline constexpr UInt32 kNoPrintProgress = 0x10000;
