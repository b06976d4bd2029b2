// A temporary text-engine record over a spot's stored text at the spot's place, drawing nothing:
// for reading or changing the text of a field or text graphic that has no live record.
#pragma once

#include "platform/core/mactypes.h"
#include "textengine/txtypes.h"

struct spot;

class storedtext {
 public:
  explicit storedtext(spot* s);
  ~storedtext();
  storedtext(const storedtext&) = delete;
  storedtext& operator=(const storedtext&) = delete;

  // Null when no record could be made.
  TXHandle record() const { return rec_; }
  // Selects [start, end), each end held within the text.
  void select(SInt32 start, SInt32 end) const;
  // Packs the record's text back into the spot, in the spot's own packed form.
  OSErr packback() const;

 private:
  spot* spot_;
  void* live_;
  TXHandle rec_ = nullptr;
};
