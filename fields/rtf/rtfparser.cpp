// The RTF reader's core: groups, control words, destinations and the text going in.
#include "fields/rtf/rtfparser.h"

#include "fields/objectkinds.h"
#include "fields/rtf/rtfexception.h"
#include "fields/rtf/rtfkeywords.h"
#include "fields/rtf/rtfparserdestinations.h"
#include "platform/core/macroman.h"
#include "platform/core/memory.h"
#include "platform/core/symboltables.h"
#include "platform/core/textencoding.h"
#include "platform/core/utf.h"
#include "textengine/editing/txedit.h"
#include "textengine/txinfo.h"

#include <algorithm>

namespace {

// Bytes from the input stream become styled text in the text record. Parse sends each byte one of
// three ways: braces save and restore the group state, a backslash starts a control word that is
// looked up and handled, and other bytes go through ParseChar to the current destination. Document
// text gathers in text_ and is put into the record before its properties or encoding change, so
// each batch has one of each. Destinations that collect data are completed by EndGroupAction when
// their group closes.
constexpr std::size_t kTextBatch = 256;
// A word may have 29 letters; the thirtieth throws.
constexpr std::size_t kLongestWord = 29;
constexpr SInt16 kSymbolFamily = 23;
constexpr UInt32 kEncodingMacRoman = 0, kEncodingNextStep = 0x0B01, kEncodingDOSLatinUS = 0x0400,
                 kEncodingDOSLatin1 = 0x0410;

bool IsLetter(UInt8 c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(UInt8 c) { return c >= '0' && c <= '9'; }
int HexValue(UInt8 c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The big-endian UTF-16 of a character.
void AppendUTF16(std::string& out, char32_t c) {
  const auto unit = [&](char32_t u) {
    out.push_back(char(u >> 8));
    out.push_back(char(u & 0xFF));
  };
  if (c < 0x10000) {
    unit(c);
  } else {
    // U+1F600 becomes D83D and DE00, stored as the bytes D8 3D DE 00.
    unit(HighSurrogateOf(c));
    unit(LowSurrogateOf(c));
  }
}

}  // namespace

RTFParser::RTFParser(TXHandle rec) : rec_(rec) {}

void RTFParser::SetBaseDirectory(const FSSpec& item) { baseItem_ = item; }

// Errors in the RTF or in putting text are thrown; the returned code is only that of storing the
// page settings. Blank input is no error: it adds no text, but the page settings are still stored.
OSErr RTFParser::Parse(RTFInputStream& in) {
  // Whatever follows the end of the document's group is no part of it (writers leave a stray
  // brace or a NUL there).
  bool ended = !ReadHeader(in);
  while (!ended && !in.AtEOF()) {
    const UInt8 c = in.GetChar();
    // This test comes before the switch because braces, backslashes and line breaks inside binary
    // data are plain bytes there.
    if (mode_ == Mode::binary) {
      ParseChar(c);
      continue;
    }
    switch (c) {
      case '\\': ParseKeyword(in); break;
      case '{': PushState(); break;
      case '}':
        PopState();
        // The stack is empty once the group opened by ReadHeader closes, which ends the document.
        ended = states_.empty();
        break;
      case '\n':
      // Line breaks in the file are not text, and they may also stand between hex digits.
      case '\r': break;
      default:
        if (mode_ == Mode::plain) {
          ParseChar(c);
          break;
        }
        const int digit = HexValue(c);
        if (digit < 0) throw RTFException(kRTFErrBadHex);
        // Two digits make a byte, the first being held in hexHigh_: for "\'e9", "e" is kept as 14,
        // then "9" gives 14 * 16 + 9 = 233.
        if (!hexHalf_) {
          hexHigh_ = UInt8(digit);
          hexHalf_ = true;
          break;
        }
        hexHalf_ = false;
        const bool escaped = mode_ == Mode::hexByte;
        // An escaped byte is a single pair, so plain text resumes after it, whereas the hex data
        // of a picture or print record stays in its mode.
        if (escaped) mode_ = Mode::plain;
        ParseChar(UInt8((hexHigh_ << 4) | digit), escaped);
    }
  }
  // Input that runs out inside an open group throws, and the text still batched is not put in.
  if (!states_.empty()) throw RTFException(kRTFErrGroupBalance);
  // Closing the outermost group leaves the destination as it was, so EndGroupAction does not run
  // for it and the last batch is still waiting.
  FlushTextBuffer();
  return TXSetProperty(kRTFInfoOwner, kRTFPageTag, sizeof page_, &page_, rec_);
}

// Returns false only for input that is empty or all white space; any other start than "{\rtf"
// throws.
bool RTFParser::ReadHeader(RTFInputStream& in) {
  UInt8 c = ' ';
  while (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
    if (in.AtEOF()) return false;
    c = in.GetChar();
  }
  for (const char expected : std::string_view("{\\rtf")) {
    if (c != UInt8(expected)) throw RTFException(kRTFErrNotRTF);
    // Nothing is read after the "f", so the loop below sees the next byte first. At the end of the
    // input, 0 stands in and fails the comparison.
    if (expected != 'f') c = in.AtEOF() ? 0 : in.GetChar();
  }
  // The opening brace was consumed above, so its group is pushed by hand to balance the final "}".
  PushState();
  // The version number and the space that may end it.
  while (!in.AtEOF()) {
    c = in.GetChar();
    if (IsDigit(c)) continue;
    if (c != ' ') in.UnGetChar();
    break;
  }
  return true;
}

// A new group inherits properties and destination but starts in plain mode, even inside hex data;
// the outer mode returns when it closes. A half-read hex byte or pending fallback characters do
// not carry across a brace.
void RTFParser::PushState() {
  states_.push_back(State{character_, paragraph_, destination_, mode_, unicodeSkip_});
  mode_ = Mode::plain;
  hexHalf_ = false;
  fallbackToSkip_ = 0;
}

void RTFParser::PopState() {
  if (states_.empty()) throw RTFException(kRTFErrGroupBalance);
  const State saved = states_.back();
  // A destination that differs from the saved one was chosen inside this group, so it ends here. A
  // nested group that merely inherited it, such as one inside a picture, does not end it. The call
  // comes before the restore, as the action needs the group's own destination and properties.
  if (destination_ != saved.destination) EndGroupAction(destination_);
  states_.pop_back();
  character_ = saved.character;
  paragraph_ = saved.paragraph;
  destination_ = saved.destination;
  mode_ = saved.mode;
  unicodeSkip_ = saved.unicodeSkip;
  hexHalf_ = false;
  fallbackToSkip_ = 0;
  // The restored properties may differ from the ones last set in the record, so they are applied
  // again before the next character.
  propertiesChanged_ = true;
  // When this flag is set, what remains of the enclosing group is skipped too. It must follow the
  // restore, which would otherwise overwrite the destination.
  if (skipEnclosing_) destination_ = kInSkipped;
  skipEnclosing_ = false;
}

void RTFParser::ParseKeyword(RTFInputStream& in) {
  if (in.AtEOF()) throw RTFException(kRTFErrEndAfterEscape);
  UInt8 c = in.GetChar();
  // A symbol is a complete word by itself: no number is read and no space after it is swallowed.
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
  // A parameter grows only while it is below 100000000, so it never exceeds 999999999; the digits
  // after that are still consumed, or they would appear as text.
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
  // One space ends the word and is dropped. Any other byte belongs to what follows and goes back,
  // unless the input ended on a digit and there is none.
  if (!ended && c != ' ') in.UnGetChar();
  HandleKeyword(word, negative ? -parameter : parameter, hasParameter);
}

void RTFParser::HandleKeyword(const std::string& word, long parameter, bool hasParameter) {
  const RTFKeyword* keyword = FindRTFKeyword(word);
  if (!keyword) {
    // After "\*" an unknown word skips the rest of its group. Without it only the word is ignored,
    // and the group's text is still read.
    if (ignorable_) {
      ignorable_ = false;
      destination_ = kInSkipped;
    }
    return;
  }
  // The mark covers only the word right after "\*". For "*" itself it is cleared here and then set
  // in ParseSpecialKeyword.
  ignorable_ = false;
  // "\b" gives 1 from the table and "\b0" gives 0; "\super0" still gives 1, because that entry is
  // forced.
  const long p = !keyword->forced && hasParameter ? parameter : keyword->value;
  switch (keyword->kind) {
    case 0: {
      const UInt32 saved = encoding_;
      // The ids of these words are Mac Roman codes, so the document's encoding is set aside for
      // this one character.
      encoding_ = kEncodingMacRoman;
      ParseChar(UInt8(keyword->id));
      encoding_ = saved;
      break;
    }
    case 1: ChangeDestination(keyword->id, p); break;
    case 2:
      ApplyTextProperty(keyword->id, p);
      // Nothing is applied yet: the properties reach the record with the next character, so a run
      // of words costs one change.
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
        // Components of 0 to 255 are scaled to 16 bits, so 255 becomes 65280 and 300 is treated as
        // 255.
        const UInt16 component = UInt16(std::clamp<long>(parameter, 0, 255) * 256);
        (keyword->id == 0 ? definingColour_.red : keyword->id == 1 ? definingColour_.green : definingColour_.blue) =
            component;
        // Tells a colour written as black from an entry that is only ";".
        definingColourGiven_ = true;
      }
      break;
    case 8: ParseSpecialKeyword(keyword->id, p); break;
    case 9:
      if (destination_ == kInFontTable) fontCharset_ = SInt32(p);
      break;
    case 10: HandleUnicodeKeyword(keyword->id, p, hasParameter); break;
    default: throw RTFException(kRTFErrBadKeywordKind);
  }
}

void RTFParser::HandleUnicodeKeyword(SInt32 id, long p, bool hasParameter) {
  // These words do nothing without a number; even the table's value of 1 for "uc" is not used
  // then.
  if (!hasParameter) return;
  if (id == kUnicodeSkipCount) {
    unicodeSkip_ = std::clamp<long>(p, 0, 16);
  } else if (id == kUnicodeCodePage) {
    codePage_ = p;
  } else {
    // Numbers above 32767 are written negative; a surrogate pair comes as two words.
    const char32_t unit = char32_t(p < 0 ? p + 65536 : p) & 0xFFFF;
    if (IsHighSurrogate(unit)) {
      highSurrogate_ = unit;
    } else {
      const char32_t c = !IsLowSurrogate(unit) ? unit
                         : highSurrogate_ != 0 ? CodeOfSurrogates(char16_t(highSurrogate_), char16_t(unit))
                                               : 0xFFFD;
      highSurrogate_ = 0;
      if (destination_ == kInDocument) {
        PutCharacter(DocumentCharacter(c));
      } else if (destination_ == kInFieldResult) {
        PutLinkCharacter(c);
      } else {
        // The other destinations collect bytes, so the character goes in as Mac Roman, or "?" when
        // there is none.
        const int roman = MacRomanFromUnicode(c);
        ParseChar(UInt8(roman < 0 ? '?' : roman));
      }
    }
    // Set after the character has been delivered, because ParseChar would otherwise count that
    // character as a fallback and drop it.
    fallbackToSkip_ = unicodeSkip_;
  }
}

void RTFParser::ParseSpecialKeyword(SInt32 id, long parameter) {
  // Handled before the test for skipped groups: binary data there may contain braces, which would
  // upset the group balance if they were parsed. A count of 0 or less starts no binary data.
  if (id == 0) {
    binaryCount_ = parameter;
    if (parameter > 0) mode_ = Mode::binary;
    return;
  }
  // In a skipped group the digits after "\'" pass as plain characters and are discarded, so bad
  // digits there do not throw.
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
  // The limit bounds what one group can make the reader hold; reaching it is reported as running
  // out of memory.
  if (data_.size() >= kRTFDataLimit) throw RTFException(memFullErr);
  data_.push_back(char(byte));
}

void RTFParser::ChangeDestination(SInt32 id, long value) {
  // A skipped group stays skipped whatever words it contains, until its closing brace restores the
  // outer destination.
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
      // Picture bytes are written as hex digits unless "\bin" switches to raw bytes.
      mode_ = Mode::hexData;
      hexHalf_ = false;
      return;
    case kDestinationFontTable: destination_ = kInFontTable; return;
    case kDestinationColourTable: destination_ = kInColourTable; return;
    case kDestinationInfo: destination_ = kInInfo; return;
    case kDestinationInfoProperty:
      // Words such as "title" count only inside the information group; elsewhere their group is
      // skipped.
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
      // text_ also serves to collect the attachment's name, so it has to start empty.
      text_.clear();
      destination_ = kInNeXTGraphic;
      return;
    case kDestinationField: BeginField(); return;
    case kDestinationFieldInstruction:
      if (destination_ != kInField) return;
      if (!ObjectsAllowed()) {
        destination_ = kInSkipped;
        return;
      }
      // An empty address marks a possible link. It is dropped again if the instruction proves not
      // to be a hyperlink.
      linkAddress_.emplace();
      destination_ = kInFieldInstruction;
      return;
    case kDestinationFieldResult:
      if (destination_ != kInField) return;
      // A hyperlink's result is its link object's text where the record takes links; any other
      // field's result is the document's text, in its own properties.
      if (linkAddress_ && addressComplete_ && HandlesObjects(fieldobjects::kTextLink)) {
        linkResult_.emplace();
        destination_ = kInFieldResult;
      } else {
        destination_ = kInDocument;
      }
      return;
    default: destination_ = kInSkipped; return;
  }
}

