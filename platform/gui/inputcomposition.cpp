// Composition steps as 'tsvc' events, and the input method's questions to a document.
//
// A hilite range array ('tray') is packed big-endian: a 16-bit count, then count entries of 10
// bytes {start: i32, end: i32, hilite kind: i16}, byte offsets from the start of the composed
// text (after the confirmed bytes).
#include "platform/gui/inputcomposition.h"

#include <algorithm>
#include <array>

#include "platform/core/appleevents/eventmanager.h"
#include "platform/core/bigendian.h"
#include "platform/gui/draw/fontregistry.h"
#include "platform/gui/eventhandlers.h"
#include "platform/gui/inputmethod.h"

namespace {

// Scripts an input method's text may go in after the preferred one and Roman, while enabled.
constexpr std::array<ScriptCode, 5> kOtherScripts = {1, 2, 3, 5, 25};  // Japanese, trad. Chinese, Korean, Hebrew, simp. Chinese

// Roman counts as enabled without being looked up, so the last resort for plain text doesn't
// depend on a script variable.
bool enabled(ScriptCode script) { return script == smRoman || GetScriptVariable(script, smScriptEnabled) != 0; }

UnicodeMapping mappingFor(ScriptCode script) {
  // The script code is used directly as the text encoding, and both directions share this mapping:
  // encoding goes from its Unicode side to the script, decoding goes back.
  return UnicodeMapping{CreateTextEncoding(kTextEncodingUnicodeDefault, kTextEncodingDefaultVariant, kUnicode16BitFormat),
                        TextEncoding(script), kUnicodeUseLatestMapping};
}

// The converter is handed bytes, high byte first, so UTF-16 position p lies at byte 2p of the
// result.
std::string bigEndianUnits(std::u16string_view text) {
  std::string units;
  units.reserve(text.size() * 2);
  for (const char16_t unit : text) appendbe16(&units, unit);
  return units;
}

// The event to this process's own handlers, answered before the send returns.
class TextServiceEvent {
 public:
  // If the address or the event cannot be made, event_ keeps its null data handle. The constructor
  // reports nothing itself; send() turns that state into memFullErr.
  TextServiceEvent(AEEventID id, SRefCon refcon) {
    const UInt32 self[2] = {0, 2};
    AEAddressDesc address{typeNull, nullptr};
    if (AECreateDesc(typeProcessSerialNumber, self, sizeof self, &address) == noErr &&
        AECreateAppleEvent(kTextServiceClass, id, &address, kAutoGenerateReturnID, kAnyTransactionID, &event_) == noErr) {
      // Pointer-wide: a document's reference is its owner's handle.
      const SInt64 reference = refcon;
      AEPutParamPtr(&event_, keyAETSMDocumentRefcon, typeSInt64, &reference, sizeof reference);
    }
    // Runs whether or not the event was made, so the address doesn't outlive the constructor.
    AEDisposeDesc(&address);
  }
  ~TextServiceEvent() {
    AEDisposeDesc(&event_);
    AEDisposeDesc(&reply_);
  }
  // The two descriptors are disposed in the destructor; a copy would dispose the same handles a
  // second time.
  TextServiceEvent(const TextServiceEvent&) = delete;
  TextServiceEvent& operator=(const TextServiceEvent&) = delete;

  AppleEvent* event() { return &event_; }
  const AppleEvent* reply() const { return &reply_; }
  // The handler's error: the send's own, else the one the reply carries.
  OSErr send() {
    if (event_.dataHandle == nullptr) return memFullErr;
    if (const OSErr err = AESend(&event_, &reply_, kAEWaitReply, kAENormalPriority, kAEDefaultTimeout, nullptr, nullptr))
      return err;
    SInt16 err = noErr;
    // A reply without an error number means the handler succeeded, so the failed lookup becomes
    // noErr.
    if (AEGetParamPtr(&reply_, keyErrorNumber, typeSInt16, nullptr, &err, sizeof err, nullptr) != noErr) return noErr;
    return err;
  }

 private:
  AppleEvent event_{typeNull, nullptr};
  AppleEvent reply_{typeNull, nullptr};
};

// Besides being present, the value must fill T exactly; a shorter or longer parameter counts as
// missing.
template <typename T>
bool replyValue(const AppleEvent* reply, AEKeyword key, DescType type, T* value) {
  Size actual = 0;
  return AEGetParamPtr(reply, key, type, nullptr, value, sizeof *value, &actual) == noErr && actual == sizeof *value;
}

}  // namespace

