// The value callbacks of XRTNs: the function result, the arguments, the ask and answer dialogs,
// formatted and decoded texts, expressions and global variables.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "dialogs/answer.h"
#include "dialogs/ask.h"
#include "externals/globalrequests.h"
#include "externals/nativeprocs.h"
#include "externals/requesttexts.h"
#include "externals/xrtnblock.h"
#include "platform/core/memory.h"
#include "script/evaluator.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/strings.h"
#include "values/textcompare.h"
#include "values/variables.h"

namespace {

constexpr short kErrNoMemory = 37;
// Also the answer for a null name.
constexpr short kNoSuchGlobal = 1;
constexpr short kErrBadName = 18;
constexpr unsigned char kReturn = 13;

// The argument's value; null outside 0 to count - 1.
fred* argument(int32_t index, const kvx_xrtnblock* block) {
  // With 3 arguments the indexes 0, 1 and 2 pass; 3 and -1 give null, which each argument callback
  // turns into its own empty value.
  if (block == nullptr || index < 0 || index >= block->argumentCount) return nullptr;
  // The arguments lie one after another in a single handle's block. The pointer leads into that
  // block, so use it at once and do not keep it.
  return reinterpret_cast<fred*>(*blockarguments(block)) + index;
}

// The old value is disposed of before the fresh empty one is set up; the other order would lose
// track of what the old value held.
void emptyresult(fred* result) {
  disposfred(result);
  newfred(result, kFredTemp, kFredInline, 0);
}

const unsigned char kEmpty[1] = {0};
// Lets the callers treat a null string as one of length 0 and read its length byte without a test.
const unsigned char* orempty(const unsigned char* s) { return s != nullptr ? s : kEmpty; }

// What an expression or a global's value becomes for the caller.
struct valueout {
  // kind says what out points to: an SInt32, a double, a Pascal string buffer or a Handle. The
  // pair must agree, because convert casts out without any check.
  enum { number, real, string, handle } kind;
  void* out;
};

// A handle result is a new one that the caller owns; the other kinds are written in place.
short convert(fred* value, const valueout& to) {
  switch (to.kind) {
    case valueout::number: return fredtolong(value, static_cast<SInt32*>(to.out));
    case valueout::real: return fredtodouble(value, static_cast<double*>(to.out));
    case valueout::string: return fredtostring(value, static_cast<StringPtr>(to.out));
    case valueout::handle: return fredtonewh(value, static_cast<Handle*>(to.out));
  }
  return 0;
}

// The expression in the block's script and variables, converted; 0, its error or the
// conversion's (12, 13, 37).
short evaluate(Handle text, const valueout& to, kvx_xrtnblock* block) {
  tokenizedtext expression_;
  // A null text means it could not be made or copied, hence 37; text that cannot be tokenized is
  // 2.
  if (!expression_.make(text)) return text == nullptr ? kErrNoMemory : 2;
  fred value{};
  long used = 0;
  // An expression can be evaluated without a block; it then has no script context and no
  // variables.
  hier* context = block != nullptr ? blockcontext(block) : nullptr;
  Handle variables = block != nullptr ? blockvariables(block) : nullptr;
  if (const short err = expression(context, expression_.atoms(), expression_.chars(), variables, &used, &value))
    return err;
  const short err = convert(&value, to);
  // The converted result is already with the caller, so the value goes whether or not the
  // conversion worked.
  disposfred(&value);
  return err;
}

// The tokenizer takes over the text it is given, so the caller's handle is copied first.
Handle copyofhandle(Handle h) {
  Handle copy = nullptr;
  return h != nullptr && handtonewh(h, &copy) == 0 ? copy : nullptr;
}

// The global's own value is converted in place and not disposed of, since it still belongs to the
// variable. The conversion's error is passed on.
short getglobal(const unsigned char* name, const valueout& to) {
  varentry* global = name != nullptr ? findglobal(name) : nullptr;
  if (global == nullptr) return kNoSuchGlobal;
  return convert(recordof(*global), to);
}

}  // namespace

