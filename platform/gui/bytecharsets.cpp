// Bytes of a character set decoded through the toolkit's converters.
#include "platform/gui/bytecharsets.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include <string>

struct ByteDecoder::State {
  explicit State(const char* charset) : name(charset), decoder(charset) {}
  std::string name;
  QStringDecoder decoder;
  bool open = false;
};

ByteDecoder::ByteDecoder(const char* charset) : state_(std::make_unique<State>(charset)) {}

ByteDecoder::~ByteDecoder() = default;

bool ByteDecoder::valid() const { return state_->decoder.isValid(); }

bool ByteDecoder::open() const { return state_->open; }

std::optional<char32_t> ByteDecoder::Decode(UInt8 byte) {
  const char c = char(byte);
  const QString decoded = state_->decoder.decode(QByteArray(&c, 1));
  // The ICU converters keep an error once they meet one: a fresh converter reads on.
  const bool failed = state_->decoder.hasError();
  if (failed) state_ = std::make_unique<State>(state_->name.c_str());
  state_->open = decoded.isEmpty() && !failed;
  if (decoded.isEmpty()) return failed ? std::optional<char32_t>(0xFFFD) : std::nullopt;
  const QChar first = decoded.front();
  if (first.isHighSurrogate() && decoded.size() > 1) return char32_t(QChar::surrogateToUcs4(first, decoded[1]));
  return char32_t(first.unicode());
}
