// Output streams of the RTF writer.
#include "fields/rtf/rtfoutputstream.h"

#include "fields/rtf/rtfexception.h"
#include "platform/core/files/forks.h"
#include "platform/core/memory.h"

#include <algorithm>
#include <cstring>
#include <string>

// Text, numbers and hex are formatted here and all pass through the one virtual Put, so a new kind
// of stream needs only that method. The handle stream appends at once, while the buffered stream
// collects bytes and passes them to WriteOut whenever its buffer is full. For a fork, FinishFile
// has to come after the last Put, because the rest of the buffer is written only then.
void RTFOutputStream::PutCString(const char* text) { Put(text, std::strlen(text)); }

void RTFOutputStream::PutInt(long value) { PutString(std::to_string(value)); }

// The masks keep just the low eight bits, so 0x1E9 gives "e9" and -1 gives "ff".
void RTFOutputStream::PutHexChar(int value) {
  static constexpr char digits[] = "0123456789abcdef";
  const char pair[2] = {digits[(value >> 4) & 0xF], digits[value & 0xF]};
  Put(pair, 2);
}

void RTFOutputStream::PutKeyword(const char* word) {
  PutChar('\\');
  PutCString(word);
}

void RTFOutputStream::PutHandleAsHex(Handle data) {
  static constexpr char digits[] = "0123456789ABCDEF";
  // A null handle counts as empty, and an empty one makes no Put at all.
  const Size size = data ? GetHandleSize(data) : 0;
  if (size == 0) return;
  std::string hex;
  try {
    hex.resize(std::size_t(size) * 2);
  } catch (const std::bad_alloc&) {
    // Callers see running out of memory as an RTFException like other failures.
    throw RTFException(memFullErr);
  }
  // The handle is dereferenced after the string is allocated, and the loop allocates nothing, so
  // the block has no occasion to move while it is read.
  const auto* bytes = reinterpret_cast<const UInt8*>(*data);
  for (Size i = 0; i < size; ++i) {
    hex[std::size_t(2 * i)] = digits[bytes[i] >> 4];
    hex[std::size_t(2 * i + 1)] = digits[bytes[i] & 0xF];
  }
  Put(hex.data(), hex.size());
}

// With a capacity of 0, Put would copy nothing on each turn and never finish.
RTFBufferedOutputStream::RTFBufferedOutputStream(unsigned long capacity) : buffer_(std::max(capacity, 1ul)) {}

void RTFBufferedOutputStream::Put(const void* bytes, unsigned long count) {
  const auto* from = static_cast<const char*>(bytes);
  while (count > 0) {
    // With room for 4 bytes and 3 already held, a Put of 6 copies 1 and flushes, copies 4 and
    // flushes, then keeps 1.
    const unsigned long n = std::min(count, buffer_.size() - count_);
    std::memcpy(buffer_.data() + count_, from, n);
    count_ += n;
    from += n;
    count -= n;
    if (count_ == buffer_.size()) Flush();
  }
}

void RTFBufferedOutputStream::Flush() {
  const unsigned long n = count_;
  // The count is reset before WriteOut, so if that throws, the same bytes are not written again by
  // a later Flush.
  count_ = 0;
  if (n > 0) WriteOut(buffer_.data(), n);
}

RTFHandleOutputStream::RTFHandleOutputStream(Handle target) : target_(target) {
  SetHandleSize(target_, 0);
  RTFException::ThrowIfError(MemError());
}

void RTFHandleOutputStream::Put(const void* bytes, unsigned long count) {
  if (count == 0) return;
  RTFException::ThrowIfError(PtrAndHand(bytes, target_, Size(count)));
}

RTFFileOutputStream::RTFFileOutputStream(SInt16 forkRefNum, unsigned long capacity)
    : RTFBufferedOutputStream(capacity), fork_(forkRefNum) {}

void RTFFileOutputStream::WriteOut(const void* bytes, unsigned long count) {
  // fsAtMark with offset 0 continues where the last write stopped, so the chunks follow one
  // another.
  RTFException::ThrowIfError(FSWriteFork(fork_, fsAtMark, 0, UInt32(count), bytes, nullptr));
}

void RTFFileOutputStream::FinishFile() {
  // The flush comes first because the fork is cut at the current mark.
  Flush();
  FSSetForkSize(fork_, fsAtMark, 0);  // a fork that cannot shrink still holds the whole RTF
}
