// Calling XCMD and XFCN externals: finding the code, the arguments, the call and its answer.
#include "externals/xcall.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

#include "externals/codedirectory.h"
#include "externals/codepresence.h"
#include "externals/routinetable.h"
#include "externals/xrtnevents.h"
#include "platform/core/console.h"
#include "platform/core/macroman.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/core/resourcefile.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/windowports.h"
#include "script/atom.h"
#include "script/controlcodes.h"
#include "script/evaluator.h"
#include "commands/statementparts.h"
#include "script/tokens.h"
#include "shell/globals.h"
#include "store/projectrecord.h"
#include "values/calltables.h"
#include "values/fred.h"
#include "values/namekeys.h"
#include "values/resulttext.h"
#include "values/strings.h"
#include "values/variables.h"

// Finds the code a message names, evaluates its arguments into text handles, enters the code with
// one shared block and turns what it leaves there into a function value or `the result`. The
// global xcall holds that block with the caller's script, tokens and variables, so one call's
// state is live at a time. xlookup starts each attempt, and findandcall keeps the order: find,
// collect arguments, enter, take the answer, release the arguments. An argument may itself call an
// external, so valueargument saves and restores the whole state around it.
xcallstate xcall{};

namespace {

constexpr short kErrNoEntry = 1;
constexpr short kErrArguments = 2;
constexpr short kErrNoMemory = 37;
constexpr short kErrNoParenthesis = 49;
constexpr SInt16 kMaxArguments = 16;
constexpr int kCallbackSlot = 440;

// What the externals' information block lists, in its order.
struct xcmdinfo {
  void* xcmd;
  void* xcmdhier;
  void* xcmdatoms;
  void* xcmdvars;
  void* xcodehand;
  void* errorcode;
  void* xcmdtype;
};
xcmdinfo xinfo{};

// Str255 has room for 255 characters after its length byte: a 300-character token is cut to 255,
// and a negative length gives an empty name.
void callname(const atom& token, const char* text, Str255 name) {
  SetPascal(name, {text + token.offset, std::size_t(std::clamp<SInt32>(token.length, 0, 255))});
}

// PowerPC code named like the call in the current resource file: it cannot run here, which is
// said once per name.
void reportfragment(ConstStr255Param name, SInt8 calltype) {
  if (mainglobals.userlevel < kResourceSearchLevel) return;
  const short current = CurResFile();
  for (const file* project = mainglobals.openfiles; project != nullptr; project = project->next)
    if (project->referenceonly != 0 && project->fs.resourcefork == current) return;
  const char* kind = calltype == kCallFunction ? "Xfcn" : "Xcmd";
  Handle resource = Get1NamedResource(calltype == kCallFunction ? fourcc("Xfcn") : fourcc("Xcmd"), name);
  if (resource == nullptr) {
    kind = "Xrtn";
    resource = Get1NamedResource(fourcc("Xrtn"), name);
  }
  if (resource == nullptr) return;
  ReleaseResource(resource);
  // The set lasts for the whole run and is keyed by name alone, so a name found as both Xcmd and
  // Xfcn is shown once.
  static std::set<std::string> reported;
  const std::string shown = MacRomanToUTF8(PascalView(name));
  if (reported.insert(shown).second)
    WriteConsoleLine("external \"" + shown + "\" is PowerPC code and cannot run here ('" + kind + "' resource)");
}

bool findcode(ConstStr255Param name, SInt8 calltype, XCodeRecord* out) {
  UInt32 key = 0;
  getkey(name, &key);
  for (file* project : {mainglobals.current.project, mainglobals.sharedfile}) {
    if (project == nullptr) continue;
    if (lowfind(name, key, project, calltype, out) || findloaded(name, key, project, calltype, out)) return true;
  }
  reportfragment(name, calltype);
  return false;
}

bool isatsign(const atom& token, const char* text) { return token.length == 1 && text[token.offset] == '@'; }

// An argument passed by reference: the variable's own text handle, shared with the variable.
short referenceargument(atom* variable, const char* text, Handle variables, Handle* argument) {
  varentry entry{};
  if (statementends(variable->token) || findvars(variable, text, variables, &entry) != 0) return kErrArguments;
  fred* own = variablevalue(variable, text, variables);
  if (own == nullptr) return kErrArguments;
  if (formatfred(own, kFredHand) != 0) return kErrNoMemory;
  // A value without a text handle gets an empty one stored in the variable itself, so the
  // external's changes to the handle reach the variable.
  if (own->texthand == nullptr && (own->texthand = NewHandle(0)) == nullptr) return kErrNoMemory;
  *argument = own->texthand;
  return 0;
}

// An argument passed by value: the expression's text in a handle of its own. The evaluation may
// call externals itself, so the half-filled call block is kept aside meanwhile.
short valueargument(hier* context, atom* tokens, const char* text, Handle variables, long* used, Handle* argument) {
  const xcallstate saved = xcall;
  fred value{};
  const short err = expression(context, tokens, text, variables, used, &value);
  // Restored before the error check, so a failed evaluation also leaves the outer call's earlier
  // arguments in place.
  xcall = saved;
  if (err != 0) return err;
  if (copyfred(&value) != 0 || formatfred(&value, kFredHand) != 0) {
    disposfred(&value);
    return kErrNoMemory;
  }
  *argument = value.texthand != nullptr ? value.texthand : NewHandle(0);
  // Detached first, or disposfred would release the text just handed to the caller.
  value.texthand = nullptr;
  disposfred(&value);
  return *argument != nullptr ? 0 : kErrNoMemory;
}

bool argumentsend(SInt16 token, bool function) { return function ? token == tkrightparen : statementends(token); }

// Evaluates the arguments into the call block.
short collectarguments(hier* context, atom* tokens, const char* text, Handle variables, bool function, SInt16* count) {
  long at = 0;
  *count = 0;
  while (*count < kMaxArguments) {
    // Cleared before evaluation because the error path below and dumpargs read the flag to tell an
    // owned handle from a variable's.
    xcall.varlist[*count] = 0;
    if (argumentsend(tokens[at].token, function)) break;
    if (*count > 0) {
      // Commands may leave commas out, functions may not. A trailing comma ends the list: `f(1,)`
      // passes one argument.
      if (tokens[at].token == tkcomma) ++at;
      else if (function) return kErrArguments;
      if (argumentsend(tokens[at].token, function)) break;
    }
    Handle argument = nullptr;
    short err = 0;
    if (isatsign(tokens[at], text)) {
      err = referenceargument(&tokens[at + 1], text, variables, &argument);
      at += 2;
      xcall.varlist[*count] = 1;
    } else {
      long used = 0;
      err = valueargument(context, tokens + at, text, variables, &used, &argument);
      // Moves on by at least one token, so an expression that reports none used cannot stall the
      // loop.
      at += std::max(used, 1L);
    }
    // The zero byte lets the external read the text as a C string; on a variable's handle it stays
    // until dumpargs cuts it off.
    if (err == 0 && appendcharhand(argument, 0) != 0) err = kErrNoMemory;
    if (err != 0) {
      if (argument != nullptr && xcall.varlist[*count] == 0) DisposeHandle(argument);
      return err;
    }
    // Counted only when complete, so after an error in a later argument dumpargs is given just the
    // finished ones.
    xcall.xcmd.params[(*count)++] = argument;
  }
  xcall.xcmd.paramCount = *count;
  return 0;
}

void makeportcurrent() {
  if (mainglobals.current.window != nullptr) SetPort(GrafPtr(GetWindowPort(mainglobals.current.window)));
}

bool hasentry(const XCodeRecord& record) { return record.kind == kCodeLibraryXcmd || record.kind == kCodeLibraryXfcn; }

short entercode(const XCodeRecord& record, hier* context, Handle variables, SInt8 calltype) {
  xcall.xcmd.entryPoint = reinterpret_cast<void (*)(kvx_xcmdblock*)>(getproc(kCallbackSlot));
  xcall.xcmd.passFlag = 0;
  xcall.xcmd.returnValue = nullptr;
  xcall.xcmdhier = context;
  xcall.xcmdvars = variables;
  exposecalltables();
  xcall.xcmdtype = calltype;
  makeportcurrent();
  ++mainglobals.xcalldepth;
  // With no code or entry the call is skipped and the stored error code is returned as it stands.
  if (record.code != nullptr && record.entry != nullptr) record.entry(&xcall.xcmd);
  --mainglobals.xcalldepth;
  makeportcurrent();
  // The low 16 bits are read as signed: 0xFC18 becomes -1000.
  return SInt16(xcall.errorcode & 0xFFFF);
}

// The external's answer as the function's value or `the result`.
void takeanswer(fred* returnslot) {
  Handle answer = xcall.xcmd.returnValue;
  xcall.xcmd.returnValue = nullptr;
  if (returnslot != nullptr) {
    disposfred(returnslot);
    *returnslot = fred{};
  }
  // A missing or dead answer still replaces the old value: functions get an empty value, commands
  // an empty result.
  if (answer == nullptr || !IsHandleValid(answer)) {
    if (returnslot != nullptr) newfred(returnslot, kFredTemp, kFredInline, 0);
    else setresult({});
    return;
  }
  Handle text = makezerohand(answer);
  if (returnslot != nullptr) {
    if (text == nullptr || handtonewfred(text, returnslot) != 0) newfred(returnslot, kFredTemp, kFredInline, 0);
  } else if (text == nullptr || mainglobals.resulttext == nullptr || handtohand(text, mainglobals.resulttext) != 0) {
    setresult({});
  }
  if (text != nullptr) DisposeHandle(text);
  // The external gives its answer handle away: only the copied text survives, and the handle is
  // disposed here.
  DisposeHandle(answer);
}

// The search and the call, kept out of xlookup so that a send meeting no code pays for neither
// their frame nor their name.
[[gnu::noinline]] short findandcall(hier* path, atom* message, const char* text, Handle variables, short* found,
                                    fred* returnslot) {
  const bool function = returnslot != nullptr;
  const SInt8 calltype = function ? kCallFunction : kCallCommand;
  Str255 name;
  callname(message[0], text, name);
  XCodeRecord record{};
  if (!findcode(name, calltype, &record)) return 0;
  *found = 1;
  // XRTNs build their own block, so they branch off before the shared one is reset.
  if (isxrtnkind(record.kind)) return callxtn(&record, path, message, text, variables, found, returnslot);

  atom* arguments = message + 1;
  if (function) {
    if (arguments->token != tkleftparen) {
      *found = 0;
      return kErrNoParenthesis;
    }
    ++arguments;
  }
  xcall.xcmdatoms = message;
  xcall.xcmd = kvx_xcmdblock{};
  SInt16 count = 0;
  short result = collectarguments(path, arguments, text, variables, function, &count);
  // Checked after collecting, so the arguments have been evaluated even when the answer is error
  // 1.
  if (result == 0 && !hasentry(record)) result = kErrNoEntry;
  if (result != 0) {
    dumpargs(count, xcall.varlist);
    *found = 0;
    return result;
  }
  result = entercode(record, path, variables, calltype);
  takeanswer(returnslot);
  // Passing outranks any error code the external set, though its answer has already been stored.
  if (xcall.xcmd.passFlag != 0) result = kPass;
  dumpargs(count, xcall.varlist);
  return result;
}

}  // namespace

