// Fuzz entry of the text-format readers: any bytes split into `WEst`, `WEru`, `WEcf`, `WEpf`,
// `styl`, `SOUP`, `FISH` and UTF-16 pieces, put over a record of random text as a paste would.
//
// Input: a u32 seed for the record's text, then for each piece in that order a u16 length and
// its bytes (a piece cut short by the end of the input is taken as it is). Built as a libFuzzer
// target with -DKV_FUZZ=ON under clang; the text-format suite also drives it with seeded inputs
// made from our own writers. A broken invariant or a handle left behind traps.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "platform/gui/application.h"
#include "platform/gui/draw/gworld.h"
#include "platform/gui/draw/port.h"
#include "shell/textrecordflags.h"
#include "textengine/fonttable.h"
#include "textengine/formats/formatruns.h"
#include "textengine/formats/objectsoup.h"
#include "textengine/formats/stylescrap.h"
#include "textengine/formats/unicodetext.h"
#include "textengine/txarrays.h"
#include "textengine/txlayout.h"
#include "textengine/txrecord.h"
#include "textengine/txruns.h"

enum Piece { kWEst, kWEru, kWEcf, kWEpf, kStyl, kSoup, kFish, kUnicode, kPieceCount };

// The fuzz input holding these pieces over the text of the seed.
std::string textformatsfuzzinput(std::uint32_t seed, const std::array<std::string, kPieceCount>& pieces) {
  std::string input;
  appendbe32(&input, seed);
  for (const std::string& piece : pieces) {
    appendbe16(&input, UInt32(piece.size()));
    input += piece;
  }
  return input;
}

#ifdef KV_FUZZ_TARGET
// The font database of Qt and fontconfig keeps its caches until exit: not leaks of ours (the test
// programs say the same in their shared main).
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\nleak:libQt6\n"; }
#endif

namespace {

void check(bool condition) {
  if (!condition) __builtin_trap();
}

void startOnce() {
  static bool started = false;
  if (started) return;
  started = true;
  static int argc = 1;
  static char name[] = "textformats_fuzz";
  static char* argv[] = {name, nullptr};
  check(startgui(argc, argv, true));
  // Ends the application before the run's static objects go, which it still uses.
  std::atexit(stopgui);
  static GWorldPtr world = nullptr;
  const Rect bounds{0, 0, 64, 256};
  check(NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0) == noErr);
  SetPort(world);
}

Handle handleOf(const std::string& bytes) {
  Handle h = nullptr;
  check(PtrToHand(bytes.data(), &h, Size(bytes.size())) == noErr);
  return h;
}

// The record's runs and objects are sound: ascending runs with their sentinels, counts equal to
// uses, every object on an object character and carried by its run.
void checkRecord(TXHandle rec) {
  const TXRec& r = **rec;
  check(GetHandleSize(r.hText) == r.textLength);
  std::vector<SInt32> styleUses(size_t(r.nStyles)), rulerUses(size_t(r.nRulers));
  check(r.nStyleRuns >= 1 && TXStyleRuns(rec)[0].runStart == 0 && TXStyleRuns(rec)[r.nStyleRuns].styleIndex == -1);
  for (SInt32 i = 0; i < r.nStyleRuns; ++i) {
    const SInt32 slot = TXStyleRuns(rec)[i].styleIndex;
    check(slot >= 0 && slot < r.nStyles);
    ++styleUses[size_t(slot)];
    if (i > 0) check(TXStyleRuns(rec)[i].runStart > TXStyleRuns(rec)[i - 1].runStart);
  }
  check(r.nParaRuns >= 1 && TXParaRuns(rec)[0].paraStart == 0 && TXParaRuns(rec)[r.nParaRuns].rulerIndex == -1);
  for (SInt32 i = 0; i < r.nParaRuns; ++i) {
    const SInt32 slot = TXParaRuns(rec)[i].rulerIndex;
    check(slot >= 0 && slot < r.nRulers);
    ++rulerUses[size_t(slot)];
  }
  for (SInt32 i = 0; i < r.nStyles; ++i) check(TXStyles(rec)[i].refCount == styleUses[size_t(i)]);
  for (SInt32 i = 0; i < r.nRulers; ++i) check(TXRulers(rec)[i].refCount == rulerUses[size_t(i)]);
  SInt32 last = -1;
  TXObjectHandle object = r.hObjectList;
  for (; (**object).hNext; object = (**object).hNext) {
    const SInt32 offset = (**object).offset;
    check(offset > last && offset < r.textLength && TXTextPtr(rec)[offset] == 0x01);
    TXRunInfo info{};
    TXGetRunInfo(offset, &info, rec);
    check(info.runStyle.tsObject == object);
    last = offset;
  }
  check((**object).offset == r.textLength + 1);
}

