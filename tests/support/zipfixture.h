// Zip archives made at test time: .docx packages and other documents of named members.
#pragma once

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <QBuffer>
#include <QByteArray>
#include <QString>

#include <string>
#include <utility>
#include <vector>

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