int16_t PSetReturnValString(const unsigned char* value, kvx_xrtnblock* block) {
  fred* result = blockresult(block);
  // Emptying first means that a new value replaces what an earlier callback left in the same
  // result.
  emptyresult(result);
  return stringtofred(orempty(value), result) != 0 ? kErrNoMemory : 0;
}

void PSetReturnValHandle(kvx_handle value, kvx_xrtnblock* block) {
  fred* result = blockresult(block);
  emptyresult(result);
  if (value == nullptr) return;
  // There is no error to return here, so a failed conversion shows up as an empty result. The
  // handle is freed on both paths.
  if (handtofred(value, result) != 0) emptyresult(result);
  DisposeHandle(value);
}

// reply serves twice: it carries the default answer into the dialog and the typed answer out.
// Without it no dialog is shown and the result is 0.
int16_t PAskKV(const unsigned char* prompt, const unsigned char* answer, unsigned char* reply) {
  if (reply == nullptr) return 0;
  // The default's length byte and its bytes: never more than the string holds.
  std::memcpy(reply, orempty(answer), std::size_t(orempty(answer)[0]) + 1);
  return runask(0, orempty(prompt), reply, -1, -1, nullptr, false, nullptr, nullptr);
}

int16_t PAnswerKV(const unsigned char* prompt, const unsigned char* b1, const unsigned char* b2,
                  const unsigned char* b3) {
  const unsigned char* buttons[] = {b1, b2, b3};
  // Counting stops at the first null or empty name: with OK, an empty second name and Cancel,
  // count is 1 and Cancel is not counted.
  short count = 0;
  while (count < 3 && buttons[count] != nullptr && buttons[count][0] != 0) ++count;
  return xanswer(orempty(prompt), count, orempty(b1), orempty(b2), orempty(b3));
}

int16_t PHasMemory() { return 1; }

// Formats in C style, then stores a Pascal string.
void PFormatString(unsigned char* destination, const char* format, ...) {
  if (destination == nullptr || format == nullptr) return;
  char text[256];
  va_list arguments;
  va_start(arguments, format);
  const int n = std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  // vsnprintf returns the length the full text would have had, so a 300-character result must be
  // cut to the 255 that were written and that a length byte can express. A negative return, a
  // formatting error, gives an empty string.
  const std::size_t length = n < 0 ? 0 : std::min<std::size_t>(std::size_t(n), 255);
  std::memcpy(destination + 1, text, length);
  destination[0] = static_cast<unsigned char>(length);
}

int16_t PDecodeString(const unsigned char* key, const unsigned char* list) {
  if (key == nullptr || list == nullptr || key[0] > list[0]) return -1;
  const char* at = reinterpret_cast<const char*>(list + 1);
  const char* end = at + list[0];
  const long length = key[0];
  // Stops once fewer characters remain than the key has. An empty key still gets to look at the
  // empty line after a final return.
  for (int16_t line = 0; end - at >= length; ++line) {
    const char* lineend = static_cast<const char*>(std::memchr(at, kReturn, std::size_t(end - at)));
    if (lineend == nullptr) lineend = end;
    if (lineend - at == length && equalchars(at, reinterpret_cast<const char*>(key + 1), length)) return line;
    // The last line has no return after it; going on would put at one past the end.
    if (lineend == end) break;
    at = lineend + 1;
  }
  return -1;
}

// A missing argument gives an empty key, which is then looked up like any other.
int16_t PDecodeParam(int32_t index, const unsigned char* list, kvx_xrtnblock* block) {
  Str255 key{};
  PGetParamString(index, key, block);
  return PDecodeString(key, list);
}

kvx_handle PGetParamHandle(int32_t index, kvx_xrtnblock* block) {
  Handle h = nullptr;
  if (fred* value = argument(index, block); value != nullptr && fredtonewh(value, &h) == 0) return h;
  // A missing argument or a failed conversion gives an empty handle, so the external need not
  // treat it as a special case.
  return NewHandle(0);
}

void PGetParamString(int32_t index, unsigned char* value, kvx_xrtnblock* block) {
  if (value == nullptr) return;
  // Set before the lookup, so a missing argument leaves an empty string and not the buffer's old
  // contents.
  value[0] = 0;
  if (fred* a = argument(index, block)) fredtostring(a, value);
}