// Writes a flavor of the whole record and checks that its own reader takes it.
void checkWritersRoundTrip(TXHandle rec) {
  const SInt32 length = (**rec).textLength;
  Handle west = NewHandle(0), weru = NewHandle(0), wecf = NewHandle(0), wepf = NewHandle(0), soup = NewHandle(0);
  check(_TXBuildStyleScrap(0, length, 0x102, west, rec) == noErr);
  check(_TXBuildRulerScrap(0, length, weru, rec) == noErr);
  check(_TXBuildCharFormatScrap(0, length, wecf, rec) == noErr);
  check(_TXBuildParaFormatScrap(0, length, wepf, rec) == noErr);
  check(_TXBuildSoup(0, length, soup, kTXDestObjectStream, rec) == noErr);
  Handle styles = nullptr, rulers = nullptr, out = NewHandle(0);
  check(_TXParseStyleScrap(west, &styles, 0, nullptr) == noErr);
  check(_TXParseRulerScrap(weru, &rulers) == noErr);
  // Families of scripts this system has no converter for cannot be exported.
  const OSErr exported = TXGetTextRangeAsUnicode(0, length, out, wecf, wepf, 0, kUnicode16BitFormat, 0x600, rec);
  check(exported == noErr || exported == kTextUnsupportedEncodingErr);
  check(GetHandleSize(out) % 2 == 0);
  _TXForgetStyleArray(&styles);
  for (Handle h : {west, weru, wecf, wepf, soup, rulers, out}) DisposeHandle(h);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  startOnce();
  const long handlesBefore = LiveHandleCount();
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::uint32_t seed = input.size() >= 4 ? getbe32(input.data()) : 0;
  input.remove_prefix(std::min<size_t>(4, input.size()));
  std::array<std::string, kPieceCount> pieces;
  for (std::string& piece : pieces) {
    if (input.size() < 2) break;
    const size_t length = std::min<size_t>(getbe16(input.data()), input.size() - 2);
    piece.assign(input.substr(2, length));
    input.remove_prefix(2 + length);
  }

  std::mt19937 random(seed);
  std::string text(random() % 80, 'a');
  for (char& c : text) c = "ab c\r\x01\x8E"[random() % 7];
  const LongRect frame{0, 0, 0, 200};
  TXHandle rec = nullptr;
  check(TXNew(&frame, &frame, 0, &rec) == noErr);
  (*rec)->refCon |= kTXRefConAllowObjects;
  const SInt32 length = SInt32(text.size());
  check(_TXInsertText(0, text.data(), length, rec) == noErr);

  std::array<Handle, kPieceCount> h{};
  for (int i = 0; i < kPieceCount; ++i) h[size_t(i)] = handleOf(pieces[size_t(i)]);
  Handle styles = nullptr, rulers = nullptr;
  const bool haveStyles = !pieces[kWEst].empty() && _TXParseStyleScrap(h[kWEst], &styles, 0, nullptr) == noErr;
  const bool haveRulers = !pieces[kWEru].empty() && _TXParseRulerScrap(h[kWEru], &rulers) == noErr;
  if (!haveStyles) check(styles == nullptr);
  if (!haveRulers) check(rulers == nullptr);
  Boolean changed = false;
  if (TXUpdateFontTable(h[kFish], nullptr, &changed) == noErr) TXUpdateStyleScrap(h[kFish], h[kStyl]);
  if (haveStyles && !pieces[kWEcf].empty())
    _TXApplyCharacterFormatting(0, length, h[kWEcf], styles, rec);
  else
    _TXApplyTextEditStyleScrap(0, length, h[kStyl], rec);
  _TXApplySoup(0, h[kSoup], rec);
  if (haveRulers) _TXApplyParagraphFormatting(0, length, h[kWEpf], rulers, rec);
  checkRecord(rec);

  const std::string& unicode = pieces[kUnicode];
  Handle out = NewHandle(0), encodingRuns = NewHandle(0);
  if (haveStyles) {
    Handle charRuns = handleOf(pieces[kWEcf]), paraRuns = handleOf(pieces[kWEpf]);
    if (_TXConvertStyledUnicode(unicode.data(), SInt32(unicode.size()), 0x100, charRuns, paraRuns, styles, out) ==
        noErr)
      check(GetHandleSize(charRuns) == Size(pieces[kWEcf].size()));
    DisposeHandle(charRuns);
    DisposeHandle(paraRuns);
  }
  check(_TXConvertUnicodeToMultiScriptText(unicode.data(), SInt32(unicode.size() / 2), out, encodingRuns) == noErr);
  check(GetHandleSize(encodingRuns) % Size(sizeof(TXEncodingRun)) == 0);
  checkWritersRoundTrip(rec);

  _TXForgetStyleArray(&styles);
  if (rulers) DisposeHandle(rulers);
  for (Handle piece : h) DisposeHandle(piece);
  DisposeHandle(out);
  DisposeHandle(encodingRuns);
  TXDispose(rec);
  check(LiveHandleCount() == handlesBefore);
  return 0;
}
