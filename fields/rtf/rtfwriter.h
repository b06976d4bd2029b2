// The RTF writer: a character range of a text record as an RTF document.
//
// Document layout, in order:
//   {\rtf1\mac LF                       the text is Mac Roman; bytes above 127 are \'hh escapes
//   {\fonttbl LF{\f0\fswiss Name;}...}   fonts in order of first appearance, family by name
//   {\colortbl;LF\red\green\blue;...}   the automatic colour (an empty entry, index 0), then the
//                                        text and painted background colours
//   {\info {\title ...}...}              the record's 'Info' texts (rtfdocument.h)
//   \paperw...\margb \gutter \pgnstart   only with an 'Info' 'Page' record; then the print
//   {\*\macprintrecord HEX} \deftab \notabind LF     record, the tab width, no tab indent
//   footer                               raw RTF handed in by the caller
//   {\pard\plain ...paragraph words \tx... text}     one group per paragraph run, with a
//                                        group per character run that differs from it
//   }
// Embedded objects (pictures and links) are written by rtfwriterobjects.cpp: pictures as hex
// \pict\macpict groups, or in an RTFD package as TIFF files beside the RTF with a NeXTGraphic
// reference; links as HYPERLINK fields.
//
// Every failing call throws an RTFException (rtfexception.h); the writer catches nothing.
#pragma once

#include "fields/rtf/rtfoutputstream.h"
#include "platform/core/files/filetypes.h"
#include "platform/gui/draw/picture.h"
#include "textengine/txtypes.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct iota;

// The family index of a font name: 0 nil, 1 roman, 2 swiss, 3 modern, 4 script, 6 tech.
SInt32 ClassifyFont(std::string_view name);

class RTFWriter {
 public:
  // -1 as start or end stands for the selection's; the range is clipped to the text.
  RTFWriter(SInt32 start, SInt32 end, TXHandle rec);
  ~RTFWriter();
  RTFWriter(const RTFWriter&) = delete;
  RTFWriter& operator=(const RTFWriter&) = delete;

  // Attachments go into the folder that holds this item.
  void SetBaseDirectory(const FSSpec& item);
  void SetPackage(bool package) { package_ = package; }
  // Valid RTF text kept by pointer until Write returns; null for none.
  void SetFooter(const char* footer) { footer_ = footer; }
  // Non-zero flags end a range that does not end with a return with \par.
  void Write(RTFOutputStream& out, SInt16 flags);

  // The text's bytes with RTF's escapes.
  static void WriteText(RTFOutputStream& out, const char* bytes, SInt32 length);

 private:
  struct ParagraphStyle;
  struct CharacterStyle;

  void CollectFontsAndColours();
  void WriteFontTable(RTFOutputStream& out);
  void WriteColourTable(RTFOutputStream& out);
  void WriteInfo(RTFOutputStream& out);
  void WriteDocumentFormat(RTFOutputStream& out);
  void WriteBody(RTFOutputStream& out, SInt16 flags);
  void WriteParagraphWords(RTFOutputStream& out, const ParagraphStyle& para);
  void WriteParagraphRun(RTFOutputStream& out, SInt32 start, SInt32 end, const ParagraphStyle& para);
  void WriteRunText(RTFOutputStream& out, SInt32 start, SInt32 end);
  SInt32 FontIndex(SInt16 font) const;
  SInt32 ColourIndex(UInt32 packed) const;
  SInt32 TabWidth() const;

  // Embedded objects (rtfwriterobjects.cpp).
  void WritePICTObject(RTFOutputStream& out, TXObjectHandle object, const iota& record);
  void WriteEmbeddedObject(RTFOutputStream& out, TXObjectHandle object);
  // Opens the HYPERLINK field of a text or image link that has a target.
  void WriteLinkPrefixFor(RTFOutputStream& out, TXObjectHandle object);
  void WriteEmbeddedPicture(RTFOutputStream& out, TXObjectHandle object, PicHandle picture);
  void WriteNeXTGraphics(RTFOutputStream& out, TXObjectHandle object, PicHandle picture);
  void WriteTextLink(RTFOutputStream& out, const iota& record);
  void WriteImageLink(RTFOutputStream& out, TXObjectHandle object, const iota& record);
  void WriteLinkClosing(RTFOutputStream& out);
  // The next numbered attachment name, "picture<n>.tiff".
  std::string NextPictureName();
  // The folder attachments go into; empty when it cannot be found.
  std::string PackageFolder() const;

  SInt32 start_;
  SInt32 end_;
  TXHandle rec_;
  std::map<SInt16, SInt32> fontMap_;
  std::vector<SInt16> fonts_;
  std::map<UInt32, SInt32> colourMap_;
  std::vector<UInt32> colours_;
  Handle scratch_;
  std::optional<FSSpec> baseItem_;
  bool package_ = false;
  UInt32 pictureCounter_ = 0;
  const char* footer_ = nullptr;
  bool linkOpen_ = false;  // the current run opened a link field
};

// A colour as three bytes: red in bits 0-7, green 8-15, blue 16-23.
constexpr UInt32 RGB48To24(const RGBColor& c) {
  return UInt32(c.red >> 8) | (UInt32(c.green >> 8) << 8) | (UInt32(c.blue >> 8) << 16);
}
