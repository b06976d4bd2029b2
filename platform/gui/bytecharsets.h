// The bytes of a character set of one or more bytes a character decoded as they come, through the
// toolkit's converters.
#pragma once

#include "platform/core/mactypes.h"

#include <memory>
#include <optional>

class ByteDecoder {
 public:
  // The character set by its ICU name ("windows-1251", "Shift_JIS", "GBK", "IBM437" ...).
  explicit ByteDecoder(const char* charset);
  ~ByteDecoder();
  ByteDecoder(const ByteDecoder&) = delete;
  ByteDecoder& operator=(const ByteDecoder&) = delete;

  // False for a character set the converters do not know.
  bool valid() const;
  // The character the byte completes; none while a character of several bytes is still open.
  // A byte that does not decode gives U+FFFD.
  std::optional<char32_t> Decode(UInt8 byte);
  // Whether a character of several bytes is open.
  bool open() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};
