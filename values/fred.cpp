// Script values: the value record `fred`, its constructors, copy, release and text access.
#include "values/fred.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "values/fredtext.h"
#include "values/guardedalloc.h"
#include "values/numberformat.h"

namespace {

// The variable's own record that a class-6 value writes back into.
fred* boundvalue(const fred* f) {
  if (f->fclass != kFredBound || f->boundrec == nullptr || *f->boundrec == nullptr) return nullptr;
  return reinterpret_cast<fred*>(*f->boundrec);
}

// Whether replacing the text handle may dispose the old one: a temporary owns its handle; a
// borrowed handle belongs to its container; a bound value's handle that is still the variable's
// own is disposed, if at all, when the value is written back.
bool ownshandle(const fred* f) {
  if (f->texthand == nullptr) return false;
  if (f->fclass == kFredTemp) return true;
  const fred* v = boundvalue(f);
  return v != nullptr && v->texthand != f->texthand;
}

void setinline(fred* f, const void* bytes, long length) {
  f->inlinetext[0] = UInt8(length);
  if (length > 0) std::memmove(f->inlinetext + 1, bytes, size_t(length));
  f->format = kFredInline;
}

// Whether the bytes lie in the record's inline text or in its handle's block of `size` bytes.
bool insiderecord(const fred* f, Size size, const void* bytes) {
  const auto* at = static_cast<const char*>(bytes);
  const auto* inlinetext = reinterpret_cast<const char*>(f->inlinetext);
  if (at >= inlinetext && at < inlinetext + sizeof f->inlinetext) return true;
  if (*f->texthand == nullptr) return false;
  return at >= *f->texthand && at <= *f->texthand + size;
}

// Puts the bytes into the record's handle (resized, or new when it has none); format 4.
bool sethandtext(fred* f, const void* bytes, long length) {
  if (f->texthand == nullptr) {
    Handle h = guardedptrtohand(bytes, length);
    if (h == nullptr) return false;
    f->texthand = h;
  } else if (const Size size = GetHandleSize(f->texthand); insiderecord(f, size, bytes)) {
    // Resizing may move the bytes, or overwrite them: copy them first.
    const std::string copy(static_cast<const char*>(bytes), size_t(length));
    if (!guardedresize(f->texthand, size, length)) return false;
    if (length > 0) std::memcpy(*f->texthand, copy.data(), size_t(length));
  } else {
    if (!guardedresize(f->texthand, size, length)) return false;
    if (length > 0) std::memcpy(*f->texthand, bytes, size_t(length));
  }
  f->format = kFredHand;
  return true;
}

// Inline under the limit, otherwise in the handle; false (record unchanged) on a shortage.
bool settext(fred* f, const void* bytes, long length) {
  if (length < kFredInlineLimit) {
    setinline(f, bytes, length);
    return true;
  }
  return sethandtext(f, bytes, length);
}

// Sets every field to zero, then class 7 holding the empty inline text.
void newtemp(fred* f) {
  *f = fred{};
  f->fclass = kFredTemp;
  f->format = kFredInline;
}

}  // namespace

short adopttexthand(Handle h, fred* f) {
  if (h == nullptr) return kErrNoMemory;
  newtemp(f);
  f->texthand = h;
  f->format = kFredHand;
  return 0;
}

void newfred(fred* f, SInt16 fclass, SInt16 format, long size) {
  *f = fred{};
  f->fclass = fclass;
  f->format = format;
  if (fclass != kFredTemp) return;
  if (format == kFredInline && size < kFredInlineLimit) {
    f->inlinetext[0] = UInt8(std::max(size, 0L));
  } else if (format == kFredInline || format == kFredHand) {
    f->texthand = guardednewhandle(size);  // none on a shortage: the empty text
    f->format = kFredHand;
  }
}

short copyheldfred(fred* f) {
  if (f->fclass == kFredTemp) return 0;
  if (f->texthand != nullptr) {
    Handle copy = guardedptrtohand(*f->texthand, GetHandleSize(f->texthand));
    if (copy == nullptr) return kErrNoMemory;
    f->texthand = copy;
  }
  f->boundrec = nullptr;
  f->fclass = kFredTemp;
  return 0;
}

