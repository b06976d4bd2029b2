// The engine's side of glue values: owned references, and strings and lists to and from the
// engine's Mac Roman text.
#pragma once

#include <string>
#include <string_view>

#include "glue/glueabi.h"

struct fred;

// A glue value the engine owns, released when it goes.
class ownedglue {
 public:
  ownedglue() = default;
  explicit ownedglue(GlueRef ref) : ref_(ref) {}
  ownedglue(const ownedglue&) = delete;
  ownedglue& operator=(const ownedglue&) = delete;
  ~ownedglue() { GlueRelease(ref_); }
  GlueRef get() const { return ref_; }
  GlueRef* out() {
    GlueRelease(ref_);
    ref_ = nullptr;
    return &ref_;
  }

 private:
  GlueRef ref_ = nullptr;
};

// A new string of Mac Roman text.
GlueRef gluestringofmacroman(std::string_view text);
// A new string of the value's text; 0, or the conversion's error.
short fredtogluestring(fred* value, ownedglue* out);
// The string's Mac Roman text; false when a character has no Mac Roman form (or it is no string).
bool macromanofglue(GlueRef string, std::string* out);
// The list's strings as Mac Roman lines joined by returns, each cut to 255 characters; strings
// that do not convert are left out. Empty for a missing or empty list.
std::string gluelistlines(GlueRef list);
