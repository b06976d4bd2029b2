// The RTF reader's core: groups, control words, destinations and the text going in.
#include "fields/rtf/rtfparser.h"

#include "fields/rtf/rtfexception.h"
#include "fields/rtf/rtfkeywords.h"
#include "fields/rtf/rtfparserdestinations.h"
#include "platform/core/memory.h"
#include "platform/gui/bytecharsets.h"
#include "textengine/editing/txedit.h"
#include "textengine/txinfo.h"

#include <algorithm>

namespace {

constexpr std::size_t kTextBatch = 256;
constexpr std::size_t kLongestWord = 29;
constexpr SInt16 kSymbolFamily = 23;
constexpr UInt32 kEncodingMacRoman = 0, kEncodingWindowsLatin1 = 0x0500, kEncodingNextStep = 0x0B01;

bool IsLetter(UInt8 c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(UInt8 c) { return c >= '0' && c <= '9'; }
int HexValue(UInt8 c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The ICU names of the charsets converted one byte at a time, and their Mac targets.
struct CharsetNames {
  SInt32 charset;
  const char* windows;
  const char* mac;
};
constexpr CharsetNames kCharsets[] = {{238, "windows-1250", "macos-29-10.2"},
                                      {204, "windows-1251", "macos-7_3-10.2"},
                                      {186, "windows-1257", "macos-29-10.2"}};

UInt8 Converted(UInt8 byte, SInt32 charset, UInt32 encoding) {
  if (charset == 0) {
    if (encoding == kEncodingWindowsLatin1) return Windows1252ToMacRoman(byte);
    if (encoding == kEncodingNextStep) return NextStepLatinToMacRoman(byte);
    return byte;
  }
  if (encoding != kEncodingWindowsLatin1 && encoding != kEncodingNextStep) return byte;
  for (const CharsetNames& c : kCharsets) {
    if (c.charset != charset) continue;
    // NeXTSTEP Latin goes to the Mac set through Mac Roman, which holds all of its letters.
    if (encoding == kEncodingNextStep) return TranscodeByte(NextStepLatinToMacRoman(byte), "macintosh", c.mac);
    return TranscodeByte(byte, c.windows, c.mac);
  }
  return byte;
}

}  // namespace

RTFParser::RTFParser(TXHandle rec) : rec_(rec) {}

void RTFParser::SetBaseDirectory(const FSSpec& item) { baseItem_ = item; }

OSErr RTFParser::Parse(RTFInputStream& in) {
  while (!in.AtEOF()) {
    const UInt8 c = in.GetChar();
    if (mode_ == Mode::binary) {
      ParseChar(c);
      continue;
    }
    switch (c) {
      case '\\': ParseKeyword(in); break;
      case '{': PushState(); break;
      case '}': PopState(); break;
      case '\n':
      case '\r': break;
      default:
        if (mode_ == Mode::plain) {
          ParseChar(c);
          break;
        }
        const int digit = HexValue(c);
        if (digit < 0) throw RTFException(kRTFErrBadHex);
        if (!hexHalf_) {
          hexHigh_ = UInt8(digit);
          hexHalf_ = true;
          break;
        }
        hexHalf_ = false;
        if (mode_ == Mode::hexByte) mode_ = Mode::plain;
        ParseChar(UInt8((hexHigh_ << 4) | digit));
    }
  }
  if (!states_.empty()) throw RTFException(kRTFErrGroupBalance);
  FlushTextBuffer();
  return TXSetProperty(kRTFInfoOwner, kRTFPageTag, sizeof page_, &page_, rec_);
}

void RTFParser::PushState() {
  states_.push_back(State{character_, paragraph_, destination_, mode_});
  mode_ = Mode::plain;
  hexHalf_ = false;
}

void RTFParser::PopState() {
  if (states_.empty()) throw RTFException(kRTFErrGroupBalance);
  const State saved = states_.back();
  if (destination_ != saved.destination) EndGroupAction(destination_);
  states_.pop_back();
  character_ = saved.character;
  paragraph_ = saved.paragraph;
  destination_ = saved.destination;
  mode_ = saved.mode;
  hexHalf_ = false;
  propertiesChanged_ = true;
  if (skipEnclosing_) destination_ = kInSkipped;
  skipEnclosing_ = false;
}

void RTFParser::ParseKeyword(RTFInputStream& in) {
  if (in.AtEOF()) throw RTFException(kRTFErrEndAfterEscape);
  UInt8 c = in.GetChar();
  if (!IsLetter(c)) {
    HandleKeyword(std::string(1, char(c)), 0, false);
    return;
  }
  std::string word;
  while (IsLetter(c)) {
    if (word.size() == kLongestWord) throw RTFException(kRTFErrKeywordTooLong);
    word.push_back(char(c));
    if (in.AtEOF()) {
      HandleKeyword(word, 0, false);
      return;
    }
    c = in.GetChar();
  }
  bool negative = false;
  if (c == '-') {
    if (in.AtEOF()) throw RTFException(kRTFErrEndAfterEscape);
    negative = true;
    c = in.GetChar();
  }
  bool hasParameter = false;
  long parameter = 0;
  bool ended = false;
  while (IsDigit(c)) {
    hasParameter = true;
    // Longer numbers than any RTF writer makes stop growing instead of overflowing.
    if (parameter < 100000000L) parameter = parameter * 10 + (c - '0');
    if (in.AtEOF()) {
      ended = true;
      break;
    }
    c = in.GetChar();
  }
  if (!ended && c != ' ') in.UnGetChar();
  HandleKeyword(word, negative ? -parameter : parameter, hasParameter);
}

void RTFParser::HandleKeyword(const std::string& word, long parameter, bool hasParameter) {
  const RTFKeyword* keyword = FindRTFKeyword(word);
  if (!keyword) {
    if (ignorable_) {
      ignorable_ = false;
      destination_ = kInSkipped;
    }
    return;
  }
  ignorable_ = false;
  const long p = !keyword->forced && hasParameter ? parameter : keyword->value;
  switch (keyword->kind) {
    case 0: {
      const UInt32 saved = encoding_;
      encoding_ = kEncodingMacRoman;
      ParseChar(UInt8(keyword->id));
      encoding_ = saved;
      break;
    }
    case 1: ChangeDestination(keyword->id, p); break;
    case 2:
      ApplyTextProperty(keyword->id, p);
      propertiesChanged_ = true;
      break;
    case 3: ApplyDocumentProperty(keyword->id, p); break;
    case 4:
      if (destination_ == kInPicture) ApplyPictureProperty(keyword->id, p);
      break;
    case 5: encoding_ = UInt32(keyword->id); break;
    case 6:
      if (destination_ == kInFontTable) fallbackFamily_ = SInt16(keyword->id);
      break;
    case 7:
      if (destination_ == kInColourTable && hasParameter) {
        const UInt16 component = UInt16(std::clamp<long>(parameter, 0, 255) * 256);
        (keyword->id == 0 ? definingColour_.red : keyword->id == 1 ? definingColour_.green : definingColour_.blue) =
            component;
        definingColourGiven_ = true;
      }
      break;
    case 8: ParseSpecialKeyword(keyword->id, p); break;
    case 9:
      if (destination_ == kInFontTable) fontCharset_ = SInt32(p);
      break;
    default: throw RTFException(kRTFErrBadKeywordKind);
  }
}

void RTFParser::ParseSpecialKeyword(SInt32 id, long parameter) {
  if (id == 0) {
    binaryCount_ = parameter;
    if (parameter > 0) mode_ = Mode::binary;
    return;
  }
  if (destination_ == kInSkipped) return;
  if (id == 1) {
    mode_ = Mode::hexByte;
    hexHalf_ = false;
  } else if (id == 2) {
    ignorable_ = true;
  } else {
    throw RTFException(kRTFErrBadKeywordKind);
  }
}

void RTFParser::PrepareDataBuffer() { data_.clear(); }

void RTFParser::AppendData(UInt8 byte) {
  if (data_.size() >= kRTFDataLimit) throw RTFException(memFullErr);
  data_.push_back(char(byte));
}

void RTFParser::ChangeDestination(SInt32 id, long value) {
  if (destination_ == kInSkipped) return;
  FlushTextBuffer();  // the text so far keeps its place before whatever the group holds
  switch (id) {
    case kDestinationPicture:
      if (!ObjectsAllowed()) {
        destination_ = kInSkipped;
        return;
      }
      BeginPicture();
      destination_ = kInPicture;
      mode_ = Mode::hexData;
      hexHalf_ = false;
      return;
    case kDestinationFontTable: destination_ = kInFontTable; return;
    case kDestinationColourTable: destination_ = kInColourTable; return;
    case kDestinationInfo: destination_ = kInInfo; return;
    case kDestinationInfoProperty:
      if (destination_ != kInInfo) {
        destination_ = kInSkipped;
        return;
      }
      infoTag_ = OSType(value);
      PrepareDataBuffer();
      destination_ = kInInfoProperty;
      return;
    case kDestinationPrintRecord:
      PrepareDataBuffer();
      destination_ = kInPrintRecord;
      mode_ = Mode::hexData;
      hexHalf_ = false;
      return;
    case kDestinationNeXTGraphic:
      if (!ObjectsAllowed()) {
        destination_ = kInSkipped;
        return;
      }
      text_.clear();
      destination_ = kInNeXTGraphic;
      return;
    case kDestinationField:
      if (!ObjectsAllowed()) {
        destination_ = kInSkipped;
        return;
      }
      BeginField();
      return;
    case kDestinationFieldInstruction:
    case kDestinationFieldResult:
      if (!ObjectsAllowed()) {
        destination_ = kInSkipped;
      } else if (destination_ == kInField) {
        if (id == kDestinationFieldInstruction) {
          linkAddress_.emplace();
          destination_ = kInFieldInstruction;
        } else {
          linkFont_ = character_.font;
          linkSize_ = character_.size;
          linkResult_.emplace();
          destination_ = kInFieldResult;
        }
      }
      return;
    default: destination_ = kInSkipped; return;
  }
}

void RTFParser::EndGroupAction(SInt32 destination) {
  switch (destination) {
    case kInPicture: PutPicture(); break;
    case kInFontTable: EndFontTable(); break;
    case kInInfoProperty: PutDocumentProperty(); break;
    case kInPrintRecord: PutMacPrintRecord(); break;
    case kInNeXTGraphic: PutNeXTGraphics(); break;
    case kInField: PutHyperlink(); break;
    case kInFieldInstruction:
      // An instruction that is one word must be that word too.
      if (!firstWordSeen_ && text_ != "HYPERLINK") linkAddress_.reset();
      firstWordSeen_ = linkAddress_.has_value();
      text_.clear();
      addressComplete_ = true;
      break;
    case kInFieldResult: resultComplete_ = true; break;
    default: break;
  }
}

void RTFParser::ParseChar(UInt8 byte) {
  if (mode_ == Mode::binary && --binaryCount_ <= 0) mode_ = Mode::plain;
  switch (destination_) {
    case kInDocument: PutChar(byte); break;
    case kInPicture:
    case kInInfoProperty:
    case kInPrintRecord: AppendData(byte); break;
    case kInFontTable:
      if (byte == ';') {
        RegisterFont();
        fallbackFamily_ = 1;
        text_.clear();
      } else if (text_.size() < 255) {
        text_.push_back(char(byte));
      }
      break;
    case kInColourTable:
      if (byte == ';') {
        if (colours_.empty()) automaticFirstColour_ = !definingColourGiven_;
        colours_.push_back(definingColour_);
        definingColour_ = RGBColor{0, 0, 0};
        definingColourGiven_ = false;
      }
      break;
    case kInNeXTGraphic:
      if (text_.size() < 255) text_.push_back(char(byte));
      break;
    case kInFieldInstruction: FieldInstructionByte(byte); break;
    case kInFieldResult: FieldResultByte(byte); break;
    default: break;  // skipped groups, the information group, the field group itself
  }
}

void RTFParser::PutChar(UInt8 byte) {
  if (character_.font != kSymbolFamily) byte = Converted(byte, character_.charset, encoding_);
  ApplyChangedProperties();
  text_.push_back(char(byte));
  if (text_.size() >= kTextBatch) FlushTextBuffer();
}

void RTFParser::ApplyChangedProperties() {
  if (!propertiesChanged_) return;
  FlushTextBuffer();
  ClearSelectedRange();
  ResetProperties();
  propertiesChanged_ = false;
}

void RTFParser::ClearSelectedRange() {
  if ((*rec_)->selStart == (*rec_)->selEnd) return;
  RTFException::ThrowIfError(
      TXPut(-1, -1, nullptr, 0, kTXEncodingMultiRun, putOptionTyping, 0, nullptr, nullptr, rec_));
}

void RTFParser::FlushTextBuffer() {
  if (text_.empty() || destination_ != kInDocument) return;
  const OSErr err = TXPut(-1, -1, text_.data(), SInt32(text_.size()), kTXEncodingMultiRun, putOptionTyping, 0,
                          nullptr, nullptr, rec_);
  text_.clear();
  RTFException::ThrowIfError(err);
}