short fredtofred(fred* source, fred* dest) {
  if (source == dest) return 0;
  if (source->format == kFredHand && dest->texthand != source->texthand) {
    const std::string_view text = fredtextview(source);
    Handle target = dest->texthand;
    if (target == nullptr) {
      target = guardedptrtohand(text.data(), Size(text.size()));
      if (target == nullptr) return kErrNoMemory;
    } else {
      const std::string copy(text);
      if (!guardedsethandlesize(target, Size(copy.size()))) return kErrNoMemory;
      if (!copy.empty()) std::memcpy(*target, copy.data(), copy.size());
    }
    dest->texthand = target;
  }
  if (dest->format == kFredHand && source->format != kFredHand && dest->fclass == kFredBound) {
    // The variable must not keep a handle that is disposed here; the variable's record may be
    // dest itself, so the handle is taken before either field is cleared.
    const Handle old = dest->texthand;
    fred* v = boundvalue(dest);
    if (v != nullptr && v->texthand == old) v->texthand = nullptr;
    DisposeHandle(old);
    dest->texthand = nullptr;
  }
  dest->format = source->format;
  switch (source->format) {
    case kFredLong:
    case kFredBool:
    case kFredUpDown:
      dest->number = source->number;
      break;
    case kFredDouble:
      dest->real = source->real;
      break;
    case kFredInline:
      std::memcpy(dest->inlinetext, source->inlinetext, sizeof dest->inlinetext);
      break;
    default:
      break;
  }
  return 0;
}

void disposheldfred(fred* f) {
  if (fred* v = boundvalue(f)) {
    v->format = f->format;
    v->number = f->number;
    v->real = f->real;
    if (f->format == kFredInline) std::memcpy(v->inlinetext, f->inlinetext, sizeof v->inlinetext);
    if (v->texthand != f->texthand) {
      if (v->texthand != nullptr) DisposeHandle(v->texthand);
      v->texthand = f->texthand;
    }
  } else if (f->fclass == kFredTemp && f->texthand != nullptr) {
    DisposeHandle(f->texthand);
    f->texthand = nullptr;
  }
  f->fclass = kFredReleased;
}

short charstofred(const char* bytes, long length, fred* f) { return sethandtext(f, bytes, length) ? 0 : kErrNoMemory; }

short stringtofred(ConstStr255Param s, fred* f) { return settext(f, s + 1, s[0]) ? 0 : kErrNoMemory; }

void givehandtofred(Handle h, fred* f) {
  const Size size = h == nullptr ? 0 : GetHandleSize(h);
  if (size < kFredInlineLimit) {
    setinline(f, h == nullptr ? nullptr : *h, size);
    DisposeHandle(h);
    return;
  }
  if (ownshandle(f) && f->texthand != h) DisposeHandle(f->texthand);
  f->texthand = h;
  f->format = kFredHand;
}

short longtonewfred(SInt32 value, fred* f) {
  newtemp(f);
  longtofred(value, f);
  return 0;
}

short booltonewfred(long flag, fred* f) {
  newtemp(f);
  booltofred(flag, f);
  return 0;
}

short fooltonewfred(long flag, fred* f) {
  newtemp(f);
  f->format = kFredUpDown;
  f->number = UInt16(flag) != 0;
  return 0;
}

short stringtonewfred(ConstStr255Param s, fred* f) {
  newtemp(f);
  return stringtofred(s, f);
}

short handtonewfred(Handle h, fred* f) {
  return adopttexthand(h == nullptr ? guardednewhandle(0) : guardedptrtohand(*h, GetHandleSize(h)), f);
}

short textonewfred(const char* text, fred* f) { return adopttexthand(guardedptrtohand(text, Size(std::strlen(text))), f); }

short charstonewfred(const char* bytes, long length, fred* f) { return adopttexthand(guardedptrtohand(bytes, length), f); }

short bytestonewfred(const char* bytes, long length, fred* f) {
  newtemp(f);
  return settext(f, bytes, length) ? 0 : kErrNoMemory;
}

