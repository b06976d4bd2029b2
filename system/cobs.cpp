// The byte stuffing of the remote program listing's frames.
#include "system/cobs.h"

namespace {

constexpr std::uint8_t kLongBlock = 0xD0;   // 207 data bytes, no zero after them
constexpr std::uint8_t kZeroPair = 0xE0;    // data bytes, then two zeros
constexpr std::uint8_t kThreeZeros = 0xD3;  // a run of zeros, 3 to 15

}  // namespace

void COBSEncode(const std::uint8_t* source, std::size_t length, std::uint8_t** output, std::uint8_t** codebyte) {
  std::uint8_t* out = *output;
  std::uint8_t* code;
  std::uint8_t k;
  if (codebyte != nullptr && *codebyte != nullptr && *codebyte < out) {
    code = *codebyte;
    k = *code;
  } else {
    code = out++;
    k = 1;
  }
  auto openblock = [&](std::uint8_t first) {
    code = out++;
    k = first;
  };
  for (std::size_t i = 0; i < length; ++i) {
    const std::uint8_t b = source[i];
    if (b == 0) {
      if (k >= kThreeZeros && k <= 0xDE) {
        ++k;
      } else if (k == kZeroPair) {
        k = kThreeZeros;
      } else if (k >= 0x01 && k <= 0x1F) {
        k = std::uint8_t(k - 0x21);
      } else {
        *code = k;
        openblock(1);
      }
    } else if (k >= kZeroPair) {
      *code = std::uint8_t(k + 0x21);
      openblock(2);
      *out++ = b;
    } else if (k == kThreeZeros) {
      *code = kZeroPair;
      openblock(2);
      *out++ = b;
    } else if (k > kThreeZeros && k <= 0xDF) {
      *code = std::uint8_t(k - 1);
      openblock(2);
      *out++ = b;
    } else {
      *out++ = b;
      if (++k == kLongBlock) {
        *code = kLongBlock;
        openblock(1);
      }
    }
  }
  *code = k;
  if (codebyte != nullptr) *codebyte = code;
  *output = out;
}

int COBSDecode(const std::uint8_t** source, std::size_t* available, std::uint8_t** output, std::size_t* room,
               std::uint16_t* state) {
  unsigned n = state ? (*state & 0xFF) : 0;       // data bytes still to copy
  unsigned z = state ? (*state >> 8 & 0xFF) : 0;  // zeros owed after them
  const std::uint8_t* in = *source;
  std::uint8_t* out = *output;
  auto finish = [&](int answer) {
    if (state) *state = std::uint16_t(z << 8 | n);
    *source = in;
    *output = out;
    return answer;
  };
  for (;;) {
    while (n > 0) {
      if (*available == 0 || *room == 0) return finish(0);
      *out++ = *in++;
      --*available;
      --*room;
      --n;
    }
    if (z > 1) {
      while (z > 1) {
        if (*room == 0) return finish(0);
        *out++ = 0;
        --*room;
        --z;
      }
    }
    if (*available == 0) return finish(0);
    const std::uint8_t code = *in;
    if (z == 1 && code != 0) {
      if (*room == 0) return finish(0);
      *out++ = 0;
      --*room;
      z = 0;
    }
    ++in;
    --*available;
    if (code == 0) {
      z = 0;
      return finish(1);
    }
    if (code == 0xD1 || code == 0xD2 || code == 0xFF) {
      finish(0);
      *source = nullptr;
      return 0;
    }
    if (code == kLongBlock) {
      n = 207;
      z = 0;
    } else if (code >= kThreeZeros && code <= 0xDF) {
      n = 0;
      z = code - 0xD0u;
    } else if (code >= kZeroPair) {
      n = code - 0xE0u;
      z = 2;
    } else {
      n = code - 1u;
      z = 1;
    }
  }
}
