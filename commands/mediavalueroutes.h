// Route table `mediavaluehooks`: called from commands/; filled in media/printing/printinstall.cpp,
//   media/sound/soundhooks.cpp.
#pragma once

#include "platform/core/routelist.h"

#include "platform/core/mactypes.h"

struct fred;

struct mediavalueroutes {
  // Printing: printer, printers, printerDriver, printerModel, printableRect, printCopies,
  // printOrientation, printRange, paperSize and paperSizes (paper: 0, inches or name). 0, 217 or
  // 135 (with the result set), or -30873 / 124 for what the printing system does not support.
  short (*printing)(SInt16 word, SInt16 paper, fred* value);
  // Sound and speech: sound, soundDevices, soundManagerVersion, speechBusy, voices and
  // recognitionState; 0 or an error, kFunErrNotFunction for a word it leaves to the silent answer.
  short (*sound)(SInt16 word, fred* value);
  // Movies: the playing movie sound's time as "hh:mm:ss:tt" (thirtieths), empty when none plays.
  short (*fileplaytime)(fred* value);
};

inline mediavalueroutes mediavaluehooks{};

// Every entry, once: the build checks the list is whole, the route walk that each is filled.
inline constexpr std::array mediavaluehookslist{
    route<&mediavalueroutes::printing>("printing"),
    route<&mediavalueroutes::sound>("sound"),
    route<&mediavalueroutes::fileplaytime>("fileplaytime"),
};
static_assert(listseverymember(mediavaluehookslist));
