// The pictures of a text document: its image resources as the bytes of a picture file.
#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTextDocument>

#include <optional>

struct documentpicture {
  QByteArray bytes;
  QByteArray format;  // "png", "jpeg", "gif" or "bmp"
  QString mimetype;
  QSize pixels;
};

// The names of the pictures the document shows, each once, in document order.
QStringList picturenames(const QTextDocument& document);
// True when the bytes are a picture file the toolkit reads.
bool ispicture(const QByteArray& bytes);
// The image resource of that name as a picture file: its own bytes when they are a PNG, JPEG, GIF
// or BMP file, else the picture written as PNG; none when the document has no such picture.
std::optional<documentpicture> documentpictureof(const QTextDocument& document, const QString& name);
