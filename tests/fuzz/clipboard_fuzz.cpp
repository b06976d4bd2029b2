// Fuzz entry of pasting from the clipboard: any bytes become flavors of ours on the system
// clipboard (or another program's plain text), pasted twice into a record of random styled text
// that allows objects or not; every action is then undone, checking the record after each step,
// that a paste is possible exactly when TXCanPaste says so, that the result copies and pastes
// again unchanged, and that running it again leaves no handle behind.
//
// Input: a u32 seed; a u16 mask of the pieces put (bit i: piece i; bit 15: the plain-text piece
// is put as another program's text/plain in UTF-8 instead); a u8 of switches (bit 0 objects
// allowed, bit 1 paste with formatting, bit 2 prefer utxt, bit 3 intelligent paste); then the
// pieces TEXT, styl, FISH, WEpf, WEru, WEcf, WEst, SOUP, utxt, PICT and the plain text, each as a
// u16 length and its bytes. Built as a libFuzzer target with -DKV_FUZZ=ON under clang; the
// editing suite also drives it with seeded inputs.
#include <array>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "platform/gui/scrap.h"
#include "shell/globals.h"
#include "shell/textrecordflags.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzrecord.h"
#include "textengine/editing/txclipboard.h"
#include "textengine/editing/txedit.h"
#include "textengine/editing/txselection.h"
#include "textengine/editing/txundo.h"
#include "textengine/objects/objecthandlers.h"
#include "textengine/txarrays.h"
#include "textengine/txrecord.h"

namespace {

constexpr std::array<FlavorType, kClipboardPieceCount - 1> kPieceFlavors = {
    fourcc("TEXT"), fourcc("styl"), fourcc("FISH"), fourcc("WEpf"), fourcc("WEru"),
    fourcc("WEcf"), fourcc("WEst"), fourcc("SOUP"), fourcc("utxt"), fourcc("PICT")};
constexpr std::uint16_t kOtherProgramText = 0x8000;

std::string textOf(TXHandle rec) { return std::string(TXTextPtr(rec), std::size_t((*rec)->textLength)); }

OSErr acceptObject(Point* size, TXObjectHandle) {
  *size = Point{8, 8};
  return noErr;
}

void fillClipboard(std::uint16_t mask, const std::array<std::string, kClipboardPieceCount>& pieces) {
  fuzzcheck(ClearCurrentScrap() == noErr);
  if (mask & kOtherProgramText) {
    const std::string& utf8 = pieces[kClipboardPieceCount - 1];
    auto* data = new QMimeData;  // the clipboard takes it
    data->setText(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
    QGuiApplication::clipboard()->setMimeData(data);
    return;
  }
  ScrapRef scrap = nullptr;
  fuzzcheck(GetCurrentScrap(&scrap) == noErr);
  for (std::size_t i = 0; i < kPieceFlavors.size(); ++i)
    if (mask & (1u << i))
      fuzzcheck(PutScrapFlavor(scrap, kPieceFlavors[i], 0, Size(pieces[i].size()), pieces[i].data()) == noErr);
}

TXHandle newRecord(std::uint8_t switches, std::mt19937& random) {
  const LongRect frame{0, 0, 80, 120};
  UInt32 features = (1u << featureUndo) | (1u << featureMultipleUndo);
  if (switches & 8) features |= 1u << featureIntelligentCutPaste;
  TXHandle rec = nullptr;
  fuzzcheck(TXNew(&frame, &frame, features, &rec) == noErr);
  if (switches & 1) (*rec)->refCon |= kTXRefConAllowObjects;
  fuzzcheck(TXInstallObjectHandler(fourcc("PICT"), kTXObjectNew, TXHandlerValue(acceptObject), rec) == noErr);
  const std::string text = fuzzrandomtext(random, 40, "ab c\r.\x8E");
  fuzzcheck(TXPut(0, 0, text.data(), SInt32(text.size()), kTXEncodingMultiRun, 0, 0, nullptr, nullptr, rec) == noErr);
  TXStyleAttributes bold{};
  bold.tsFace = 1;
  const SInt32 length = (*rec)->textLength;
  TXSetSelection(SInt32(random() % UInt32(length + 1)), SInt32(random() % UInt32(length + 1)), rec);
  fuzzcheck(TXSetStyle(0x42, &bold, rec) == noErr);
  TXClearUndo(rec);
  return rec;
}

void pasteAndUndo(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  if (input.size() < 7) return;
  const std::uint32_t seed = getbe32(input.data());
  const std::uint16_t mask = getbe16(input.data() + 4);
  const std::uint8_t switches = std::uint8_t(input[6]);
  input.remove_prefix(7);
  std::array<std::string, kClipboardPieceCount> pieces;
  fuzzreadpieces(input, pieces.data(), pieces.size());

  std::mt19937 random(seed);
  fillClipboard(mask, pieces);
  mainglobals.pasteformatted = (switches & 2) ? 1 : 0;
  TXHandle rec = newRecord(switches, random);
  const std::string before = textOf(rec);
  int recorded = 0;
  for (int round = 0; round < 2; ++round) {
    const SInt32 length = (*rec)->textLength;
    TXSetSelection(SInt32(random() % UInt32(length + 1)), SInt32(random() % UInt32(length + 1)), rec);
    if (switches & 4) TXSetPreferUTXTFlag(1);
    const Boolean canPaste = TXCanPaste(rec);
    const OSErr err = TXPaste(rec);
    fuzzcheck(canPaste || err == noTypeErr);
    fuzzcheckrecord(rec);
    if (TXGetIndUndoInfo(recorded + 1, rec) != actionKindNone) ++recorded;
  }
  const std::string after = textOf(rec);

  // What a paste made copies and pastes again as the same text.
  TXSetSelection(0, (*rec)->textLength, rec);
  if ((*rec)->textLength > 0) {
    fuzzcheck(TXCopy(rec) == noErr);
    TXHandle copy = newRecord(std::uint8_t((switches | 1) & ~8), random);  // no space may be added
    TXSetSelection(0, (*copy)->textLength, copy);
    fuzzcheck(TXPaste(copy) == noErr);
    fuzzcheckrecord(copy);
    fuzzcheck(textOf(copy) == after);
    TXDispose(copy);
  }

  for (int i = 0; i < recorded; ++i) {
    fuzzcheck(TXUndo(rec) == noErr);
    fuzzcheckrecord(rec);
  }
  fuzzcheck(TXUndo(rec) == kTXErrNothingToUndo);
  fuzzcheck(textOf(rec) == before);
  TXDispose(rec);
  mainglobals.pasteformatted = 0;
}

}  // namespace

std::string clipboardfuzzinput(std::uint32_t seed, std::uint16_t mask, std::uint8_t switches,
                               const std::array<std::string, kClipboardPieceCount>& pieces) {
  std::string input;
  appendbe32(&input, seed);
  appendbe16(&input, mask);
  input += char(switches);
  fuzzappendpieces(&input, pieces.data(), pieces.size());
  return input;
}

int fuzzclipboard(const std::uint8_t* data, std::size_t size) {
  fuzzstartonce("clipboard");
  // The first run may fill caches that live on (the copy work handle, text converters, font
  // data); running it again must leave every handle as it found it.
  pasteAndUndo(data, size);
  const long handlesBefore = LiveHandleCount();
  pasteAndUndo(data, size);
  fuzzcheck(LiveHandleCount() == handlesBefore);
  return 0;
}
