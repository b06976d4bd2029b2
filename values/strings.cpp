// Length-prefixed strings and text handles: copies, appends and conversions between them.
#include "values/strings.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "script/atom.h"
#include "values/guardedalloc.h"
#include "values/textcompare.h"

namespace {

constexpr short kErrOpenQuote = 58;
constexpr short kErrNotBoolean = 15;

// Appends count bytes to a length-prefixed string that has room for them.
void appendbytes(StringPtr dest, const void* bytes, long count) {
  if (count <= 0) return;
  std::memcpy(dest + 1 + dest[0], bytes, size_t(count));
  dest[0] = UInt8(dest[0] + count);
}

std::string_view tokentext(const atom* token, const char* scripttext) {
  if (token->name != nullptr) return PascalView(token->name);
  return {scripttext + token->offset, size_t(std::max<SInt32>(token->length, 0))};
}

short bytestonewh(const void* bytes, Size count, Handle* out) {
  *out = guardedptrtohand(bytes, count);
  return *out == nullptr ? kErrNoMemory : 0;
}

// A new handle of the bytes followed by the stop bytes.
short bytestonewstoph(const void* bytes, Size count, Handle* out) {
  *out = guardednewhandle(count + Size(stop.size()));
  if (*out == nullptr) return kErrNoMemory;
  if (count > 0) std::memcpy(**out, bytes, size_t(count));
  std::memcpy(**out + count, stop.data(), stop.size());
  return 0;
}

}  // namespace

void stringtostring(ConstStr255Param source, StringPtr dest) { std::memmove(dest, source, size_t(source[0]) + 1); }

void pstrcpy(StringPtr dest, ConstStr255Param source) { std::memmove(dest, source, size_t(source[0]) + 1); }

void appendstring(ConstStr255Param source, StringPtr dest) {
  appendbytes(dest, source + 1, std::min<long>(source[0], 255 - dest[0]));
}

void pstrcat(StringPtr dest, ConstStr255Param source) { appendstring(source, dest); }

void longtostring(SInt32 number, StringPtr dest) { NumToString(number, dest); }

short stringtobool(ConstStr255Param s, SInt16* flag) {
  const std::string_view text = PascalView(s);
  if (text.size() == 4 && equalchars(text.data(), "true", 4)) {
    *flag = 1;
    return 0;
  }
  if (text.size() == 5 && equalchars(text.data(), "false", 5)) {
    *flag = 0;
    return 0;
  }
  return kErrNotBoolean;
}

short myequalstring(ConstStr255Param a, ConstStr255Param b) {
  return a[0] == b[0] && equalchars(reinterpret_cast<const char*>(a + 1), reinterpret_cast<const char*>(b + 1), a[0]);
}

void loctorect(short h, short v, Rect* r) {
  const SInt16 width = SInt16(r->right - r->left);
  const SInt16 height = SInt16(r->bottom - r->top);
  r->left = SInt16(h - (width >> 1));
  r->top = SInt16(v - (height >> 1));
  r->right = SInt16(r->left + width);
  r->bottom = SInt16(r->top + height);
}

short handtostring(Handle h, StringPtr dest) {
  dest[0] = 0;
  if (h == nullptr) return 0;
  long count = std::min<long>(GetHandleSize(h), 255);
  while (count > 0 && (*h)[count - 1] == 0) --count;
  appendbytes(dest, *h, count);
  return 0;
}

void appendtruncatehandtostring(Handle h, StringPtr dest) {
  if (h == nullptr) return;
  const long size = GetHandleSize(h);
  const long own = dest[0];
  if (own + size <= 255) {
    appendbytes(dest, *h, size);
    return;
  }
  if (own > 252) {  // no room for the periods: keep the head that fits
    appendbytes(dest, *h, 255 - own);
    return;
  }
  const long head = (252 - own) / 2;
  const long tail = 252 - own - head;
  appendbytes(dest, *h, head);
  appendbytes(dest, "...", 3);
  appendbytes(dest, *h + size - tail, tail);
}

short stringtohand(ConstStr255Param s, Handle h) {
  if (h == nullptr) return 1;
  if (!guardedsethandlesize(h, s[0])) return kErrNoMemory;
  std::memcpy(*h, s + 1, s[0]);
  return 0;
}

short stringandhand(ConstStr255Param s, Handle h) {
  if (h == nullptr) return 1;
  return guardedappend(h, s + 1, s[0]) ? 0 : kErrNoMemory;
}

short appendstringtohand(ConstStr255Param s, Handle h) {
  return PtrAndHand(s + 1, h, s[0]) == noErr ? 0 : kErrNoMemory;
}

short appendcharhand(Handle h, char byte) { return PtrAndHand(&byte, h, 1) == noErr ? 0 : kErrNoMemory; }

short appendstop(Handle h) { return PtrAndHand(stop.data(), h, Size(stop.size())) == noErr ? 0 : kErrNoMemory; }

short stringtonewh(ConstStr255Param s, Handle* out) { return bytestonewh(s + 1, s[0], out); }

short stringtonewstoph(ConstStr255Param s, Handle* out) { return bytestonewstoph(s + 1, s[0], out); }

short handtonewstoph(Handle h, Handle* out) {
  *out = nullptr;
  if (h == nullptr) return bytestonewstoph(nullptr, 0, out);
  return bytestonewstoph(*h, GetHandleSize(h), out);
}

short handtonewh(Handle h, Handle* out) {
  *out = nullptr;
  if (h == nullptr) return bytestonewh(nullptr, 0, out);
  return bytestonewh(*h, GetHandleSize(h), out);
}

short ptrtonewh(const void* bytes, Size count, Handle* out) { return bytestonewh(bytes, count, out); }

short handtohand(Handle source, Handle dest) {
  if (dest == nullptr) return 1;
  if (source == dest) return 0;
  const Size size = source == nullptr ? 0 : GetHandleSize(source);
  if (!guardedsethandlesize(dest, size)) return kErrNoMemory;
  if (size > 0) std::memcpy(*dest, *source, size_t(size));
  return 0;
}

void stripnullterminator(Handle h) {
  if (h == nullptr) return;
  const Size size = GetHandleSize(h);
  if (size > 1 && (*h)[size - 1] == 0) SetHandleSize(h, size - 1);
}

short atomtonewh(const atom* token, const char* scripttext, Handle* out) {
  const std::string_view text = tokentext(token, scripttext);
  return bytestonewh(text.data(), Size(text.size()), out);
}

short quotetonewh(const atom* token, const char* scripttext, Handle* out) {
  *out = nullptr;
  std::string_view inner;
  if (!quoteview(token, scripttext, &inner)) return kErrOpenQuote;
  return bytestonewh(inner.data(), Size(inner.size()), out);
}
