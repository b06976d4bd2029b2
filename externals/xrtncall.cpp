// Calling an XRTN as a function: its arguments evaluated into values, its block, the call.
#include <cstring>

#include "externals/codelife.h"
#include "externals/coderecords.h"
#include "externals/xrtnblock.h"
#include "externals/xrtnevents.h"
#include "platform/core/memory.h"
#include "script/atom.h"
#include "script/evaluator.h"
#include "script/tokens.h"
#include "shell/globals.h"
#include "values/fred.h"

namespace {

// Calls an XRTN with its arguments as values rather than text. evaluatearguments packs one fred
// record per argument into a handle, callxtn wraps that handle with the result value and the
// caller's context in a block, and the entry gets the block's address. The handle and its values
// belong to callxtn, which releases them after the call and after a failed evaluation.
constexpr short kErrSeparator = 2;
constexpr short kErrNoMemory = 37;
constexpr short kErrNoParenthesis = 49;

using xrtnentry = void (*)(kvx_xrtnblock*);

SInt32 valuecount(Handle values) { return values == nullptr ? 0 : SInt32(GetHandleSize(values) / Size(sizeof(fred))); }

void releasevalues(Handle values) {
  const SInt32 count = valuecount(values);
  // The handle is dereferenced anew for each record, because its block may move when memory is
  // released.
  for (SInt32 i = 0; i < count; ++i) disposfred(reinterpret_cast<fred*>(*values) + i);
  DisposeHandle(values);
}

// The values of the arguments from `tokens` (after the opening parenthesis) to the closing one.
short evaluatearguments(hier* path, atom* tokens, const char* text, Handle variables, Handle values) {
  if (tokens[0].token == tkrightparen) return 0;
  for (long at = 0;;) {
    fred value{};
    long used = 0;
    if (const short err = expression(path, tokens + at, text, variables, &used, &value)) return err;
    // Once appended, the record in the handle owns what the value held, so disposfred runs here
    // only on failure.
    if (copyfred(&value) != 0 || PtrAndHand(&value, values, Size(sizeof value)) != noErr) {
      disposfred(&value);
      return kErrNoMemory;
    }
    at += used > 0 ? used : 1;
    if (tokens[at].token == tkrightparen) return 0;
    if (tokens[at].token != tkcomma) return kErrSeparator;
    ++at;
  }
}

}  // namespace

short callxtn(const XCodeRecord* record, hier* path, atom* message, const char* text, Handle variables, short* found,
              fred* returnslot) {
  if (record->code == nullptr) return 0;
  if (message[1].token != tkleftparen) {
    *found = 0;
    return kErrNoParenthesis;
  }
  Handle values = NewHandle(0);
  if (values == nullptr) return kErrNoMemory;
  if (const short err = evaluatearguments(path, message + 2, text, variables, values)) {
    releasevalues(values);
    return err;
  }
  // A command has no place for the value, so it goes into this local and is disposed after the
  // call.
  fred discarded{};
  fred* result = returnslot != nullptr ? returnslot : &discarded;
  disposfred(result);
  newfred(result, kFredTemp, kFredInline, 0);
  kvx_xrtnblock block = xrtnblock(record->kind, valuecount(values), values, variables, result, path, record->code,
                                  record->owner);
  ++mainglobals.xcalldepth;
  if (record->entry != nullptr && record->kind == kCodeLibraryXrtn)
    reinterpret_cast<xrtnentry>(record->entry)(&block);
  --mainglobals.xcalldepth;
  releasevalues(values);
  if (returnslot == nullptr) disposfred(&discarded);
  // Done last, when the entry has returned and nothing below needs the code.
  if (block.flags & KVX_XRTN_UNLOAD) killcode(record->code, record->owner);
  return 0;
}
