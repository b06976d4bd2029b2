// The RTF reader: an RTF document read into a text record at its selection.
//
// Input is RTF (the published Rich Text Format): groups in braces, control words
// (\word, \word-12) and control symbols (\', \*, \{), text in the document's character set
// (\ansi Windows Latin 1, \mac Mac Roman, \next NeXTSTEP Latin, \pc and \pca DOS), in the code
// page \ansicpg names or in a font's charset (\fcharset), Unicode characters (\u, with \uc
// fallback characters after each), hex-escaped bytes and \bin data. What the reader takes from it:
//   text and characters (\par, \tab, \emdash ...) into the record as Mac Roman, and what Mac
//   Roman lacks as Unicode (an enabled script's bytes, or "?"), in pieces of at most 256 bytes,
//   each in the typing style current at its first byte;
//   character and paragraph properties as text-engine attributes;
//   the font table (names matched to family numbers), the colour table, \info texts, the page
//   and tab settings and \macprintrecord as 'Info' properties (rtfdocument.h);
//   \pict groups (macpict, jpeg, png; data that does not decode is left out) and, in an RTFD
//   package, NeXTGraphic attachments as picture objects; HYPERLINK fields as text links in their
//   text's properties, and linked attachments as image links; the result of other fields, and of
//   links where the record takes no link objects, as text.
// Anything else (headers, style sheets, other picture kinds) is skipped.
//
// Reading ends with the document's outermost group; input that does not open with "{\rtf" is
// refused. Damaged input throws an RTFException (rtfexception.h); nothing read from the input is trusted
// for a size: picture data and attachments are bounded by kRTFDataLimit.
#pragma once

#include "fields/rtf/rtfcodepages.h"
#include "fields/rtf/rtfdocument.h"
#include "fields/rtf/rtfinputstream.h"
#include "platform/core/files/filetypes.h"
#include "platform/core/memory.h"
#include "platform/core/ownedhandle.h"
#include "textengine/txtypes.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The most bytes one picture, attachment or information text may hold.
inline constexpr std::size_t kRTFDataLimit = 64u << 20;

// The handles of a link descriptor being made.
struct LinkParts {
  OSType kind;
  OwnedHandle content, target, imageType, name;
};

class RTFParser {
 public:
  struct CharacterProperties {
    SInt16 font = 1;
    Fixed size = IntToFixed(12);
    UInt8 bold = 0, italic = 0, strike = 0, outline = 0, shadow = 0, group = 0, doubleStrike = 0, smallCaps = 0,
          allCaps = 0, hidden = 0, embossed = 0, engraved = 0;
    UInt8 underline = 0;
    OSType underlineStyle = fourcc("deft");
    RGBColor colour{0, 0, 0};
    RGBColor background{0xFFFF, 0xFFFF, 0xFFFF};
    SInt16 transferMode = 1;
    Fixed shift = 0;
    SInt32 superscript = 0;  // 0 none, 1 superscript, 2 subscript
    UInt8 extended = 0, condensed = 0;
    std::array<char, 32> language{};
    SInt32 charset = 0;
  };
  struct ParagraphProperties {
    OSType alignment = fourcc("left");
    OSType direction = fourcc("deft");
    Fixed spaceBefore = 0, spaceAfter = 0, lineSpacing = 0, leftIndent = 0, rightIndent = 0, firstIndent = 0;
    UInt8 keep = 0, keepNext = 0, pageBreak = 0, widow = 0, widowOverride = 0, noLineNumbers = 0, noHyphens = 0;
    std::array<UInt8, 164> tabs{};
    OSType bottomBorder = fourcc("NONE");
  };

  explicit RTFParser(TXHandle rec);
  RTFParser(const RTFParser&) = delete;
  RTFParser& operator=(const RTFParser&) = delete;

  // Attachments are read from the folder that holds this item.
  void SetBaseDirectory(const FSSpec& item);
  // Reads to the end, puts the last text in and stores the page record; the result of storing it.
  OSErr Parse(RTFInputStream& in);

 private:
  enum class Mode { plain, binary, hexByte, hexData };
  struct State {
    CharacterProperties character;
    ParagraphProperties paragraph;
    SInt32 destination;
    Mode mode;
    long unicodeSkip;
  };

