// Byte streams the RTF reader reads from: an open data fork or a handle, through a buffer.
//
// The buffer is refilled in place when it runs dry, so UnGetChar can step back only within the
// bytes of the current buffer.
#pragma once

#include "platform/core/mactypes.h"

#include <vector>

class RTFInputStream {
 public:
  virtual ~RTFInputStream() = default;
  virtual bool AtEOF() const = 0;
  // The next byte, 0 when nothing is left.
  virtual UInt8 GetChar() = 0;
  // Steps back one byte; throws kRTFErrCannotUnget at the start of the buffer.
  virtual void UnGetChar() = 0;
};

class RTFBufferedInputStream : public RTFInputStream {
 public:
  bool AtEOF() const override;
  UInt8 GetChar() override;
  void UnGetChar() override;

 protected:
  // Subclasses call Init from their constructor once they can serve GetMoreBytes.
  void Init(unsigned long total, unsigned long capacity);
  virtual void GetMoreBytes(unsigned long offset, unsigned long count, void* destination) = 0;

 private:
  void RefillBuffer();

  std::vector<UInt8> buffer_;
  unsigned long buffered_ = 0;
  unsigned long position_ = 0;
  unsigned long total_ = 0;
  unsigned long fetched_ = 0;
};

class RTFFileInputStream : public RTFBufferedInputStream {
 public:
  // Throws kRTFErrForkTooLong for a fork of 2^31 bytes or more, before reading anything.
  RTFFileInputStream(SInt16 forkRefNum, unsigned long bufferSize);

 protected:
  void GetMoreBytes(unsigned long offset, unsigned long count, void* destination) override;

 private:
  SInt16 fork_;
};

// Reads a handle (not owned) in chunks of 1024 bytes.
class MyHandleStream : public RTFBufferedInputStream {
 public:
  explicit MyHandleStream(Handle source);

 protected:
  void GetMoreBytes(unsigned long offset, unsigned long count, void* destination) override;

 private:
  Handle source_;
  unsigned long size_;
};
