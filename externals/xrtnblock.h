// The block an XRTN's entry and its event handlers get, built by the engine and read back by the
// callbacks; and what the event offers and the registry share.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "externals/sdk/kvexternal.h"
#include "platform/core/mactypes.h"
#include "script/hier.h"
#include "values/calltables.h"
#include "values/fred.h"

struct file;

// The script kind of the context that event calls evaluate in: the shared file's, empty.
constexpr SInt32 kSharedFileContext = 7;

// The callback table every block carries; set by initxrtns at start-up.
extern const kvx_nativeprocs* xrtncallbacks;

// A block of the kind with the arguments (a handle of values), the caller's variables, the
// value that receives the result, the caller's script, and the XRTN's code and project.
inline kvx_xrtnblock xrtnblock(SInt16 kind, SInt32 count, Handle arguments, Handle variables, fred* result,
                               hier* context, void* code, file* owner) {
  kvx_xrtnblock block{};
  block.kind = kind;
  block.argumentCount = count;
  block.arguments = arguments;
  block.variables = variables;
  exposecalltables();
  block.result = result;
  block.context = context;
  block.code = code;
  block.file = owner;
  block.callbacks = xrtncallbacks;
  return block;
}

inline Handle blockarguments(const kvx_xrtnblock* b) { return static_cast<Handle>(b->arguments); }
inline Handle blockvariables(const kvx_xrtnblock* b) { return static_cast<Handle>(b->variables); }
inline fred* blockresult(const kvx_xrtnblock* b) { return static_cast<fred*>(b->result); }
inline hier* blockcontext(const kvx_xrtnblock* b) { return static_cast<hier*>(b->context); }

inline std::uintptr_t xrtnword(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

// One posted event; at most kPostedLimit wait.
struct postedxrtnevent {
  UInt32 code;
  std::uintptr_t target;
  std::uintptr_t data;
};
constexpr std::size_t kPostedLimit = 19;

// Calls every handler the event reaches (only the first of the XRTN whose code is `onlyxrtn`
// when that is not null), as sendxrtnevent says.
SInt16 deliverxrtnevent(std::uintptr_t target, UInt32 code, std::uintptr_t data, const void* onlyxrtn);
// Whether any handler is registered: the offers cost nothing while none is.
bool xrtnregistered();
// Takes the posted events out of the queue, which is empty afterwards; their count.
std::size_t takexrtnposted(std::array<postedxrtnevent, kPostedLimit>* out);
// Drops every registration, of any code, whose target is the window.
void forgetxrtnwindow(const void* window);
// Empties the event list and the posted queue (start-up, and tests).
void resetxrtnevents();