  // Reads the opening "{\rtf" and its version, entering the document's group; false for input of
  // nothing but blanks. Other input throws kRTFErrNotRTF.
  bool ReadHeader(RTFInputStream& in);
  void PushState();
  void PopState();
  void ParseKeyword(RTFInputStream& in);
  void HandleKeyword(const std::string& word, long parameter, bool hasParameter);
  void ParseSpecialKeyword(SInt32 id, long parameter);
  // "u", "uc" and "ansicpg".
  void HandleUnicodeKeyword(SInt32 id, long parameter, bool hasParameter);
  void ChangeDestination(SInt32 id, long value);
  void EndGroupAction(SInt32 destination);
  // escaped: the byte came as \'xx.
  void ParseChar(UInt8 byte, bool escaped = false);
  void PutChar(UInt8 byte);
  // The character a document byte completes, by the current font's charset, else the document's
  // code page, else its character set; none while a character of several bytes is open.
  std::optional<char32_t> DecodeByte(UInt8 byte);
  long TextCodePage() const;
  // The character a \u word puts in the document's current font.
  char32_t DocumentCharacter(char32_t c) const;
  // The character that keeps a byte of the Symbol family.
  static char32_t SymbolFamilyByte(UInt8 byte);
  // inScriptText: the character goes on a Mac script's text, whose run keeps an ASCII character
  // in that script as the record's own conversion does.
  void PutCharacter(char32_t c, bool inScriptText = false);
  void FlushTextBuffer();
  // The range being replaced goes once the document's first text or object arrives, so that the
  // typing style applies to an insertion point.
  void ClearSelectedRange();
  // Properties read since the last text or object apply from the insertion point on, and to its
  // paragraph.
  void ApplyChangedProperties();
  void PrepareDataBuffer();
  void AppendData(UInt8 byte);

  // Properties, fonts, colours and settings (rtfparserproperties.cpp).
  void ApplyTextProperty(SInt32 id, long p);
  void ApplyDocumentProperty(SInt32 id, long p);
  void ResetProperties();
  void RegisterFont();
  void EndFontTable();
  void PutDocumentProperty();
  void PutMacPrintRecord();
  SInt16 FamilyOf(long number);

  // Pictures, attachments and links (rtfparserobjects.cpp).
  void BeginPicture();
  void ApplyPictureProperty(SInt32 id, long p);
  void PutPicture();
  void PutNeXTGraphics();
  void BeginField();
  void FieldInstructionByte(UInt8 byte);
  void FieldResultByte(UInt8 byte, bool escaped);
  void PutLinkCharacter(char32_t c);
  void PutHyperlink();
  void ClearLink();
  bool ObjectsAllowed() const;
  bool HandlesObjects(OSType type) const;
  // Inserts an object at the selection; its data belongs to it then.
  TXObjectHandle InsertObject(OSType type, Handle data, Point size);
  // Inserts a link object of the parts' kind: the object takes them all, or a failure frees them.
  void InsertLink(LinkParts parts);

  TXHandle rec_;
  SInt32 destination_ = 0;
  Mode mode_ = Mode::plain;
  std::vector<State> states_;
  long binaryCount_ = 0;
  bool ignorable_ = false;
  bool propertiesChanged_ = true;
  UInt32 encoding_ = 0x0500;
  long codePage_ = 0;  // \ansicpg, 0 when none is given
  RTFCodePages codePages_;
  long unicodeSkip_ = 1, fallbackToSkip_ = 0;
  char32_t highSurrogate_ = 0;
  CharacterProperties character_;
  ParagraphProperties paragraph_;
  UInt8 hexHigh_ = 0;
  bool hexHalf_ = false;

  // Fonts and colours.
  std::map<long, SInt16> fontMap_;
  std::map<long, SInt32> charsetMap_;
  SInt32 fontCharset_ = 0;
  long definingFont_ = -1;
  long defaultFont_ = 0;
  SInt16 defaultLanguage_ = 0;
  SInt16 fallbackFamily_ = 1;
  std::vector<RGBColor> colours_;
  RGBColor definingColour_{0, 0, 0};
  bool definingColourGiven_ = false;
  // The table opens with an entry of no components: RTF's automatic colour, so "highlight" 0
  // paints nothing.
  bool automaticFirstColour_ = false;

  std::string text_;  // the text buffer: up to 256 bytes, Mac Roman or big-endian UTF-16
  bool textIsUnicode_ = false;
  std::string data_;  // picture data, information texts, the print record
  OSType infoTag_ = 0;
  RTFPageRecord page_{IntToFixed(612), IntToFixed(792), IntToFixed(54), IntToFixed(54),
                      IntToFixed(54),  IntToFixed(54),  0,              1};

  // Pictures.
  SInt32 pictureType_ = 0;
  SInt16 pictureHeight_ = 0, pictureWidth_ = 0, scaleY_ = 100, scaleX_ = 100;
  std::optional<FSSpec> baseItem_;

  // Hyperlink fields.
  std::optional<std::string> linkAddress_, linkResult_;
  std::optional<CharacterProperties> linkCharacter_;
  bool firstWordSeen_ = false, addressComplete_ = false, resultComplete_ = false, quoteOpen_ = false;
  // The group around an attachment is skipped once the attachment is read (its 0xAC mark).
  bool skipEnclosing_ = false;
};