// Called by PopState before the outer state returns. Destinations without a case have nothing left
// to finish; colours, for instance, are stored at each ";".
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
    case kInDocument: FlushTextBuffer(); break;  // a field's result, read as text
    default: break;
  }
}

void RTFParser::ParseChar(UInt8 byte, bool escaped) {
  // The mode ends with the last counted byte: after "\bin3" the count falls to 2, 1 and 0, and the
  // third byte is still delivered below.
  if (mode_ == Mode::binary && --binaryCount_ <= 0) mode_ = Mode::plain;
  // The characters after a Unicode one stand in for it where Unicode is not read.
  if (fallbackToSkip_ > 0) {
    --fallbackToSkip_;
    return;
  }
  switch (destination_) {
    case kInDocument: PutChar(byte); break;
    case kInPicture:
    case kInInfoProperty:
    case kInPrintRecord: AppendData(byte); break;
    case kInFontTable:
      if (byte == ';') {
        // A font's entry ends at the semicolon, after which the fallback family and the name start
        // afresh. Names are cut at 255 bytes.
        RegisterFont();
        fallbackFamily_ = 1;
        text_.clear();
      } else if (text_.size() < 255) {
        text_.push_back(char(byte));
      }
      break;
    case kInColourTable:
      if (byte == ';') {
        // Only the first entry decides this: a bare ";" there means the first colour is the
        // automatic one.
        if (colours_.empty()) automaticFirstColour_ = !definingColourGiven_;
        colours_.push_back(definingColour_);
        // Each entry starts from black, so a component left out counts as 0.
        definingColour_ = RGBColor{0, 0, 0};
        definingColourGiven_ = false;
      }
      break;
    case kInNeXTGraphic:
      if (text_.size() < 255) text_.push_back(char(byte));
      break;
    case kInFieldInstruction: FieldInstructionByte(byte); break;
    case kInFieldResult: FieldResultByte(byte, escaped); break;
    default: break;  // skipped groups, the information group, the field group itself
  }
}