// Converts the whole text in one call and lets the converter translate the positions on the way.
// The outputs are assigned only after full success, so a false answer leaves bytes and offsets as
// they were.
bool EncodeInScript(std::u16string_view text, ScriptCode script, const std::vector<UInt32>& positions,
                    std::string* bytes, std::vector<UInt32>* offsets) {
  const UnicodeMapping mapping = mappingFor(script);
  UnicodeToTextInfo info = nullptr;
  if (CreateUnicodeToTextInfo(&mapping, &info) != noErr) return false;
  const std::string units = bigEndianUnits(text);
  std::vector<ByteOffset> sourceOffsets, outputOffsets(positions.size());
  // Positions past the end are cut to it, then doubled into byte offsets: in a text of 4 units,
  // position 3 becomes 6 and position 9 becomes 8.
  for (const UInt32 p : positions) sourceOffsets.push_back(ByteOffset(std::min<std::size_t>(p, text.size()) * 2));
  // Room for four bytes per UTF-16 unit plus 16 spare: 3 units give 6 source bytes and a 28-byte
  // buffer.
  std::string output(units.size() * 2 + 16, '\0');
  ItemCount reached = 0;
  ByteCount read = 0, written = 0;
  // The control flags are 0, so no fallback characters are requested: a character the script lacks
  // must fail the call, since ScriptHoldingText relies on that to reject the script.
  const OSStatus status = ConvertFromUnicodeToText(info, ByteCount(units.size()), units.data(), 0,
                                                   ItemCount(sourceOffsets.size()), sourceOffsets.data(), &reached,
                                                   outputOffsets.data(), ByteCount(output.size()), &read, &written,
                                                   output.data());
  DisposeUnicodeToTextInfo(&info);
  // Stopping short of the last source byte is a failure too, else the tail of the text would be
  // lost silently.
  if (status != noErr || read != units.size()) return false;
  output.resize(written);
  *bytes = std::move(output);
  // A position past the last character reached stands at the end.
  for (std::size_t i = reached; i < outputOffsets.size(); ++i) outputOffsets[i] = written;
  *offsets = std::move(outputOffsets);
  return true;
}

// Finds the script by trial: each candidate really encodes the text, and the resulting bytes are
// thrown away. A negative preferred script is skipped.
ScriptCode ScriptHoldingText(std::u16string_view text, ScriptCode preferred) {
  std::string bytes;
  std::vector<UInt32> offsets;
  const auto holds = [&](ScriptCode script) { return enabled(script) && EncodeInScript(text, script, {}, &bytes, &offsets); };
  if (preferred >= 0 && holds(preferred)) return preferred;
  if (preferred != smRoman && holds(smRoman)) return smRoman;
  for (const ScriptCode script : kOtherScripts)
    if (script != preferred && holds(script)) return script;
  return -1;
}

// Unlike encoding, this asks for fallbacks and doesn't look at the conversion status: whatever was
// written is returned, possibly less than the whole. An empty string also stands for a converter
// that could not be created.
std::u16string DecodeFromScript(std::string_view bytes, ScriptCode script) {
  const UnicodeMapping mapping = mappingFor(script);
  TextToUnicodeInfo info = nullptr;
  if (CreateTextToUnicodeInfo(&mapping, &info) != noErr) return {};
  std::string output(bytes.size() * 4 + 4, '\0');
  ByteCount read = 0, written = 0;
  ConvertFromTextToUnicode(info, ByteCount(bytes.size()), bytes.data(), kUnicodeUseFallbacksMask, 0, nullptr, nullptr,
                           nullptr, ByteCount(output.size()), &read, &written, output.data());
  DisposeTextToUnicodeInfo(&info);
  std::u16string text;
  // Joins the output bytes in pairs, high byte first; a single byte left over at the end is
  // dropped.
  for (ByteCount i = 0; i + 1 < written; i += 2) text.push_back(char16_t(getbe16(output.data() + i)));
  return text;
}

