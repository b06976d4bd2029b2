// Input streams of the RTF reader.
#include "fields/rtf/rtfinputstream.h"

#include "fields/rtf/rtfexception.h"
#include "platform/core/files/forks.h"
#include "platform/core/memory.h"

#include <algorithm>
#include <cstring>

namespace {
// Serves the RTF reader single bytes from a buffer filled in chunks from a file's fork or a
// handle. Each constructor finds the total size and calls Init, which loads the first chunk;
// GetChar loads the later ones through GetMoreBytes. Failed fork calls surface as RTFException.
constexpr SInt64 kLongestFork = 2147483647;
constexpr unsigned long kHandleChunk = 1024;
}  // namespace

void RTFBufferedInputStream::Init(unsigned long total, unsigned long capacity) {
  total_ = total;
  buffer_.resize(std::max(std::min(total, capacity), 1ul));
  buffered_ = 0;
  position_ = 0;
  fetched_ = 0;
  // This already calls GetMoreBytes, so a constructor must set its source members before calling
  // Init.
  RefillBuffer();
}

void RTFBufferedInputStream::RefillBuffer() {
  const unsigned long n = std::min<unsigned long>(buffer_.size(), total_ - fetched_);
  if (n > 0) GetMoreBytes(fetched_, n, buffer_.data());
  buffered_ = n;
  position_ = 0;
  // fetched_ is also the offset of the next chunk: 2500 bytes in a handle arrive as 1024, 1024 and
  // 452.
  fetched_ += n;
}

bool RTFBufferedInputStream::AtEOF() const { return position_ == buffered_ && fetched_ == total_; }

UInt8 RTFBufferedInputStream::GetChar() {
  if (position_ == buffered_) {
    // The 0 given at the end looks like a zero byte in the input, so ask AtEOF before reading.
    if (fetched_ >= total_) return 0;
    RefillBuffer();
  }
  return buffer_[position_++];
}

void RTFBufferedInputStream::UnGetChar() {
  // A refill overwrites the previous chunk, so stepping back stops at the start of the current
  // one.
  if (position_ == 0) throw RTFException(kRTFErrCannotUnget);
  --position_;
}

RTFFileInputStream::RTFFileInputStream(SInt16 forkRefNum, unsigned long bufferSize) : fork_(forkRefNum) {
  SInt64 size = 0;
  RTFException::ThrowIfError(FSGetForkSize(fork_, &size));
  if (size > kLongestFork) throw RTFException(kRTFErrForkTooLong);
  Init(static_cast<unsigned long>(size), bufferSize);
}

void RTFFileInputStream::GetMoreBytes(unsigned long offset, unsigned long count, void* destination) {
  RTFException::ThrowIfError(FSReadFork(fork_, fsFromStart, SInt64(offset), UInt32(count), destination, nullptr));
}

MyHandleStream::MyHandleStream(Handle source)
    : source_(source), size_(source ? static_cast<unsigned long>(GetHandleSize(source)) : 0) {
  Init(size_, kHandleChunk);
}

void MyHandleStream::GetMoreBytes(unsigned long offset, unsigned long count, void* destination) {
  // The block may have moved since the last call: dereference it afresh.
  const unsigned long n = offset < size_ ? std::min(count, size_ - offset) : 0;
  if (n > 0) std::memcpy(destination, *source_ + offset, n);
}
