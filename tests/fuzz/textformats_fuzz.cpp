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
#include "tests/fuzz/fuzzrecord.h"
#include "tests/fuzz/fuzzentries.h"

enum Piece { kWEst, kWEru, kWEcf, kWEpf, kStyl, kSoup, kFish, kUnicode, kPieceCount };

// The fuzz input holding these pieces over the text of the seed.
std::string textformatsfuzzinput(std::uint32_t seed, const std::array<std::string, kPieceCount>& pieces) {
  std::string input;
  appendbe32(&input, seed);
  fuzzappendpieces(&input, pieces.data(), pieces.size());
  return input;
}

namespace {

// Writes a flavor of the whole record and checks that its own reader takes it.
void checkWritersRoundTrip(TXHandle rec) {
  const SInt32 length = (**rec).textLength;
  Handle west = NewHandle(0), weru = NewHandle(0), wecf = NewHandle(0), wepf = NewHandle(0), soup = NewHandle(0);
  fuzzcheck(_TXBuildStyleScrap(0, length, 0x102, west, rec) == noErr);
  fuzzcheck(_TXBuildRulerScrap(0, length, weru, rec) == noErr);
  fuzzcheck(_TXBuildCharFormatScrap(0, length, wecf, rec) == noErr);
  fuzzcheck(_TXBuildParaFormatScrap(0, length, wepf, rec) == noErr);
  fuzzcheck(_TXBuildSoup(0, length, soup, kTXDestObjectStream, rec) == noErr);
  Handle styles = nullptr, rulers = nullptr, out = NewHandle(0);
  fuzzcheck(_TXParseStyleScrap(west, &styles, 0, nullptr) == noErr);
  fuzzcheck(_TXParseRulerScrap(weru, &rulers) == noErr);
  // Families of scripts this system has no converter for cannot be exported.
  const OSErr exported = TXGetTextRangeAsUnicode(0, length, out, wecf, wepf, 0, kUnicode16BitFormat, 0x600, rec);
  fuzzcheck(exported == noErr || exported == kTextUnsupportedEncodingErr);
  fuzzcheck(GetHandleSize(out) % 2 == 0);
  _TXForgetStyleArray(&styles);
  for (Handle h : {west, weru, wecf, wepf, soup, rulers, out}) DisposeHandle(h);
}

}  // namespace

int fuzztextformats(const std::uint8_t* data, std::size_t size) {
  fuzzstartonce("textformats");
  const long handlesBefore = LiveHandleCount();
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::uint32_t seed = input.size() >= 4 ? getbe32(input.data()) : 0;
  input.remove_prefix(std::min<size_t>(4, input.size()));
  std::array<std::string, kPieceCount> pieces;
  fuzzreadpieces(input, pieces.data(), pieces.size());

  std::mt19937 random(seed);
  const std::string text = fuzzrandomtext(random, 80, "ab c\r\x01\x8E");
  const LongRect frame{0, 0, 0, 200};
  TXHandle rec = nullptr;
  fuzzcheck(TXNew(&frame, &frame, 0, &rec) == noErr);
  (*rec)->refCon |= kTXRefConAllowObjects;
  const SInt32 length = SInt32(text.size());
  fuzzcheck(_TXInsertText(0, text.data(), length, rec) == noErr);

  std::array<Handle, kPieceCount> h{};
  for (int i = 0; i < kPieceCount; ++i) h[size_t(i)] = handleof(pieces[size_t(i)]);
  Handle styles = nullptr, rulers = nullptr;
  const bool haveStyles = !pieces[kWEst].empty() && _TXParseStyleScrap(h[kWEst], &styles, 0, nullptr) == noErr;
  const bool haveRulers = !pieces[kWEru].empty() && _TXParseRulerScrap(h[kWEru], &rulers) == noErr;
  if (!haveStyles) fuzzcheck(styles == nullptr);
  if (!haveRulers) fuzzcheck(rulers == nullptr);
  Boolean changed = false;
  if (TXUpdateFontTable(h[kFish], nullptr, &changed) == noErr) TXUpdateStyleScrap(h[kFish], h[kStyl]);
  if (haveStyles && !pieces[kWEcf].empty())
    _TXApplyCharacterFormatting(0, length, h[kWEcf], styles, rec);
  else
    _TXApplyTextEditStyleScrap(0, length, h[kStyl], rec);
  _TXApplySoup(0, h[kSoup], rec);
  if (haveRulers) _TXApplyParagraphFormatting(0, length, h[kWEpf], rulers, rec);
  fuzzcheckrecord(rec);

  const std::string& unicode = pieces[kUnicode];
  Handle out = NewHandle(0), encodingRuns = NewHandle(0);
  if (haveStyles) {
    Handle charRuns = handleof(pieces[kWEcf]), paraRuns = handleof(pieces[kWEpf]);
    if (_TXConvertStyledUnicode(unicode.data(), SInt32(unicode.size()), 0x100, charRuns, paraRuns, styles, out) ==
        noErr)
      fuzzcheck(GetHandleSize(charRuns) == Size(pieces[kWEcf].size()));
    DisposeHandle(charRuns);
    DisposeHandle(paraRuns);
  }
  fuzzcheck(_TXConvertUnicodeToMultiScriptText(unicode.data(), SInt32(unicode.size() / 2), out, encodingRuns) == noErr);
  fuzzcheck(GetHandleSize(encodingRuns) % Size(sizeof(TXEncodingRun)) == 0);
  checkWritersRoundTrip(rec);

  _TXForgetStyleArray(&styles);
  if (rulers) DisposeHandle(rulers);
  for (Handle piece : h) DisposeHandle(piece);
  DisposeHandle(out);
  DisposeHandle(encodingRuns);
  TXDispose(rec);
  fuzzcheck(LiveHandleCount() == handlesBefore);
  return 0;
}
