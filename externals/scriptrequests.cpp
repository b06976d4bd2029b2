// The requests of externals that run script code. Each runs it with the call state kept aside, so
// that the externals the code calls leave the caller's call as it was; the answer is written
// into the restored block.
#include "externals/scriptrequests.h"

#include "externals/requesttexts.h"
#include "externals/savedcallstate.h"
#include "externals/xcall.h"
#include "commands/syscom.h"
#include "platform/core/memory.h"
#include "script/atom.h"
#include "script/controlcodes.h"
#include "script/evaluator.h"
#include "script/sendentries.h"
#include "shell/globals.h"
#include "values/fred.h"

namespace {

constexpr int16_t kFailed = 1;
constexpr short kExternalMessage = 3;

void sendcardmessage(kvx_xcmdblock* block, bool fromhandle) {
  Handle message = requesttext(block, fromhandle);
  if (message == nullptr) {
    block->result = kFailed;
    return;
  }
  short outcome = 0;
  {
    const savedcallstate saved;
    outcome = xcomsendlong(message, xcall.xcmdvars, kExternalMessage);
  }
  DisposeHandle(message);
  if (outcome != 0 && outcome != kExitToTop) block->result = kFailed;
}

// An external command of the line's first word, else the built-in command; a pass fails too.
void sendenginemessage(kvx_xcmdblock* block, bool fromhandle) {
  tokenizedtext line;
  if (!line.make(requesttext(block, fromhandle))) {
    block->result = kFailed;
    return;
  }
  short outcome = 0;
  {
    const savedcallstate saved;
    short found = 0;
    outcome = xlookup(xcall.xcmdhier, line.atoms(), line.chars(), xcall.xcmdvars, &found, nullptr);
    if (found == 0 && outcome == 0) outcome = syscom(xcall.xcmdhier, line.atoms(), line.chars(), xcall.xcmdvars);
  }
  if (outcome != 0) block->result = kFailed;
}

// A word the evaluator took as its own text names nothing: that fails the request too.
void evaluate(kvx_xcmdblock* block, bool fromhandle) {
  block->outArgs[0] = 0;
  tokenizedtext expr;
  if (!expr.make(requesttext(block, fromhandle))) {
    block->result = kFailed;
    return;
  }
  const auto literals = mainglobals.unquotedwords;
  fred value{};
  short err = 0;
  {
    const savedcallstate saved;
    long used = 0;
    err = expression(xcall.xcmdhier, expr.atoms(), expr.chars(), xcall.xcmdvars, &used, &value);
  }
  if (err == 0 && mainglobals.unquotedwords != literals) {
    disposfred(&value);
    err = kFailed;
  }
  Handle answer = err == 0 ? valuetozerohand(&value) : nullptr;
  if (answer == nullptr) {
    block->result = kFailed;
    return;
  }
  block->outArgs[0] = pointerword(answer);
}

}  // namespace

bool scriptrequest(kvx_xcmdblock* block) {
  switch (block->request) {
    case KVX_REQ_SEND_CARD_MESSAGE: sendcardmessage(block, false); break;
    case KVX_REQ_SEND_CARD_MESSAGE_LONG: sendcardmessage(block, true); break;
    case KVX_REQ_SEND_ENGINE_MESSAGE: sendenginemessage(block, false); break;
    case KVX_REQ_SEND_ENGINE_MESSAGE_LONG: sendenginemessage(block, true); break;
    case KVX_REQ_EVAL_EXPR: evaluate(block, false); break;
    case KVX_REQ_EVAL_EXPR_LONG: evaluate(block, true); break;
    case KVX_REQ_SET_ERROR_CODE: xcall.errorcode = SInt32(block->inArgs[0]); break;
    default: return false;
  }
  return true;
}