// Encodes confirmed and composed text as one run, so a single conversion yields the bytes and the
// offsets from which the confirmed length, the ranges and the caret are worked out.
OSErr SendCompositionStep(SRefCon refcon, ScriptCode script, const CompositionStep& step, SInt32* caretByte) {
  const std::u16string text = step.commit + step.preedit;
  // Turns a preedit position into one in the joined text, kept inside the preedit: with 2
  // confirmed and 5 composed units, 1 becomes 3, 9 becomes 7 and -1 becomes 2.
  const auto composed = [&](int at) { return UInt32(step.commit.size()) + UInt32(std::clamp<int>(at, 0, int(step.preedit.size()))); };
  // The border between confirmed and composed text is asked for even when there are no ranges, as
  // the confirmed length is looked up from it.
  std::vector<UInt32> positions{UInt32(step.commit.size())};
  for (const CompositionRange& r : step.ranges) {
    positions.push_back(composed(r.start));
    positions.push_back(composed(r.end));
  }
  // EncodeInScript wants ascending positions, and byteAt finds them by binary search, so sort
  // before removing duplicates.
  std::sort(positions.begin(), positions.end());
  positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
  std::string bytes;
  std::vector<UInt32> offsets;
  if (!EncodeInScript(text, script, positions, &bytes, &offsets)) return kTECUnmappableElementErr;
  // Only positions put in the list above may be looked up; the index found there is also the index
  // of the matching byte offset.
  const auto byteAt = [&](UInt32 position) {
    return SInt32(offsets[std::size_t(std::lower_bound(positions.begin(), positions.end(), position) - positions.begin())]);
  };
  // If each character takes two bytes, 2 confirmed and 3 composed units make 10 bytes: fixed is 4
  // and the caret defaults to 6, the end of the composed text.
  const SInt32 fixed = byteAt(UInt32(step.commit.size()));

  TextServiceEvent event(kUpdateActiveInputArea, refcon);
  AEPutParamPtr(event.event(), keyAETheData, typeChar, bytes.data(), Size(bytes.size()));
  AEPutParamPtr(event.event(), keyAEFixLength, typeSInt32, &fixed, sizeof fixed);
  const ScriptLanguageRecord written{script, kTextLanguageDontCare};
  AEPutParamPtr(event.event(), keyAETSMScriptTag, typeIntlWritingCode, &written, sizeof written);
  *caretByte = SInt32(bytes.size()) - fixed;
  // With nothing composed or no ranges the parameter is left out, and the caret keeps its default
  // at the end of the text.
  if (!step.preedit.empty() && !step.ranges.empty()) {
    std::string ranges;
    appendbe16(&ranges, UInt32(step.ranges.size()));
    for (const CompositionRange& r : step.ranges) {
      // Offsets count from the composed text, so the confirmed bytes are taken off: byte 8 with 4
      // confirmed is sent as 4.
      const SInt32 start = byteAt(composed(r.start)) - fixed, end = byteAt(composed(r.end)) - fixed;
      // A caret range overrides the default; if there are several, the last one counts.
      if (r.kind == kTSMCaretPosition) *caretByte = start;
      appendbe32(&ranges, UInt32(start));
      appendbe32(&ranges, UInt32(end));
      appendbe16(&ranges, UInt32(UInt16(r.kind)));
    }
    AEPutParamPtr(event.event(), keyAEHiliteRange, typeTextRangeArray, ranges.data(), Size(ranges.size()));
  }
  return event.send();
}

// The reply values are written straight into place one by one, so after errAEDescNotFound some
// fields may already have changed.
OSErr AskOffsetPlace(SRefCon refcon, SInt32 offset, OffsetPlace* place) {
  TextServiceEvent event(kOffset2Pos, refcon);
  AEPutParamPtr(event.event(), keyAEOffset, typeSInt32, &offset, sizeof offset);
  if (const OSErr err = event.send()) return err;
  const AppleEvent* reply = event.reply();
  if (!replyValue(reply, keyAEPoint, typeQDPoint, &place->where) ||
      !replyValue(reply, keyAETextLineHeight, typeSInt16, &place->lineHeight) ||
      !replyValue(reply, keyAETSMTextFont, typeSInt16, &place->font) ||
      !replyValue(reply, keyAETSMTextPointSize, typeSInt16, &place->size))
    return errAEDescNotFound;
  return noErr;
}

// The string is replaced only once the reply has yielded text; on either error return it keeps its
// old contents.
OSErr AskSelectedText(SRefCon refcon, std::string* bytes) {
  TextServiceEvent event(kGetSelectedText, refcon);
  if (const OSErr err = event.send()) return err;
  AEDesc text{typeNull, nullptr};
  if (const OSErr err = AEGetParamDesc(event.reply(), keyAETheData, typeChar, &text)) return err;
  // The string is sized from the descriptor first, because the copy below fills existing storage.
  bytes->assign(std::size_t(AEGetDescDataSize(&text)), '\0');
  AEGetDescData(&text, bytes->data(), Size(bytes->size()));
  AEDisposeDesc(&text);
  return noErr;
}
