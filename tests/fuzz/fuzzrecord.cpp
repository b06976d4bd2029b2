// Shared checks and start-up of the text-engine fuzz targets.
#include "tests/fuzz/fuzzrecord.h"

#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "platform/gui/application.h"
#include "platform/gui/draw/gworld.h"
#include "platform/gui/draw/port.h"
#include "textengine/txarrays.h"
#include "textengine/txrecord.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

// Brings up the GUI once per process and gives the text-engine targets a shared window, a
// soundness check for text records and a length-prefixed format for input pieces. Function-local
// statics hold the start-up state, so later inputs reuse the same window and world. The record
// check only reads, trapping at the first broken rule. What fuzzappendpieces writes,
// fuzzreadpieces takes apart in the same order.
WindowRef fuzzwindow() {
  static WindowRef made = [] {
    WindowRef w = nullptr;
    const WindowDefSpec def{kWindowDefProcID, {nullptr}};
    const Rect bounds{50, 50, 350, 450};
    CreateCustomWindow(&def, kDocumentWindowClass, 0, &bounds, &w);
    return w;
  }();
  return made;
}

void fuzzstartonce(const char* programName) {
  static bool started = false;
  if (started) return;
  started = true;
  // Static, so that the count, the name and the argument array outlive this call.
  static int argc = 1;
  static std::string name = programName;
  static char* argv[] = {name.data(), nullptr};
  fuzzcheck(startgui(argc, argv, true));
  // Ends the application before the run's static objects go, which it still uses.
  std::atexit(stopgui);
  static GWorldPtr world = nullptr;
  const Rect bounds{0, 0, 64, 256};
  fuzzcheck(NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0) == noErr);
  SetPort(world);
}

void fuzzcheckrecord(TXHandle rec) {
  const TXRec& r = **rec;
  fuzzcheck(GetHandleSize(r.hText) == r.textLength);
  std::vector<SInt32> styleUses(size_t(r.nStyles)), rulerUses(size_t(r.nRulers));
  // The entry one past the last run is a sentinel with index -1, so the array holds nStyleRuns + 1
  // entries.
  fuzzcheck(r.nStyleRuns >= 1 && TXStyleRuns(rec)[0].runStart == 0 && TXStyleRuns(rec)[r.nStyleRuns].styleIndex == -1);
  for (SInt32 i = 0; i < r.nStyleRuns; ++i) {
    const SInt32 slot = TXStyleRuns(rec)[i].styleIndex;
    // Must come before the tally, which uses slot as an index.
    fuzzcheck(slot >= 0 && slot < r.nStyles);
    ++styleUses[size_t(slot)];
    if (i > 0) fuzzcheck(TXStyleRuns(rec)[i].runStart > TXStyleRuns(rec)[i - 1].runStart);
  }
  fuzzcheck(r.nParaRuns >= 1 && TXParaRuns(rec)[0].paraStart == 0 && TXParaRuns(rec)[r.nParaRuns].rulerIndex == -1);
  for (SInt32 i = 0; i < r.nParaRuns; ++i) {
    const SInt32 slot = TXParaRuns(rec)[i].rulerIndex;
    fuzzcheck(slot >= 0 && slot < r.nRulers);
    ++rulerUses[size_t(slot)];
  }
  // Runs using slots 0, 1, 0 need counts of 2 and 1; an unused slot needs 0.
  for (SInt32 i = 0; i < r.nStyles; ++i) fuzzcheck(TXStyles(rec)[i].refCount == styleUses[size_t(i)]);
  for (SInt32 i = 0; i < r.nRulers; ++i) fuzzcheck(TXRulers(rec)[i].refCount == rulerUses[size_t(i)]);
  SInt32 last = -1;
  TXObjectHandle object = r.hObjectList;
  // Stops at the node without a successor: a tail that stands for no object and is checked after
  // the loop.
  for (; (**object).hNext; object = (**object).hNext) {
    const SInt32 offset = (**object).offset;
    fuzzcheck(offset > last && offset < r.textLength && TXTextPtr(rec)[offset] == 0x01);
    TXRunInfo info{};
    TXGetRunInfo(offset, &info, rec);
    fuzzcheck(info.runStyle.tsObject == object);
    last = offset;
  }
  fuzzcheck((**object).offset == r.textLength + 1);
}


void fuzzappendpieces(std::string* input, const std::string* pieces, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    appendbe16(input, UInt32(pieces[i].size()));
    *input += pieces[i];
  }
}

void fuzzreadpieces(std::string_view input, std::string* pieces, std::size_t count) {
  for (std::size_t i = 0; i < count && input.size() >= 2; ++i) {
    // A stated length of 10 with 3 bytes behind it gives 3; the loop's test keeps the subtraction
    // from wrapping.
    const std::size_t length = std::min<std::size_t>(getbe16(input.data()), input.size() - 2);
    pieces[i].assign(input.substr(2, length));
    input.remove_prefix(2 + length);
  }
}

// maxLength must not be 0, being a divisor; 8 gives 0 to 7 bytes.
std::string fuzzrandomtext(std::mt19937& random, std::size_t maxLength, std::string_view alphabet) {
  std::string text(random() % maxLength, 'a');
  for (char& c : text) c = alphabet[random() % alphabet.size()];
  return text;
}
