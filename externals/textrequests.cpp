// The text requests of externals. A null pointer where a request reads or writes gives result 1;
// other pointers are trusted, as the code runs inside the engine.
#include "externals/textrequests.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "externals/requesttexts.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "values/conversions.h"
#include "values/numberformat.h"
#include "values/strings.h"
#include "values/textsearch.h"

namespace {

// Answers the string and number requests that an external makes through its parameter block.
// textrequest picks the handler by request code; the handler takes pointers and numbers from
// inArgs and puts its answer in outArgs or in the memory an argument points to. Failures are
// reported in the block's result field, which the handlers leave alone on success. Pascal strings,
// with a length byte first, and C strings, ended by zero, are both in use, and several requests
// convert between them.
constexpr int16_t kFailed = 1;
constexpr int16_t kNotUnsigned = 13;
constexpr unsigned char kReturn = 13;

// Sets the failure result itself, so a handler only has to return when this gives true.
bool failnull(kvx_xcmdblock* block, std::initializer_list<intptr_t> words) {
  if (std::none_of(words.begin(), words.end(), [](intptr_t w) { return w == 0; })) return false;
  block->result = kFailed;
  return true;
}

void copyto(StringPtr destination, const char* text, std::size_t length) {
  // A Pascal string keeps its length in one byte, so longer text is cut at 255.
  SetPascal(destination, {text, std::min<std::size_t>(length, 255)});
}

void stringlength(kvx_xcmdblock* block) {
  if (failnull(block, {block->inArgs[0]})) return;
  block->outArgs[0] = intptr_t(std::strlen(argpointer<const char>(block->inArgs[0])));
}

void stringmatch(kvx_xcmdblock* block) {
  if (failnull(block, {block->inArgs[0], block->inArgs[1]})) return;
  const auto* pattern = argpointer<const unsigned char>(block->inArgs[0]);
  const char* text = argpointer<const char>(block->inArgs[1]);
  const long at = stringoff(text, long(std::strlen(text)), reinterpret_cast<const char*>(pattern + 1), pattern[0]);
  // The position counts from 1, with 0 for no match. A match at 2 gives the address of the second
  // character, and no match gives a null pointer.
  block->outArgs[0] = at > 0 ? pointerword(text + at - 1) : 0;
}

void zerobytes(kvx_xcmdblock* block) {
  const auto count = std::size_t(uint32_t(block->inArgs[1]));
  // The count is tested first, so a null pointer with a count of 0 is not a failure.
  if (count == 0 || failnull(block, {block->inArgs[0]})) return;
  std::memset(argpointer<char>(block->inArgs[0]), 0, count);
}

void pastozero(kvx_xcmdblock* block) {
  if (failnull(block, {block->inArgs[0]})) return;
  Handle h = stringtohand(argpointer<const unsigned char>(block->inArgs[0]));
  if (h == nullptr || appendcharhand(h, 0) != 0) {
    // The new handle is disposed of if the closing zero cannot be added; otherwise it is handed to
    // the caller through outArgs.
    if (h != nullptr) DisposeHandle(h);
    block->result = kFailed;
    return;
  }
  block->outArgs[0] = pointerword(h);
}

// Characters up to the first byte of the stop set, at most 255.
void copyupto(kvx_xcmdblock* block, bool stopatreturn) {
  if (failnull(block, {block->inArgs[0], block->inArgs[1]})) return;
  const char* text = argpointer<const char>(block->inArgs[0]);
  // The limit is tested before the byte is read, so at most 255 bytes are looked at. The byte that
  // stops the copy is not copied.
  std::size_t length = 0;
  while (length < 255 && text[length] != 0 && !(stopatreturn && text[length] == char(kReturn))) ++length;
  copyto(argpointer<unsigned char>(block->inArgs[1]), text, length);
}

// Digits only, read left to right past blanks; larger than 32 bits or signed is no unsigned number.
void strtolong(kvx_xcmdblock* block) {
  if (failnull(block, {block->inArgs[0]})) return;
  const auto* s = argpointer<const unsigned char>(block->inArgs[0]);
  // An empty string counts as 0 and does not reach the number test.
  if (s[0] == 0) {
    block->outArgs[0] = 0;
    return;
  }
  if (stringisnumber(s) != 1) {
    block->result = kNotUnsigned;
    return;
  }
  uint64_t value = 0;
  for (const char c : PascalView(s)) {
    if (c == ' ' || c == '\t') continue;
    // The limit is checked after each digit, so the value is at most 32 bits wide before the next
    // multiplication and cannot overflow 64. 4294967295 passes, while 4294967296 gives result 13.
    if (c < '0' || c > '9' || (value = value * 10 + uint64_t(c - '0')) > 0xFFFFFFFFu) {
      block->result = kNotUnsigned;
      return;
    }
  }
  block->outArgs[0] = intptr_t(value);
}

void strtonum(kvx_xcmdblock* block) {
  if (failnull(block, {block->inArgs[0]})) return;
  // The answer is cleared first, so a string that does not convert leaves 0 beside the failure
  // result.
  block->outArgs[0] = 0;
  SInt32 value = 0;
  const auto* s = argpointer<const unsigned char>(block->inArgs[0]);
  if (s[0] != 0 && stringtolong(s, &value) != 0) {
    block->result = kFailed;
    return;
  }
  block->outArgs[0] = value;
}

void strtobool(kvx_xcmdblock* block) {
  if (failnull(block, {block->inArgs[0]})) return;
  SInt16 flag = 0;
  if (stringtobool(argpointer<const unsigned char>(block->inArgs[0]), &flag) != 0) {
    block->result = kFailed;
    // A failed conversion also answers false, whatever was left in flag.
    flag = 0;
  }
  block->outArgs[0] = truthword(flag != 0);
}

void numbertostring(kvx_xcmdblock* block, bool asunsigned) {
  if (failnull(block, {block->inArgs[1]})) return;
  // The same 32 bits are read in two ways: all bits set gives 4294967295 as unsigned and -1 as
  // signed. A double holds either kind exactly.
  const double value = asunsigned ? double(uint32_t(block->inArgs[0])) : double(int32_t(block->inArgs[0]));
  doubletostring(value, argpointer<unsigned char>(block->inArgs[1]));
}

// The last digits of the eight; a count outside 0 to 8 is taken as the nearer end.
void numtohex(kvx_xcmdblock* block) {
  if (failnull(block, {block->inArgs[2]})) return;
  char digits[9];
  std::snprintf(digits, sizeof digits, "%08X", unsigned(uint32_t(block->inArgs[0])));
  const int count = std::clamp<int>(int16_t(block->inArgs[1]), 0, 8);
  // Copying starts count places before the end of the eight digits: 255 with a count of 4 gives
  // 00FF, and a count of 0 gives an empty string.
  copyto(argpointer<unsigned char>(block->inArgs[2]), digits + 8 - count, std::size_t(count));
}

void booltostr(kvx_xcmdblock* block) {
  if (failnull(block, {block->inArgs[1]})) return;
  // Only the low 16 bits decide, so 65536 counts as false.
  const char* word = int16_t(block->inArgs[0]) != 0 ? "true" : "false";
  copyto(argpointer<unsigned char>(block->inArgs[1]), word, std::strlen(word));
}

void stringequal(kvx_xcmdblock* block) {
  if (failnull(block, {block->inArgs[0], block->inArgs[1]})) return;
  block->outArgs[0] = truthword(myequalstring(argpointer<const unsigned char>(block->inArgs[0]),
                                              argpointer<const unsigned char>(block->inArgs[1])) != 0);
}

void scanto(kvx_xcmdblock* block, bool stopatreturn) {
  if (failnull(block, {block->inArgs[0]})) return;
  // The argument is the address of the caller's own pointer, so both levels are tested for null.
  // That pointer is moved onto the return or zero, not past it, so a caller going through lines
  // must step over the return itself.
  auto** at = argpointer<char*>(block->inArgs[0]);
  if (failnull(block, {pointerword(*at)})) return;
  char* p = *at;
  while (*p != 0 && !(stopatreturn && *p == char(kReturn))) ++p;
  *at = p;
}

}  // namespace

