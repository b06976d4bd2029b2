// The one exception of the RTF code: a failed call or damaged input, carrying its result code.
//
// The RTF reader, writer and streams are the engine's only throwing code; the entry functions
// (rtfentries.h) turn every exception into an integer result, so none leaves this folder.
#pragma once

#include "platform/core/mactypes.h"

#include <exception>

// The RTF code's own results are wider than an OSErr: they travel as 32-bit codes.
enum : SInt32 {
  kRTFErrGroupBalance = -93700,    // "}" with no open group, or the input ends inside one
  kRTFErrBadHex = -93701,          // no hexadecimal digit where hex data is expected
  kRTFErrBadKeywordKind = -93702,  // a keyword description outside the known kinds
  kRTFErrEndAfterEscape = -93703,  // the input ends after a backslash or a parameter's minus
  kRTFErrKeywordTooLong = -93704,  // a control word of more than 29 letters
  kRTFErrNoGraphicsWriter = -93706,
  kRTFErrNoPicture = -93707,       // graphics data that cannot become a picture
  kRTFErrCannotUnget = -93708,     // UnGetChar at the start of the buffer
  kRTFErrNotRTF = -93709,          // input that does not open with "{\rtf"
  kRTFErrForkTooLong = -1310,      // a data fork of 2^31 bytes or more
};

class RTFException : public std::exception {
 public:
  explicit RTFException(SInt32 code) : code_(code) {}
  SInt32 code() const { return code_; }
  // Throws a carrier of the code unless it is 0.
  static void ThrowIfError(SInt32 code) {
    if (code != 0) throw RTFException(code);
  }

 private:
  SInt32 code_;
};
