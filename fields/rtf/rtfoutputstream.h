// Byte streams the RTF writer writes to: into a handle, or buffered into an open data fork.
//
// Every failure throws an RTFException with the failing call's code. Destructors never throw:
// the buffered stream writes out its last bytes only through Flush, which the writer's caller
// calls at the end of a successful write.
#pragma once

#include "platform/core/mactypes.h"

#include <string_view>
#include <vector>

class RTFOutputStream {
 public:
  virtual ~RTFOutputStream() = default;
  virtual void Put(const void* bytes, unsigned long count) = 0;

  void PutChar(char c) { Put(&c, 1); }
  void PutCString(const char* text);
  void PutString(std::string_view text) { Put(text.data(), text.size()); }
  // Decimal digits, "-" before a negative number, no leading zeros.
  void PutInt(long value);
  // Two lowercase hex digits of the value's low byte, high nibble first.
  void PutHexChar(int value);
  // A backslash, then the word.
  void PutKeyword(const char* word);
  // Every byte as two uppercase hex digits, with no separators, in one Put.
  void PutHandleAsHex(Handle data);
};

class RTFBufferedOutputStream : public RTFOutputStream {
 public:
  explicit RTFBufferedOutputStream(unsigned long capacity);
  void Put(const void* bytes, unsigned long count) override;
  // Writes out the buffered bytes.
  void Flush();

 protected:
  virtual void WriteOut(const void* bytes, unsigned long count) = 0;

 private:
  std::vector<char> buffer_;
  unsigned long count_ = 0;
};

// Appends to a handle, which it empties first.
class RTFHandleOutputStream : public RTFOutputStream {
 public:
  explicit RTFHandleOutputStream(Handle target);
  void Put(const void* bytes, unsigned long count) override;

 private:
  Handle target_;
};

// Writes at the current position of a data fork the caller opened. FinishFile flushes and ends
// the fork where the RTF ends, so a file that was longer keeps no old bytes.
class RTFFileOutputStream : public RTFBufferedOutputStream {
 public:
  RTFFileOutputStream(SInt16 forkRefNum, unsigned long capacity);
  void FinishFile();

 protected:
  void WriteOut(const void* bytes, unsigned long count) override;

 private:
  SInt16 fork_;
};
