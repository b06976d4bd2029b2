// The parts of a Word XML document: a .docx package (a zip archive whose word/document.xml is the
// body, its word/_rels/document.xml.rels naming the pictures under word/media), the same package
// flat in one XML file (each member a pkg:part: XML in pkg:xmlData, other bytes in base64 in
// pkg:binaryData), or one WordprocessingML file standing alone.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringView>

#include <quazip/quazip.h>

#include <optional>

// The names and units of the format, read and written alike.
namespace wordml {
inline constexpr QStringView kMainNamespace = u"http://schemas.openxmlformats.org/wordprocessingml/2006/main";
inline constexpr QStringView kSingleFileNamespace = u"http://schemas.microsoft.com/office/word/2003/wordml";
inline constexpr QStringView kRelationshipNamespace = u"http://schemas.openxmlformats.org/officeDocument/2006/relationships";
inline constexpr QStringView kPackageRelationshipNamespace = u"http://schemas.openxmlformats.org/package/2006/relationships";
inline constexpr QStringView kDrawingNamespace = u"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing";
inline constexpr QStringView kGraphicNamespace = u"http://schemas.openxmlformats.org/drawingml/2006/main";
inline constexpr QStringView kPictureNamespace = u"http://schemas.openxmlformats.org/drawingml/2006/picture";
inline constexpr QStringView kVmlNamespace = u"urn:schemas-microsoft-com:vml";
inline constexpr QStringView kFlatPackageNamespace = u"http://schemas.microsoft.com/office/2006/xmlPackage";
inline constexpr QStringView kImageRelationship = u"http://schemas.openxmlformats.org/officeDocument/2006/relationships/image";
inline constexpr double kEmuPerPoint = 12700;
inline constexpr double kTwipsPerPoint = 20;
}  // namespace wordml

class wordpackage {
 public:
  // The document's bytes, kept in place for the package's life.
  explicit wordpackage(const QByteArray& bytes);
  wordpackage(const wordpackage&) = delete;
  wordpackage& operator=(const wordpackage&) = delete;

  // True for a zip archive or a flat package; false for a single file, its own main document.
  bool zipped() const { return zipped_ || flat_; }
  // The main document's WordprocessingML; none for a package without word/document.xml.
  std::optional<QByteArray> maindocument();
  // A member read whole; none when it is missing, damaged or larger than 64 MB.
  std::optional<QByteArray> member(const QString& name);

 private:
  QByteArray bytes_;
  QBuffer buffer_;
  QuaZip zip_;
  bool zipped_ = false;
  bool open_ = false;
  bool flat_ = false;
  QHash<QString, QByteArray> parts_;  // of a flat package, by member name (no leading slash)
};