char* fredaddr(fred* f) {
  if (f->format == kFredHand && f->texthand != nullptr) return *f->texthand;
  return reinterpret_cast<char*>(f->inlinetext + 1);
}

long getfredsize(fred* f) {
  if (f->format >= kFredLong && f->format <= kFredUpDown) formatfred(f, kFredInline);
  if (f->format == kFredHand) return long(fredtextview(f).size());
  if (f->format == kFredInline) return f->inlinetext[0];
  return 0;
}

short setfredsize(fred* f, long size) {
  if (size < 0) size = 0;
  if (f->format != kFredHand) formatfred(f, size < kFredInlineLimit ? kFredInline : kFredHand);
  if (f->format == kFredInline) {
    if (size >= kFredInlineLimit) return kErrNoMemory;  // the change to a handle failed
    f->inlinetext[0] = UInt8(size);
    return 0;
  }
  if (f->format != kFredHand) return kErrNoMemory;
  if (f->texthand == nullptr) {
    f->texthand = guardednewhandle(size);
    return f->texthand == nullptr ? kErrNoMemory : 0;
  }
  return guardedsethandlesize(f->texthand, size) ? 0 : kErrNoMemory;
}

short appendcharfred(fred* f, char byte) {
  formatfred(f, kFredHand);
  if (f->format != kFredHand) return kErrNoMemory;
  if (f->texthand == nullptr) return sethandtext(f, &byte, 1) ? 0 : kErrNoMemory;
  return guardedappend(f->texthand, &byte, 1) ? 0 : kErrNoMemory;
}

short fredandhand(fred* f, Handle h) {
  formatfred(f, kFredHand);
  if (f->format != kFredHand) return kErrNoMemory;
  if (h == nullptr) return 1;
  const std::string_view text = fredtextview(f);
  return guardedappend(h, text.data(), Size(text.size())) ? 0 : kErrNoMemory;
}

short fredandfred(fred* source, fred* dest) {
  formatfred(source, kFredHand);
  formatfred(dest, kFredHand);
  if (source->format != kFredHand || dest->format != kFredHand) return kErrNoMemory;
  const std::string_view text = fredtextview(source);
  if (dest->texthand == nullptr) return sethandtext(dest, text.data(), long(text.size())) ? 0 : kErrNoMemory;
  return guardedappend(dest->texthand, text.data(), Size(text.size())) ? 0 : kErrNoMemory;
}

long replacefred(fred* f, const char* oldtext, const char* newtext) {
  formatfred(f, kFredHand);
  const std::string_view from(oldtext);
  if (f->format != kFredHand || from.empty()) return 0;
  const std::string_view to(newtext);
  const std::string_view text = fredtextview(f);
  std::string result;
  long count = 0;
  size_t start = 0;
  for (size_t at = text.find(from); at != std::string_view::npos; at = text.find(from, start)) {
    result.append(text, start, at - start).append(to);
    start = at + from.size();
    ++count;
  }
  if (count == 0) return 0;
  result.append(text, start);
  // All or nothing: a shortage leaves the text as it was.
  return sethandtext(f, result.data(), long(result.size())) ? count : 0;
}

short formatfred(fred* f, SInt16 target) {
  if (f->format == target) return 0;
  switch (f->format) {
    case kFredBool:
    case kFredUpDown: {
      const std::string_view word = flagword(f);
      setinline(f, word.data(), long(word.size()));
      break;
    }
    case kFredLong:
    case kFredDouble: {
      Str255 text;
      formatnumbertext(f, text);
      if (!settext(f, text + 1, text[0])) return 0;  // short of memory: the number stays
      break;
    }
    default:
      break;
  }
  if (target == kFredHand && f->format == kFredInline) {
    const std::string_view text = fredtextview(f);
    sethandtext(f, text.data(), long(text.size()));  // short of memory: the text stays inline
  } else if (target == kFredInline && f->format == kFredHand) {
    std::string_view text = fredtextview(f);
    if (text.size() >= size_t(kFredInlineLimit)) return 0;
    while (!text.empty() && text.back() == 0) text.remove_suffix(1);
    setinline(f, text.data(), long(text.size()));
  }
  return 0;
}
