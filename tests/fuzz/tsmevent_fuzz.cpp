// Fuzz entry of the input method's events: any bytes become 'updt', 'p2st', 'st2p' and 'gtxt'
// events over a record with a document, handled through TXHandleTSMEvent; the record keeps its
// runs sound, its active input area inside its text, and running an input again leaves no handle
// behind.
//
// Input: a sequence of events until the input ends, each a u8 event choice (0 updt, 1 p2st,
// 2 st2p, 3 gtxt, else one naming a stranger's reference), a u32 fixed length and a u32 offset (a
// point as v, h for p2st), then the pieces kdat, hrng and pnrg as a u16 length and their bytes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "platform/gui/eventhandlers.h"
#include "platform/gui/inputmethod.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzrecord.h"
#include "textengine/editing/txhilite.h"
#include "textengine/editing/txinline.h"
#include "textengine/editing/txundo.h"
#include "textengine/txrecord.h"

namespace {

enum TSMPiece { kTSMText, kTSMRanges, kTSMPin, kTSMPieceCount };
constexpr AEEventID kEventIDs[] = {kUpdateActiveInputArea, kPos2Offset, kOffset2Pos, kGetSelectedText};
constexpr std::size_t kHeaderSize = 9;

// The pieces of one event: how many bytes they took.
std::size_t eventLength(std::string_view input) {
  std::size_t at = kHeaderSize;
  for (int i = 0; i < kTSMPieceCount && at + 2 <= input.size(); ++i) at += 2 + getbe16(input.data() + at);
  return std::min(at, input.size());
}

void handleOne(std::string_view input, TXHandle rec) {
  const std::uint8_t choice = std::uint8_t(input[0]);
  const SInt32 fixed = SInt32(getbe32(input.data() + 1)), offset = SInt32(getbe32(input.data() + 5));
  std::array<std::string, kTSMPieceCount> pieces;
  fuzzreadpieces(input.substr(kHeaderSize), pieces.data(), pieces.size());
  const bool stranger = choice >= std::size(kEventIDs);
  const SInt64 reference = stranger ? SInt64(offset) : SInt64(reinterpret_cast<std::intptr_t>(rec));
  AppleEvent event{typeNull, nullptr}, reply{typeNull, nullptr};
  AECreateAppleEvent(kTextServiceClass, kEventIDs[choice % std::size(kEventIDs)], nullptr, 0, 0, &event);
  AECreateAppleEvent(fourcc("aevt"), fourcc("ansr"), nullptr, 0, 0, &reply);
  AEPutParamPtr(&event, keyAETSMDocumentRefcon, typeSInt64, &reference, sizeof reference);
  AEPutParamPtr(&event, keyAETheData, typeChar, pieces[kTSMText].data(), Size(pieces[kTSMText].size()));
  AEPutParamPtr(&event, keyAEFixLength, typeSInt32, &fixed, sizeof fixed);
  AEPutParamPtr(&event, keyAEOffset, typeSInt32, &offset, sizeof offset);
  const Point where{SInt16(offset >> 16), SInt16(offset)};
  AEPutParamPtr(&event, keyAECurrentPoint, typeQDPoint, &where, sizeof where);
  if (!pieces[kTSMRanges].empty())
    AEPutParamPtr(&event, keyAEHiliteRange, typeTextRangeArray, pieces[kTSMRanges].data(), Size(pieces[kTSMRanges].size()));
  if (!pieces[kTSMPin].empty())
    AEPutParamPtr(&event, keyAEPinRange, typeTextRange, pieces[kTSMPin].data(), Size(pieces[kTSMPin].size()));
  const OSErr err = TXHandleTSMEvent(&event, &reply);
  if (stranger && reference != SInt64(reinterpret_cast<std::intptr_t>(rec))) fuzzcheck(err == errAEEventNotHandled);
  AEDisposeDesc(&event);
  AEDisposeDesc(&reply);
}

void composeAndUndo(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const LongRect frame{0, 0, 80, 120};
  TXHandle rec = nullptr;
  fuzzcheck(TXNew(&frame, &frame, (1u << featureUndo) | (1u << featureMultipleUndo) | (1u << featureAutoScroll), &rec) ==
            noErr);
  fuzzcheck(_TXRegisterWithTSM(rec) == noErr);
  TXActivate(rec);
  while (input.size() >= kHeaderSize) {
    const std::size_t length = eventLength(input);
    handleOne(input.substr(0, length), rec);
    input.remove_prefix(length);
    fuzzcheckrecord(rec);
    const TXRec& r = **rec;
    fuzzcheck((r.tsmAreaStart < 0 && r.tsmAreaEnd < 0) ||
              (0 <= r.tsmAreaStart && r.tsmAreaStart <= r.tsmAreaEnd && r.tsmAreaEnd <= r.textLength));
    fuzzcheck(0 <= r.selStart && r.selStart <= r.selEnd && r.selEnd <= r.textLength);
  }
  // Deactivating confirms what is left; undo then takes each session back.
  TXDeactivate(rec);
  fuzzcheck((*rec)->tsmAreaStart == -1);
  while (TXUndo(rec) == noErr) fuzzcheckrecord(rec);
  TXDispose(rec);
}

}  // namespace

int fuzztsmevent(const std::uint8_t* data, std::size_t size) {
  fuzzstartonce("tsmevent");
  TXInstallTSMHandlers();
  composeAndUndo(data, size);
  const long handlesBefore = LiveHandleCount();
  composeAndUndo(data, size);
  fuzzcheck(LiveHandleCount() == handlesBefore);
  return 0;
}
