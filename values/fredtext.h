// Pieces the value modules share: the text a value holds now, and temporaries adopting a handle.
#pragma once

#include <string_view>

#include "platform/core/memory.h"
#include "values/fred.h"

// Whether the value is text, in its handle (format 4) or inline (5).
inline bool holdstext(const fred* f) { return f->format == kFredHand || f->format == kFredInline; }

// The text of a value in format 4 or 5, read without changing its form; empty for the others.
inline std::string_view fredtextview(const fred* f) {
  if (f->format == kFredHand) {
    if (f->texthand == nullptr) return {};
    return {*f->texthand, size_t(GetHandleSize(f->texthand))};
  }
  if (f->format == kFredInline) return {reinterpret_cast<const char*>(f->inlinetext + 1), f->inlinetext[0]};
  return {};
}

// The word a truth value (format 2) or an up/down state (format 3) reads as; empty for the others.
inline std::string_view flagword(const fred* f) {
  const bool set = UInt16(f->number) != 0;
  if (f->format == kFredBool) return set ? "true" : "false";
  if (f->format == kFredUpDown) return set ? "down" : "up";
  return {};
}

// Makes the value a new temporary whose text (format 4) is h; 37 with the value untouched when h
// is null (the handle could not be made).
short adopttexthand(Handle h, fred* f);
