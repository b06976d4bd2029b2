// Flavors as MIME types, shared by the clipboard and drags. Inside the platform layer only.
//
// Each flavor is one MIME type "application/x-kestravox-<code>" holding the flavor's bytes as
// given; in <code> every byte of the four-char type that is not an ASCII letter or digit is
// written %XX (upper-case hex): 'RTF ' is "RTF%20". Four flavors also have the form other
// programs read: `TEXT` (Mac Roman, returns ending lines) as text/plain in UTF-8 with line feeds,
// `PICT` as image/png (the picture played into a 32-bit image), `RTF ` as text/rtf, `TIFF` as
// image/tiff.
//
// Another program's data (none of our types) is offered, in this order: text/plain as `utxt`
// (UTF-16 big-endian, line feeds and CR LF pairs as returns) and as `TEXT` (Mac Roman, returns,
// "?" for what Mac Roman lacks); text/rtf, else application/rtf, as `RTF `; text/html as `HTML`; the first image type
// Qt reads as `PICT` (a direct-bits picture of the image); image/tiff also as `TIFF`. Such data
// is untrusted: a flavor over 50,000,000 bytes, an image over that many bytes of pixels and an
// image that does not decode are not offered.
#pragma once

#include "platform/core/mactypes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

class QMimeData;

QString FlavorMimeType(OSType type);
// The flavor a MIME type of ours names; none for other types or codes that are not 4 bytes.
std::optional<OSType> FlavorOfMimeType(const QString& mime);
// The form other programs read of one of our flavors, or none; and its bytes in that form.
std::optional<QString> StandardMimeTypeOf(OSType type);
QByteArray StandardFormOf(OSType type, const QByteArray& bytes);
// The MIME types that offer our flavors: each flavor's own, then its standard form if any.
QStringList OfferedMimeTypes(const std::vector<OSType>& types);
// Our flavor types in the data's order.
std::vector<OSType> OwnFlavorTypes(const QMimeData& data);
// Another program's flavors in offer order, each with the MIME type it comes from, and the bytes
// of one of them: none when it cannot be had safely.
std::vector<std::pair<OSType, QString>> ForeignFlavorTypes(const QMimeData& data);
std::optional<QByteArray> ForeignFlavorData(const QMimeData& data, OSType type, const QString& mime);
// The bytes of one of our flavors as another program offers it: any program can offer our types,
// so `TEXT` gets returns for its line feeds and CR LF pairs, as text/plain does.
QByteArray OwnFlavorDataFromElsewhere(OSType type, const QByteArray& bytes);
