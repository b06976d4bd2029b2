// The field text that a check or compile of the script function works on: the open field's
// record, a field's live record, or a temporary record over a field's stored text, whose text is
// packed back into the field and stored when the work is done.
#pragma once

#include <optional>

#include "properties/storedtext.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "textengine/txtypes.h"

class osasourcefield {
 public:
  // The field open for editing; record() is null when none is.
  osasourcefield();
  // The field the descriptor names, whose release it takes over (the spot list stays valid
  // until the text is back); valid() is false unless it is a text field.
  explicit osasourcefield(objread* d);
  ~osasourcefield();
  osasourcefield(const osasourcefield&) = delete;
  osasourcefield& operator=(const osasourcefield&) = delete;

  bool valid() const { return valid_; }
  TXHandle record() const;
  // The text was changed: the open field is flagged, another field gets its text back.
  void markchanged();

 private:
  bool valid_ = true;
  bool changed_ = false;
  TXHandle direct_ = nullptr;  // the open field's or a live record
  objread d_{};
  spot s_{};
  std::optional<storedtext> stored_;
};