short xlookup(hier* path, atom* message, const char* text, Handle variables, short* found, fred* returnslot) {
  // Reset here so an error left by an earlier call is not returned as this one's.
  xcall.errorcode = 0;
  *found = 0;
  return mightfindcode() ? findandcall(path, message, text, variables, found, returnslot) : 0;
}

Handle makezerohand(Handle h) {
  Handle copy = nullptr;
  if (IsHandleValid(h)) {
    const Size size = GetHandleSize(h);
    // The search is bounded by the handle's size: five bytes `ab\0cd` give two, and text without a
    // zero byte is copied whole.
    const void* zero = std::memchr(*h, 0, std::size_t(size));
    const Size length = zero != nullptr ? Size(static_cast<const char*>(zero) - *h) : size;
    if (PtrToHand(*h, &copy, length) == noErr) return copy;
  }
  xcall.xcmd.result = 1;
  return NewHandle(0);
}

void dumpargs(SInt16 count, const SInt16* flags) {
  for (SInt16 i = 0; i < std::min(count, kMaxArguments); ++i) {
    Handle argument = xcall.xcmd.params[i];
    xcall.xcmd.params[i] = nullptr;
    if (!IsHandleValid(argument) || GetHandleSize(argument) == 0) continue;
    if (flags[i] == 0) {
      DisposeHandle(argument);
    } else if (const Size size = GetHandleSize(argument); (*argument)[size - 1] == 0) {
      // Only a final zero is cut: four bytes `abc\0` become three, while text the external left
      // without one is kept whole.
      SetHandleSize(argument, size - 1);
    }
  }
}

void initxcmdinfo() {
  // Addresses rather than values, in the field order of xcmdinfo, so the block stays right as each
  // call changes xcall.
  xinfo = {&xcall.xcmd, &xcall.xcmdhier, &xcall.xcmdatoms, &xcall.xcmdvars,
           &xcall.xcodehand, &xcall.errorcode, &xcall.xcmdtype};
  mainglobals.xinfoaddr = &xinfo;
}
