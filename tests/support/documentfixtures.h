// Documents made at test time: zip archives of named members, Word XML (.docx packages and
// WordprocessingML), web archives and PNG pictures.
#pragma once

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/plist.h"

// A PNG file's bytes of one colour.
inline QByteArray pngof(QColor colour, int width = 3, int height = 2) {
  QImage picture(width, height, QImage::Format_RGB32);
  picture.fill(colour);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "PNG");
  return png;
}

inline std::string zipof(const std::vector<std::pair<QString, std::string>>& members) {
  QBuffer buffer;
  buffer.open(QIODevice::ReadWrite);
  {
    QuaZip zip(&buffer);
    zip.open(QuaZip::mdCreate);
    for (const auto& [name, bytes] : members) {
      QuaZipFile member(&zip);
      member.open(QIODevice::WriteOnly, QuaZipNewInfo(name));
      member.write(bytes.data(), qint64(bytes.size()));
      member.close();
    }
    zip.close();
  }
  return buffer.data().toStdString();
}

// The member of a zip archive, empty when it is missing.
inline std::string zipmember(const std::string& archive, const QString& name) {
  QByteArray bytes(archive.data(), qsizetype(archive.size()));
  QBuffer buffer(&bytes);
  QuaZip zip(&buffer);
  if (!zip.open(QuaZip::mdUnzip) || !zip.setCurrentFile(name)) return {};
  QuaZipFile member(&zip);
  if (!member.open(QIODevice::ReadOnly)) return {};
  return member.readAll().toStdString();
}

// WordprocessingML of a body's content.
inline std::string wordml(const std::string& body) {
  return "<?xml version=\"1.0\"?><w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
         "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
         "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\" "
         "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\">"
         "<w:body>" + body + "</w:body></w:document>";
}

// A .docx package holding the document and other members.
inline std::string docx(const std::string& document, std::vector<std::pair<QString, std::string>> more = {}) {
  more.insert(more.begin(), {{"[Content_Types].xml", "<Types/>"}, {"word/document.xml", document}});
  return zipof(more);
}

// A web archive of one page (at page.html under the base address) and its subresources (URL,
// MIME type, bytes), as an XML property list.
inline std::string webarchiveof(const std::string& page, const std::vector<std::array<std::string, 3>>& subresources,
                                const std::string& base = "file:///") {
  const auto text = [](const std::string& content) {
    PlistValue value;
    value.text = content;
    return value;
  };
  const auto resource = [&](const std::string& url, const std::string& mime, const std::string& bytes) {
    PlistValue data, dict;
    data.type = PlistType::data;
    data.data = bytes;
    dict.type = PlistType::dict;
    dict.entries = {{"WebResourceData", data}, {"WebResourceMIMEType", text(mime)}, {"WebResourceURL", text(url)}};
    return dict;
  };
  PlistValue list, root;
  list.type = PlistType::array;
  for (const auto& [url, mime, bytes] : subresources) list.items.push_back(resource(url, mime, bytes));
  root.type = PlistType::dict;
  root.entries = {{"WebMainResource", resource(base + "page.html", "text/html", page)}, {"WebSubresources", list}};
  return WritePlistXml(root);
}
