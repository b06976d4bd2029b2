// Helpers of the value tests: texts of values and handles, and the number format in force.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/core/memory.h"
#include "shell/globals.h"
#include "values/fred.h"
#include "values/numberformat.h"

// The text a value holds now (format 4 or 5), without changing its form.
inline std::string fredtextnow(const fred& f) {
  if (f.format == kFredHand) return f.texthand ? std::string(*f.texthand, size_t(GetHandleSize(f.texthand))) : "";
  if (f.format == kFredInline) return std::string(reinterpret_cast<const char*>(f.inlinetext + 1), f.inlinetext[0]);
  return "<not text>";
}

inline std::string handtext(Handle h) { return h ? std::string(*h, size_t(GetHandleSize(h))) : "<null>"; }

inline Handle texthandle(std::string_view text) {
  Handle h = nullptr;
  PtrToHand(text.data(), &h, Size(text.size()));
  return h;
}

inline std::string pascal(const unsigned char* s) { return std::string(reinterpret_cast<const char*>(s + 1), s[0]); }

// A length-prefixed copy of the text (cut at 255).
struct pstr {
  explicit pstr(std::string_view text) {
    const size_t n = text.size() < 255 ? text.size() : 255;
    bytes[0] = (unsigned char)n;
    text.copy(reinterpret_cast<char*>(bytes + 1), n);
  }
  operator const unsigned char*() const { return bytes; }
  unsigned char bytes[256];
};

// Sets the global number format text and decodes it; restores the default on destruction.
class numberformatscope {
 public:
  explicit numberformatscope(std::string_view format) {
    if (mainglobals.numberformat == nullptr) mainglobals.numberformat = NewHandle(0);
    PtrToXHand(format.data(), mainglobals.numberformat, Size(format.size()));
    decodeformat();
  }
  ~numberformatscope() { initformat(); }
};

// The global format handle made once and the default format in force.
inline void resetnumberformat() {
  if (mainglobals.numberformat == nullptr) mainglobals.numberformat = NewHandle(0);
  initformat();
}

// The number format text in force.
inline std::string numberformattext() { return handtext(mainglobals.numberformat); }

// A test of values: the default number format, and every handle it made given back.
class ValueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetnumberformat();
    live_ = LiveHandleCount();
  }
  void TearDown() override {
    SimulateMemoryShortage(-1);
    EXPECT_EQ(LiveHandleCount(), live_) << "handles leaked";
  }

 private:
  long live_ = 0;
};