void RTFParser::PutChar(UInt8 byte) {
  const std::optional<char32_t> c = DecodeByte(byte);
  // A byte that does not complete a character puts nothing in.
  if (!c) return;
  PutCharacter(*c, textIsUnicode_ && character_.font != kSymbolFamily && IsMacScriptCodePage(TextCodePage()));
}

std::optional<char32_t> RTFParser::DecodeByte(UInt8 byte) {
  // The characters of control words come as Mac Roman, and so does a symbol font's text. Mac text
  // is Mac Roman but in a font of a Mac script charset.
  if (character_.font == kSymbolFamily) return SymbolFamilyByte(byte);
  const long codePage = TextCodePage();
  if (encoding_ == kEncodingMacRoman && !IsMacScriptCodePage(codePage)) return UnicodeFromMacRoman(byte);
  switch (codePage) {
    case kCodePageSymbol:
    case kCodePageMacRoman: return UnicodeFromMacRoman(byte);
    case 1252: return UnicodeFromMacRoman(Windows1252ToMacRoman(byte));
    case kCodePageNextStep: return UnicodeFromMacRoman(NextStepLatinToMacRoman(byte));
    default:
      // In double-byte code pages the second byte may be below 0x80, so ASCII is taken directly
      // only when no first byte is waiting.
      if (byte < 0x80 && !codePages_.Pending(codePage)) return char32_t(byte);
      return codePages_.Decode(byte, codePage);
  }
}

