// Fuzz entry of putting text: any bytes become text, options, an encoding and the flavors
// `WEst`, `WEru`, `WEcf`, `WEpf`, `styl`, `SOUP`, `FISH`, put twice over a record of random styled
// text; then every action is undone and redone, checking the record after each step, the texts
// before and after, and that running it again leaves no handle behind.
//
// Input: a u32 seed, a u32 of put options, a u8 encoding choice (0 the 8-bit text, 1 Unicode,
// else an unsupported encoding), then the text and each flavor in that order as a u16 length and
// its bytes. Built as a libFuzzer target with -DKV_FUZZ=ON under clang; the editing suite also
// drives it with seeded inputs.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "shell/textrecordflags.h"
#include "tests/fuzz/fuzzrecord.h"
#include "textengine/editing/txedit.h"
#include "textengine/editing/txselection.h"
#include "textengine/editing/txundo.h"
#include "textengine/txarrays.h"
#include "textengine/txrecord.h"
#include "textengine/txruns.h"
#include "tests/fuzz/fuzzentries.h"

enum EditPiece { kEditText, kEditWEst, kEditWEru, kEditWEcf, kEditWEpf, kEditStyl, kEditSoup, kEditFish, kEditPieceCount };

std::string texteditfuzzinput(std::uint32_t seed, std::uint32_t options, std::uint8_t encoding,
                              const std::array<std::string, kEditPieceCount>& pieces) {
  std::string input;
  appendbe32(&input, seed);
  appendbe32(&input, options);
  input += char(encoding);
  fuzzappendpieces(&input, pieces.data(), pieces.size());
  return input;
}

namespace {

std::string textOf(TXHandle rec) { return std::string(TXTextPtr(rec), size_t((*rec)->textLength)); }

void putUndoAndRedo(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  if (input.size() < 9) return;
  const std::uint32_t seed = getbe32(input.data()), options = getbe32(input.data() + 4);
  const std::uint8_t encodingChoice = std::uint8_t(input[8]);
  input.remove_prefix(9);
  std::array<std::string, kEditPieceCount> pieces;
  fuzzreadpieces(input, pieces.data(), pieces.size());

  std::mt19937 random(seed);
  const std::string text = fuzzrandomtext(random, 60, "ab c\r.\x8E");
  const LongRect frame{0, 0, 80, 120};
  TXHandle rec = nullptr;
  fuzzcheck(TXNew(&frame, &frame, (1u << featureUndo) | (1u << featureMultipleUndo) |
                                      (1u << featureIntelligentCutPaste), &rec) == noErr);
  if (seed & 1) (*rec)->refCon |= kTXRefConAllowObjects;
  const SInt32 length = SInt32(text.size());
  fuzzcheck(TXPut(0, 0, text.data(), length, kTXEncodingMultiRun, 0, 0, nullptr, nullptr, rec) == noErr);
  TXStyleAttributes bold{};
  bold.tsFace = 1;
  const SInt32 a = length ? SInt32(random() % UInt32(length + 1)) : 0, b = length ? SInt32(random() % UInt32(length + 1)) : 0;
  TXSetSelection(a, b, rec);
  fuzzcheck(TXSetStyle(0x42, &bold, rec) == noErr);
  TXClearUndo(rec);
  const std::string before = textOf(rec);

  const FlavorType types[] = {fourcc("WEst"), fourcc("WEru"), fourcc("WEcf"), fourcc("WEpf"),
                              fourcc("styl"), fourcc("SOUP"), fourcc("FISH")};
  std::array<Handle, 7> flavors{};
  for (size_t i = 0; i < flavors.size(); ++i) flavors[i] = handleof(pieces[i + 1]);
  const UInt32 encoding = encodingChoice == 0   ? UInt32(kTXEncodingMultiRun)
                          : encodingChoice == 1 ? UInt32(kTXEncodingUnicode)
                                                : 0x0200u;
  const std::string& bytes = pieces[kEditText];
  int recorded = 0;
  for (int round = 0; round < 2; ++round) {
    const SInt32 textLength = (*rec)->textLength;
    const SInt32 start = SInt32(random() % UInt32(textLength + 2)) - 1;
    const SInt32 end = SInt32(random() % UInt32(textLength + 2)) - 1;
    const OSErr err = TXPut(start, end, bytes.data(), SInt32(bytes.size()), encoding, options, 7, types,
                            flavors.data(), rec);
    fuzzcheckrecord(rec);
    if (TXGetIndUndoInfo(recorded + 1, rec) != actionKindNone) ++recorded;
    (void)err;
  }
  const std::string after = textOf(rec);
  for (int i = 0; i < recorded; ++i) {
    fuzzcheck(TXUndo(rec) == noErr);
    fuzzcheckrecord(rec);
  }
  fuzzcheck(TXUndo(rec) == kTXErrNothingToUndo);
  fuzzcheck(textOf(rec) == before);
  for (int i = 0; i < recorded; ++i) {
    fuzzcheck(TXRedo(rec) == noErr);
    fuzzcheckrecord(rec);
  }
  fuzzcheck(textOf(rec) == after);

  for (Handle h : flavors) DisposeHandle(h);
  TXDispose(rec);
}

}  // namespace

int fuzztextedit(const std::uint8_t* data, std::size_t size) {
  fuzzstartonce("textedit");
  // The first run of an input may fill caches that live on (text converters, font data); running
  // it again must leave every handle as it found it.
  putUndoAndRedo(data, size);
  const long handlesBefore = LiveHandleCount();
  putUndoAndRedo(data, size);
  fuzzcheck(LiveHandleCount() == handlesBefore);
  return 0;
}
