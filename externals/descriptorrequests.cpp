// The engine's own requests of externals on object descriptors and the engine's tables.
#include "externals/descriptorrequests.h"

#include <cstring>
#include <string>

#include "dialogs/itemutilities.h"
#include "externals/requesttexts.h"
#include "externals/savedcallstate.h"
#include "externals/xcall.h"
#include "externals/xcmdcallback.h"
#include "platform/core/console.h"
#include "platform/core/macroman.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/gui/application.h"
#include "platform/gui/paramtext.h"
#include "script/atom.h"
#include "script/levels.h"
#include "script/tokenizer.h"
#include "shell/globals.h"
#include "store/objread.h"
#include "store/objref.h"
#include "store/quit.h"

namespace {

constexpr int16_t kFailed = 1;
constexpr int16_t kUnsupported = 3;
// Both descriptor requests answer -1 with 3 in outArgs[0], while the address request answers it
// with 1; block->result is left alone.
constexpr intptr_t kAskForms = -1;
constexpr intptr_t kStringForm = 3;
constexpr intptr_t kHandleForm = 4;
// The same number as kStringForm, but putread looks for its form in inArgs[1] and getread in
// inArgs[2].
constexpr intptr_t kWriteBackForm = 3;
constexpr intptr_t kAddressesForm = 2;
constexpr SInt16 kTraceDialog = 204;

// getread clears KVX_DESCRIPTOR_SIZE bytes of the external's buffer and then copies
// sizeof(objread) into it, so a larger objread would write past the part that was cleared.
static_assert(sizeof(objread) <= KVX_DESCRIPTOR_SIZE, "an object descriptor fits the external's buffer");

// The statement the innermost call level is sending, by its first word; empty without a level.
std::string levelmessage() {
  const level* innermost = currentlevel();
  if (innermost == nullptr || innermost->text == nullptr || innermost->current == nullptr) return {};
  const atom& word = *innermost->current;
  // The atom holds an offset into the level's text, not a pointer. A negative length counts as 0,
  // since the cast to size_t would turn it into a huge one.
  return std::string(innermost->text + word.offset, std::size_t(word.length > 0 ? word.length : 0));
}

// The way back from getread: the descriptor is copied out of the external's buffer into a local
// one, and writeobj works on that copy.
void putread(kvx_xcmdblock* block) {
  if (block->inArgs[1] == kAskForms) {
    block->outArgs[0] = kUnsupported;
  } else if (block->inArgs[1] != kWriteBackForm) {
    forcetrace(block);
  } else if (block->inArgs[0] == 0) {
    block->result = kFailed;
  } else {
    objread d{};
    std::memcpy(&d, argpointer<const void>(block->inArgs[0]), sizeof d);
    writeobj(&d);
  }
}

// Form 2: the global record and the toolbox table of externals that call the entry directly.
void getglobaladdresses(kvx_xcmdblock* block) {
  if (block->inArgs[0] == kAskForms) {
    block->outArgs[0] = 1;
  } else if (block->inArgs[0] != kAddressesForm) {
    forcetrace(block);
  } else {
    block->outArgs[0] = pointerword(&mainglobals);
    // The table's address goes only to a block whose entry is PxcmdRTcallback. Any other block
    // gets 0 here with its result unchanged, so an external has to test outArgs[1] as well as the
    // result.
    block->outArgs[1] = block->entryPoint == PxcmdRTcallback ? pointerword(mainglobals.carbonprocsaddr) : 0;
    block->outArgs[2] = 0;
    block->outArgs[3] = 0;
  }
}

}  // namespace

void forcetrace(kvx_xcmdblock* block) {
  block->result = kUnsupported;
  // The line stays in Mac Roman for the dialog's Pascal string; only the console gets it as UTF-8.
  const std::string line = (xcall.xcmdtype == kCallFunction ? "XFCN " : "XCMD ") + levelmessage();
  WriteConsoleLine(MacRomanToUTF8(line));
  if (!guiondisplay()) return;
  Str255 text;
  SetPascal(text, line);
  ParamText(text, nullptr, nullptr, nullptr);
  if (bailoutdlog(kTraceDialog)) quitfromerror();
}

// The reference is tokenized, resolved by readobj and copied out as a descriptor. The form is
// checked before the addresses, so asking for the forms needs neither of them.
void getread(kvx_xcmdblock* block) {
  const intptr_t form = block->inArgs[2];
  if (form == kAskForms) {
    block->outArgs[0] = kUnsupported;
    return;
  }
  if (form != kStringForm && form != kHandleForm) return forcetrace(block);
  if (block->inArgs[0] == 0 || block->inArgs[1] == 0) {
    block->result = kFailed;
    return;
  }
  Handle text = form == kStringForm ? stringtohand(argpointer<const unsigned char>(block->inArgs[0]))
                                    : makezerohand(argpointer<char*>(block->inArgs[0]));
  Handle tokens = nullptr;
  objread d{};
  // A null token handle counts as a failure even when tokenize returns 0, because the next step
  // dereferences it.
  short err = text != nullptr && tokenize(text, &tokens) == 0 && tokens != nullptr ? 0 : kFailed;
  if (err == 0) {
    // The saved state lives for the readobj call alone; its scope closes before the handles are
    // disposed.
    const savedcallstate saved;
    long used = 0;
    // Atoms refer to the text by offset, so the text and the tokens must both stay until readobj
    // has returned.
    err = readobj(xcall.xcmdhier, reinterpret_cast<atom*>(*tokens), *text, xcall.xcmdvars, &used, &d);
  }
  if (tokens != nullptr) DisposeHandle(tokens);
  if (text != nullptr) DisposeHandle(text);
  if (err != 0) {
    block->result = kFailed;
    return;
  }
  // Reached only on success, so a failed request leaves the buffer as it was. Clearing first
  // leaves zeros, not old bytes, after the descriptor.
  std::memset(argpointer<void>(block->inArgs[1]), 0, KVX_DESCRIPTOR_SIZE);
  std::memcpy(argpointer<void>(block->inArgs[1]), &d, sizeof d);
}

// True means only that the request was one of these four; whether it succeeded stands in
// block->result.
bool descriptorrequest(kvx_xcmdblock* block) {
  switch (block->request) {
    case KVX_REQ_GET_READ: getread(block); break;
    case KVX_REQ_PUT_READ: putread(block); break;
    case KVX_REQ_GET_GLOBAL_ADDRESS: getglobaladdresses(block); break;
    case KVX_REQ_GET_VAR_LIST: block->outArgs[0] = pointerword(xcall.varlist); break;
    default: return false;
  }
  return true;
}