char32_t RTFParser::DocumentCharacter(char32_t c) const {
  // A symbol font's private character is its byte: the Symbol family keeps the byte (whose
  // character it draws), another symbol font takes the byte's character.
  const bool symbolfamily = character_.font == kSymbolFamily;
  const char32_t symbol = UnicodeOfSymbolPrivateCharacter(c);
  if (symbol == c || (!symbolfamily && TextCodePage() != kCodePageSymbol)) return c;
  // For instance U+F061 carries the byte 0x61.
  return symbolfamily ? SymbolFamilyByte(UInt8(c & 0xFF)) : symbol;
}

char32_t RTFParser::SymbolFamilyByte(UInt8 byte) {
  // A byte the symbol encoding leaves undefined is no character of the family.
  return kMacSymbolToUnicode[byte][0] != 0 || byte == 0 ? UnicodeFromMacRoman(byte) : U'?';
}

long RTFParser::TextCodePage() const {
  // The font's charset comes first, then the code page given by "\ansicpg", then the document's
  // character-set word, and at last 1252.
  if (const long font = CodePageOfCharset(character_.charset); font != kCodePageNone) return font;
  if (codePage_ > 0) return codePage_;
  switch (encoding_) {
    case kEncodingDOSLatinUS: return 437;
    case kEncodingDOSLatin1: return 850;
    case kEncodingNextStep: return kCodePageNextStep;
    default: return 1252;
  }
}

