// Argument-list evaluators.
#include "values/listvalues.h"

#include <algorithm>

#include "platform/core/memory.h"
#include "script/atom.h"
#include "script/evaluator.h"
#include "script/keywords.h"
#include "script/tokenizer.h"
#include "script/tokens.h"
#include "values/conversions.h"
#include "values/fred.h"

namespace {

constexpr short kErrParts = 2;
constexpr SInt16 kNoKeyword = 4;
constexpr short kErrComma = 39;
constexpr short kErrMemory = 37;
constexpr short kErrRange = 209;

bool keywordtoken(SInt16 t) {
  return intokenrange(t, nountokens) || intokenrange(t, propertytokens) || intokenrange(t, constanttokens) ||
         intokenrange(t, modifiertokens) || t == tkendofline;
}

short component(hier* context, atom* tokens, const char* text, Handle vars, long* at, UInt16* out) {
  fred value{};
  long used = 0;
  short err = expression(context, tokens + *at, text, vars, &used, &value);
  SInt32 n = 0;
  if (err == 0) err = fredtolong(&value, &n);
  disposfred(&value);
  if (err != 0) return err;
  *at += used;
  if (n < 0 || n > 255) return kErrRange;
  *out = UInt16(n * 257);
  return 0;
}

}  // namespace

short listonewh(hier* context, atom* tokens, const char* text, Handle vars, long* count, Handle* out) {
  *out = NewHandle(0);
  *count = 0;
  if (*out == nullptr) return kErrMemory;
  for (;;) {
    fred value{};
    long used = 0;
    short err = expression(context, tokens + *count, text, vars, &used, &value);
    if (err == 0) err = formatfred(&value, kFredHand);
    if (err == 0) {
      *count += used;
      PtrAndHand(fredaddr(&value), *out, Size(getfredsize(&value)));
      err = MemError() != noErr ? kErrMemory : 0;
    }
    disposfred(&value);
    if (err == 0 && tokens[*count].token == tkcomma) {
      ++*count;
      PtrAndHand(",", *out, 1);
      if (MemError() == noErr) continue;
      err = kErrMemory;
    }
    if (err != 0) {
      DisposeHandle(*out);
      *out = nullptr;
    }
    return err;
  }
}

short listonewfred(hier* context, atom* tokens, const char* text, Handle vars, long* count, fred* value) {
  Handle joined = nullptr;
  const short err = listonewh(context, tokens, text, vars, count, &joined);
  if (err != 0) {
    charstonewfred(nullptr, 0, value);
    return err;
  }
  *value = fred{};
  value->fclass = kFredTemp;
  value->format = kFredHand;
  value->texthand = joined;
  return 0;
}

short getRGBColor(hier* context, atom* tokens, const char* text, Handle vars, long* count, RGBColor* colour) {
  Handle joined = nullptr;
  if (const short err = listonewh(context, tokens, text, vars, count, &joined)) return err;
  if (std::count(*joined, *joined + GetHandleSize(joined), ',') != 2) {
    DisposeHandle(joined);
    return kErrParts;
  }
  Handle parts = nullptr;
  short err = tokenize(joined, &parts) != 0 ? kErrMemory : 0;
  UInt16 rgb[3] = {};
  long at = 0;
  for (int i = 0; i < 3 && err == 0; ++i) {
    err = component(context, atoms(parts), *joined, vars, &at, &rgb[i]);
    if (err == 0 && i < 2) {
      if (atoms(parts)[at].token != tkcomma) err = kErrComma;
      ++at;
    }
  }
  DisposeHandle(parts);
  DisposeHandle(joined);
  if (err == 0) *colour = RGBColor{rgb[0], rgb[1], rgb[2]};
  return err;
}

SInt16 getoken(hier* context, atom* tokens, const char* text, Handle vars, long* count) {
  if (keywordtoken(tokens->token)) {
    *count = 1;
    return tokens->token;
  }
  fred value{};
  *count = 0;
  if (expression(context, tokens, text, vars, count, &value) != 0 || formatfred(&value, kFredHand) != 0) {
    disposfred(&value);
    return kNoKeyword;
  }
  long size = std::min<long>(getfredsize(&value), 255);
  const char* bytes = fredaddr(&value);
  while (size > 0 && bytes[size - 1] == '\0') --size;
  const SInt16 token = stringtotoken(reinterpret_cast<const unsigned char*>(bytes), unsigned(size));
  disposfred(&value);
  return token;
}