// A missing argument and one that is no number both give 0, so the caller cannot tell them from a
// real 0.
double PGetParamDouble(int32_t index, kvx_xrtnblock* block) {
  double d = 0;
  fred* a = argument(index, block);
  return a != nullptr && fredtodouble(a, &d) == 0 ? d : 0.0;
}

int32_t PGetParamLong(int32_t index, kvx_xrtnblock* block) {
  SInt32 n = 0;
  fred* a = argument(index, block);
  return a != nullptr && fredtolong(a, &n) == 0 ? n : 0;
}

int32_t PGetParamLength(int32_t index, kvx_xrtnblock* block) {
  fred* a = argument(index, block);
  return a != nullptr ? int32_t(getfredsize(a)) : 0;
}

// A null expression is evaluated as empty text here, while the long forms below answer 37 for a
// null handle.
int16_t PEvalExpHandle(const unsigned char* e, kvx_handle* value, kvx_xrtnblock* block) {
  return evaluate(stringtohand(orempty(e)), {valueout::handle, value}, block);
}
int16_t PEvalExpString(const unsigned char* e, unsigned char* value, kvx_xrtnblock* block) {
  return evaluate(stringtohand(orempty(e)), {valueout::string, value}, block);
}
int16_t PEvalExpDouble(const unsigned char* e, double* value, kvx_xrtnblock* block) {
  return evaluate(stringtohand(orempty(e)), {valueout::real, value}, block);
}
int16_t PEvalExpLong(const unsigned char* e, int32_t* value, kvx_xrtnblock* block) {
  return evaluate(stringtohand(orempty(e)), {valueout::number, value}, block);
}
int16_t PEvalLongExpHandle(kvx_handle e, kvx_handle* value, kvx_xrtnblock* block) {
  return evaluate(copyofhandle(e), {valueout::handle, value}, block);
}
int16_t PEvalLongExpString(kvx_handle e, unsigned char* value, kvx_xrtnblock* block) {
  return evaluate(copyofhandle(e), {valueout::string, value}, block);
}
int16_t PEvalLongExpDouble(kvx_handle e, double* value, kvx_xrtnblock* block) {
  return evaluate(copyofhandle(e), {valueout::real, value}, block);
}
int16_t PEvalLongExpLong(kvx_handle e, int32_t* value, kvx_xrtnblock* block) {
  return evaluate(copyofhandle(e), {valueout::number, value}, block);
}

int16_t PGetGlobalHandle(const unsigned char* name, kvx_handle* value) { return getglobal(name, {valueout::handle, value}); }
int16_t PGetGlobalString(const unsigned char* name, unsigned char* value) { return getglobal(name, {valueout::string, value}); }
int16_t PGetGlobalDouble(const unsigned char* name, double* value) { return getglobal(name, {valueout::real, value}); }
int16_t PGetGlobalLong(const unsigned char* name, int32_t* value) { return getglobal(name, {valueout::number, value}); }

int16_t PSetGlobalHandle(const unsigned char* name, kvx_handle value) {
  if (name == nullptr) return kErrBadName;
  // A null handle is refused, whereas PSetGlobalString stores a null string as empty.
  if (value == nullptr) return kErrNoMemory;
  // storeglobal is given the step that fills the variable, so the four setters differ only in that
  // step and in the error it reports.
  return storeglobal(name, [value](fred* f) { return handtofred(value, f) != 0 ? kErrNoMemory : 0; });
}
int16_t PSetGlobalString(const unsigned char* name, const unsigned char* value) {
  if (name == nullptr) return kErrBadName;
  return storeglobal(name, [value](fred* f) { return stringtofred(orempty(value), f) != 0 ? kErrNoMemory : 0; });
}
int16_t PSetGlobalDouble(const unsigned char* name, double value) {
  if (name == nullptr) return kErrBadName;
  return storeglobal(name, [value](fred* f) {
    doubletofred(value, f);
    // These conversions report no status, so the step itself always reports success.
    return short(0);
  });
}
int16_t PSetGlobalLong(const unsigned char* name, int32_t value) {
  if (name == nullptr) return kErrBadName;
  return storeglobal(name, [value](fred* f) {
    longtofred(value, f);
    return short(0);
  });
}