void RTFParser::PutCharacter(char32_t c, bool inScriptText) {
  const int roman = MacRomanFromUnicode(c);
  // Characters Mac Roman lacks go in as Unicode: the record gives them an enabled script's bytes,
  // or "?". So does an ASCII character inside a Mac script's text: the record keeps it in that
  // script's run, where the writer found it.
  const bool unicode = roman < 0 || (inScriptText && c < 0x80);
  if (unicode != textIsUnicode_) {
    // The flush must precede the change of the flag, which tells FlushTextBuffer how the waiting
    // bytes are encoded.
    FlushTextBuffer();
    textIsUnicode_ = unicode;
  }
  // This comes before the character is added; afterwards, the flush would put it in with the old
  // properties.
  ApplyChangedProperties();
  if (unicode) AppendUTF16(text_, c);
  else text_.push_back(char(roman));
  // Tested after a whole character is added, so a surrogate pair is never split between two
  // batches.
  if (text_.size() >= kTextBatch) FlushTextBuffer();
}

void RTFParser::ApplyChangedProperties() {
  if (!propertiesChanged_) return;
  // The waiting text belongs to the old properties and goes in first. The flag is cleared last
  // because flushing Unicode text sets it again.
  FlushTextBuffer();
  ClearSelectedRange();
  ResetProperties();
  propertiesChanged_ = false;
}

void RTFParser::ClearSelectedRange() {
  // Putting no text over the selection deletes it, so what is read replaces it. Without a
  // selection there is nothing to do.
  if ((*rec_)->selStart == (*rec_)->selEnd) return;
  RTFException::ThrowIfError(
      TXPut(-1, -1, nullptr, 0, kTXEncodingMultiRun, putOptionTyping, 0, nullptr, nullptr, rec_));
}

void RTFParser::FlushTextBuffer() {
  // Other destinations keep font names, attachment names or field instructions in text_, and those
  // must not reach the record.
  if (text_.empty() || destination_ != kInDocument) return;
  const UInt32 encoding = textIsUnicode_ ? kTXEncodingUnicode : kTXEncodingMultiRun;
  const OSErr err =
      TXPut(-1, -1, text_.data(), SInt32(text_.size()), encoding, putOptionTyping, 0, nullptr, nullptr, rec_);
  // The batch is emptied before an error is thrown, so it is not put in a second time.
  text_.clear();
  // Unicode text leaves its script's font as the typing font: the text after it takes the
  // document's properties again.
  if (textIsUnicode_) propertiesChanged_ = true;
  RTFException::ThrowIfError(err);
}