bool textrequest(kvx_xcmdblock* block) {
  switch (block->request) {
    case KVX_REQ_STRING_LENGTH: stringlength(block); break;
    case KVX_REQ_STRING_MATCH: stringmatch(block); break;
    case KVX_REQ_ZERO_BYTES: zerobytes(block); break;
    case KVX_REQ_PAS_TO_ZERO: pastozero(block); break;
    case KVX_REQ_ZERO_TO_PAS: copyupto(block, false); break;
    case KVX_REQ_STR_TO_LONG: strtolong(block); break;
    case KVX_REQ_STR_TO_NUM: strtonum(block); break;
    case KVX_REQ_STR_TO_BOOL: strtobool(block); break;
    case KVX_REQ_STR_TO_EXT:
    case KVX_REQ_EXT_TO_STR: break;
    case KVX_REQ_LONG_TO_STR: numbertostring(block, true); break;
    case KVX_REQ_NUM_TO_STR: numbertostring(block, false); break;
    case KVX_REQ_NUM_TO_HEX: numtohex(block); break;
    case KVX_REQ_BOOL_TO_STR: booltostr(block); break;
    case KVX_REQ_STRING_EQUAL: stringequal(block); break;
    case KVX_REQ_RETURN_TO_PAS: copyupto(block, true); break;
    case KVX_REQ_SCAN_TO_RETURN: scanto(block, true); break;
    case KVX_REQ_SCAN_TO_ZERO: scanto(block, false); break;
    // False tells the caller that the request is not one of these, and the block has not been
    // changed.
    default: return false;
  }
  return true;
}
