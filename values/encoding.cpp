// Base64 encoding and decoding, URL (form) encoding and in-place URL decoding.
//
// Base64 uses the standard alphabet (A-Z, a-z, 0-9, "+", "/") with "=" padding. Form encoding
// keeps A-Z, a-z, 0-9 and "*-._", writes a space as "+", and every other byte as "%" and two
// upper-case hexadecimal digits.
#include "values/encoding.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/core/asciitext.h"
#include "platform/core/base64.h"
#include "platform/core/memory.h"

namespace {

bool urlsafe(UInt8 c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '*' || c == '-' ||
         c == '.' || c == '_';
}

}  // namespace

long HTUU_encode(const unsigned char* in, long n, char* out, long room) {
  if (room < 1) return 0;
  // Only whole groups that leave room for the NUL: the groups that fit take three bytes each.
  const long fitting = std::clamp(n, 0L, 3 * ((room - 1) / 4));
  const std::string text = encodebase64({reinterpret_cast<const char*>(in), std::size_t(fitting)});
  std::memcpy(out, text.data(), text.size());
  out[text.size()] = 0;
  return long(text.size());
}

long HTUU_decode(const char* in, unsigned char* out, long room) {
  while (*in == ' ' || *in == '\t') ++in;
  long run = 0;
  while (base64digitvalue(in[run]) != kNotBase64) ++run;
  const long available = run;
  if (room < 0) room = 0;
  if ((run + 3) / 4 * 3 > room) run = room * 4 / 3;
  long count = (run + 3) / 4 * 3;
  if (run % 4 == 3) count -= 1;
  if (run % 4 == 1 || run % 4 == 2) count -= 2;
  if (count > room) count = room;
  // A group cut short takes its missing values from the characters that follow; past the end
  // of the text's run nothing is read, and those values stand for the byte that ended it.
  const auto value = [&](long i) -> unsigned { return i < available ? base64digitvalue(in[i]) : 64; };
  long produced = 0;
  for (long i = 0; i < run && produced < count; i += 4) {
    const unsigned a = value(i), b = value(i + 1), c = value(i + 2), d = value(i + 3);
    const UInt8 bytes[3] = {UInt8((a << 2) | (b >> 4)), UInt8((b << 4) | (c >> 2)), UInt8((c << 6) | d)};
    for (int k = 0; k < 3 && produced < count; ++k) out[produced++] = bytes[k];
  }
  return count;
}

long URLEncode(Handle source, Handle dest) {
  if (source == nullptr || dest == nullptr) return 0;
  const Size n = GetHandleSize(source);
  if (n == 0) return 0;
  if (GetHandleSize(dest) < 3 * n) SetHandleSize(dest, 3 * n);  // on failure: what fits
  const Size room = GetHandleSize(dest);
  long written = 0;
  for (Size i = 0; i < n; ++i) {
    const UInt8 c = UInt8((*source)[i]);
    if (urlsafe(c) || c == ' ') {
      if (written + 1 > room) break;
      (*dest)[written++] = c == ' ' ? '+' : char(c);
    } else {
      if (written + 3 > room) break;
      static constexpr char kHex[] = "0123456789ABCDEF";
      (*dest)[written++] = '%';
      (*dest)[written++] = kHex[c >> 4];
      (*dest)[written++] = kHex[c & 15];
    }
  }
  return written;
}

void URLDecode(char* text) {
  for (char* p = text; *p != 0; ++p) {
    if (*p == '+') *p = ' ';
  }
  char* to = text;
  for (const char* from = text; *from != 0;) {
    if (*from == '%') {
      const int high = HexDigitValue(from[1]);
      const int low = high < 0 ? -1 : HexDigitValue(from[2]);
      if (low >= 0) {
        *to++ = char(high * 16 + low);
        from += 3;
      } else {
        ++from;  // a lone percent sign is dropped
      }
    } else {
      *to++ = *from++;
    }
  }
  *to = 0;
}
