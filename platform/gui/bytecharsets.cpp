// Byte conversions between 8-bit character sets, one table per pair made on first use.
#include "platform/gui/bytecharsets.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

#include <array>
#include <map>
#include <string>
#include <utility>

namespace {

std::array<UInt8, 256> BuildTable(const char* from, const char* to) {
  std::array<UInt8, 256> table;
  table.fill('?');
  for (int b = 0; b < 256; ++b) {
    // Fresh converters for each byte: an undefined byte leaves an error state behind that
    // resetting does not clear for the ICU converters.
    QStringDecoder decoder(from, QStringDecoder::Flag::Stateless);
    QStringEncoder encoder(to, QStringEncoder::Flag::Stateless);
    if (!decoder.isValid() || !encoder.isValid()) return table;
    const char byte = char(b);
    const QString unicode = decoder.decode(QByteArray(&byte, 1));
    if (decoder.hasError() || unicode.size() != 1 || unicode[0] == QChar::ReplacementCharacter) continue;
    const QByteArray out = encoder.encode(unicode);
    if (!encoder.hasError() && out.size() == 1) table[std::size_t(b)] = UInt8(out[0]);
  }
  return table;
}

}  // namespace

UInt8 TranscodeByte(UInt8 byte, const char* from, const char* to) {
  static std::map<std::pair<std::string, std::string>, std::array<UInt8, 256>> tables;
  auto key = std::make_pair(std::string(from), std::string(to));
  auto it = tables.find(key);
  if (it == tables.end()) it = tables.emplace(key, BuildTable(from, to)).first;
  return it->second[byte];
}
