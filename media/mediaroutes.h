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

struct mediaservices {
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

inline mediaservices mediahooks{};

// Every entry, once: the build checks the list is whole, the route walk that each is filled.
inline constexpr std::array mediahookslist{
    route<&mediaservices::openfilm>("openfilm"),
    route<&mediaservices::openmovie>("openmovie"),
    route<&mediaservices::opensound>("opensound"),
    route<&mediaservices::openfilex>("openfilex"),
    route<&mediaservices::openpics>("openpics"),
    route<&mediaservices::closefilm>("closefilm"),
    route<&mediaservices::closemovie>("closemovie"),
    route<&mediaservices::closesound>("closesound"),
    route<&mediaservices::closefilex>("closefilex"),
    route<&mediaservices::closepics>("closepics"),
    route<&mediaservices::pagesetup>("pagesetup"),
    route<&mediaservices::pagefile>("pagefile"),
    route<&mediaservices::openbatchprintsession>("openbatchprintsession"),
    route<&mediaservices::closebatchprintsession>("closebatchprintsession"),
    route<&mediaservices::MyReleasePageFormat>("MyReleasePageFormat"),
    route<&mediaservices::MyReleasePrintSettings>("MyReleasePrintSettings"),
    route<&mediaservices::MyReleasePrintSession>("MyReleasePrintSession"),
    route<&mediaservices::closesoundchannels>("closesoundchannels"),
    route<&mediaservices::buildphrases>("buildphrases"),
    route<&mediaservices::midinumtoname>("midinumtoname"),
    route<&mediaservices::setsoundvolume>("setsoundvolume"),
    route<&mediaservices::initspeechrecog>("initspeechrecog"),
    route<&mediaservices::closespeechrecog>("closespeechrecog"),
    route<&mediaservices::setphrases>("setphrases"),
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
