// Apple events out: the request, reply and send-to-program statements, notify and error texts.
#include "system/appleeventsout.h"

#include <string>

#include "commands/funforms.h"
#include "platform/core/appleevents/eventmanager.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "script/atom.h"
#include "script/blockcrawl.h"
#include "script/tokens.h"
#include "shell/globals.h"
#include "shell/windowmanagement.h"
#include "system/appleevents.h"
#include "system/eventsender.h"
#include "system/eventtargets.h"
#include "system/fileurls.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/resulttext.h"
#include "values/stringlists.h"
#include "values/strings.h"
#include "values/variables.h"

namespace {

// Carries out the script statements that exchange Apple events. comrequest reads the event being
// handled or asks another program to evaluate text, comreply fills the current event's reply, and
// sendtoprogram sends a message or a file. Both outgoing statements parse their words, resolve the
// target to an address, build an event and pass it to sendandanswer, which waits as the mode asks
// and lets extractdata store the answer. Syntax and expression errors come back as nonzero codes,
// whereas Apple event failures return 0 and leave their text in the result.
constexpr SInt16 tkappleevent = 2005, tkclass = 11045, tkdata = 11068, tkkeyword = 11167, tkqueue = 11276,
                 tksender = 11302, tkreplyword = 2157;
constexpr short kErrSyntax = 2, kErrWordsLeft = 19, kErrNoFrom = 46, kErrNoProgram = 127, kErrNoKeyword = 128,
                kErrKeywordLength = 129;
constexpr short kTextCancelled = 1, kTextNotFound = 9, kTextNoEvent = 28, kTextNotHandled = 29, kTextTimeout = 30,
                kTextEventError = 31, kTextNoProgram = 35;
constexpr std::size_t kTextLimit = 255;
constexpr OSErr kNoEventBeingHandled = -608, kUserCancelled = -128;

// Attribute keywords: their data is read as an attribute of the event, any other as a parameter.
constexpr UInt32 kAttributeKeys[] = {keyTransactionIDAttr, keyReturnIDAttr, keyEventClassAttr, keyEventIDAttr,
                                     keyAddressAttr, keyOptionalKeywordAttr, keyTimeoutAttr,
                                     keyInteractLevelAttr, keyEventSourceAttr, keyMissedKeywordAttr};

void resultstring(short n) { setresult(PascalView(resultstr(n))); }

std::string codetext(UInt32 code) {
  return std::string{char(code >> 24), char(code >> 16), char(code >> 8), char(code)};
}

// Packs the first character into the highest byte, so "misc" becomes the code fourcc gives. The
// UInt8 cast keeps a character above 127 from sign-extending over those already packed.
UInt32 textcode(const std::string& text) {
  UInt32 code = 0;
  for (const char c : text.substr(0, 4)) code = code << 8 | UInt8(c);
  return code;
}

// The expression at *p as text (at most `limit` characters when given), *p moved past it.
short evaltext(hier* context, atom** p, const char* source, Handle variables, std::string* text,
               std::size_t limit = std::string::npos) {
  // The token pointer moves even when evaluation fails, so callers check the error before they
  // look at the next word.
  long used = 0;
  const short err = readtextarg(context, *p, source, variables, &used, text);
  *p += used;
  if (text->size() > limit) text->resize(limit);
  return err;
}

// "with keyword K" at *p: K's four characters as the keyword, *p moved past it; 129 for another
// length.
short readkeyword(hier* context, atom** p, const char* source, Handle variables, UInt32* key) {
  *p += 2;
  std::string keyword;
  if (const short err = evaltext(context, p, source, variables, &keyword)) return err;
  if (keyword.size() != 4) return kErrKeywordLength;
  *key = textcode(keyword);
  return 0;
}

SInt32 timeoutticks() { return SInt32(mainglobals.aetimeout); }

Boolean idleproc() {
  // The wait ends on the user's abort request (command-period).
  if (mainglobals.abortrequest) {
    // Cleared as it is read, so one abort request ends one wait; left set, it would also end the
    // next.
    mainglobals.abortrequest = 0;
    return true;
  }
  return false;
}

// it, or the result when no variables are given.
void puttext(const std::string& text, Handle variables) {
  if (variables == nullptr) {
    setresult(text);
    return;
  }
  Handle h = NewHandle(Size(text.size()));
  if (h == nullptr) return;
  std::copy(text.begin(), text.end(), *h);
  handtoit(h, variables);
  DisposeHandle(h);
}

bool readtext(const AppleEvent* event, AEKeyword key, bool attribute, std::string* text) {
  // Reads in two passes: the first, with no buffer, only learns the size of the data as text, and
  // the second fills a string of that size. For five characters, size is 5 and text is five zero
  // bytes until the second call. If that call fails the zero bytes remain, so text counts only
  // when true is returned.
  Size size = 0;
  auto get = attribute ? AEGetAttributePtr : AEGetParamPtr;
  if (get(event, key, typeChar, nullptr, nullptr, 0, &size) != noErr) return false;
  text->assign(std::size_t(size), '\0');
  return get(event, key, typeChar, nullptr, text->data(), size, nullptr) == noErr;
}

// request appleEvent …: the event being handled.
short requestappleevent(atom* p, hier* context, const char* source, Handle variables) {
  const currentappleevent* now = appleeventnow();
  if (now == nullptr) {
    aesetresult(kNoEventBeingHandled);
    return 0;
  }
  std::string text;
  switch (p->token) {
    case tkclass:
    case tkid:
      if (!endsline(p + 1)) return kErrWordsLeft;
      puttext(codetext(p->token == tkclass ? now->currentclass : now->currentid), variables);
      return 0;
    case tkreturn:
      if ((p + 1)->token != tkid) return kErrSyntax;
      if (!endsline(p + 2)) return kErrWordsLeft;
      if (!readtext(now->gotit, keyReturnIDAttr, true, &text)) {
        text.clear();
        resultstring(kTextNotFound);
      }
      puttext(text, variables);
      return 0;
    case tksender:
      if (!endsline(p + 1)) return kErrWordsLeft;
      puttext(eventsendername(*now->gotit), variables);
      return 0;
    case tkdata: {
      ++p;
      UInt32 key = keyDirectObject;
      if (p->token == tkwith || p->token == tkof) {
        if ((p + 1)->token != tkkeyword) return kErrNoKeyword;
        if (const short err = readkeyword(context, &p, source, variables, &key)) return err;
      }
      if (!endsline(p)) return kErrWordsLeft;
      // Attributes and parameters are stored apart in an event, so the wrong getter would find
      // nothing. The keyword "tran" is looked up as an attribute, "errs" as a parameter.
      bool attribute = false;
      for (const UInt32 a : kAttributeKeys) attribute = attribute || a == key;
      // A missing keyword is not a script error: the text is stored empty and the statement
      // returns 0.
      if (!readtext(now->gotit, key, attribute, &text)) {
        text.clear();
        resultstring(kTextNotFound);
      }
      puttext(text, variables);
      return 0;
    }
    default: return kErrSyntax;
  }
}

// The address of a program name or URL; false (result string 35 set) when it names none.
bool resolvetarget(const std::string& target, AEAddressDesc* address) {
  Str255 name;
  const std::size_t size = std::min(target.size(), kTextLimit);
  name[0] = UInt8(size);
  std::copy_n(target.begin(), size, name + 1);
  if (targetfortext(name, address) == noErr) return true;
  resultstring(kTextNoProgram);
  return false;
}

// Sends and takes the answer: into it of the variables, or the result.
void sendandanswer(AppleEvent* event, AESendMode mode, Handle variables) {
  // Starting as a null descriptor lets the disposal below run on every path, and lets a send that
  // yields no reply skip the extraction.
  AppleEvent reply{typeNull, nullptr};
  const OSErr err = AESend(event, &reply, mode | kAEAlwaysInteract, kAENormalPriority, timeoutticks(), idleproc,
                           nullptr);
  if (err == noErr) {
    if (reply.dataHandle != nullptr) extractdata(&reply, variables);
  } else {
    aesetresult(err);
  }
  AEDisposeDesc(&reply);
}

}  // namespace

void aesetresult(OSErr error) {
  switch (error) {
    case errAEEventNotHandled: resultstring(kTextNotHandled); return;
    case errAETimeout: resultstring(kTextTimeout); return;
    case kNoEventBeingHandled: resultstring(kTextNoEvent); return;
    case kUserCancelled: resultstring(kTextCancelled); return;
    default: break;
  }
  // An error without a text of its own has its number put in place of the first %d, so -1701
  // appears as those digits. The format is a Pascal string, its length in byte 0 and its text
  // after it.
  const StringPtr format = resultstr(kTextEventError);
  std::string text(reinterpret_cast<const char*>(format + 1), format[0]);
  if (const std::size_t at = text.find("%d"); at != std::string::npos) text.replace(at, 2, std::to_string(error));
  setresult(text);
}

void extractdata(const AppleEvent* reply, Handle variables) {
  std::string text;
  // The order decides what the script sees, as each later text replaces the result. With variables
  // given, a reply holding "5", errn -1728 and errs "No such object" leaves "5" in it and "No such
  // object" in the result; without errs, the result names the number. With no variables the error
  // text also replaces the data.
  if (readtext(reply, keyDirectObject, false, &text)) puttext(text, variables);
  SInt16 number = 0;
  if (AEGetParamPtr(reply, keyErrorNumber, typeSInt16, nullptr, &number, sizeof number, nullptr) == noErr)
    setresult("Got error number " + std::to_string(number) + " from AppleEvent");
  if (readtext(reply, keyErrorString, false, &text)) setresult(text);
}

short comrequest(hier* context, atom* atoms, const char* source, Handle variables) {
  atom* p = atoms + 1;
  if (p->token == tkappleevent) return requestappleevent(p + 1, context, source, variables);
  std::string expression;
  // The value of the expression travels, not its source: request "2+3" sends the characters 2+3,
  // at most 255 of them, for the other program to evaluate.
  if (const short err = evaltext(context, &p, source, variables, &expression, kTextLimit)) return err;
  if (p->token != tkfrom) return kErrNoFrom;
  if ((p + 1)->token != tkprogram) return kErrNoProgram;
  p += 2;
  std::string target;
  if (const short err = evaltext(context, &p, source, variables, &target, kTextLimit)) return err;
  AEAddressDesc address{typeNull, nullptr};
  // The target is resolved before the end of the line is checked, so an unknown program sets the
  // result and returns 0 even if stray words follow, and the stray-word exit has an address to
  // dispose of.
  if (!resolvetarget(target, &address)) return 0;
  if (!endsline(p)) {
    AEDisposeDesc(&address);
    return kErrWordsLeft;
  }
  // Emptied before sending, so a failed or unanswered request does not leave an older value
  // looking like its answer.
  puttext("", variables);
  AppleEvent event{typeNull, nullptr};
  OSErr err = AECreateAppleEvent(fourcc("misc"), fourcc("eval"), &address, kAutoGenerateReturnID, kAnyTransactionID,
                                 &event);
  if (err == noErr)
    err = AEPutParamPtr(&event, keyDirectObject, typeChar, expression.data(), Size(expression.size()));
  if (err == noErr) sendandanswer(&event, kAEWaitReply, variables);
  else aesetresult(err);
  AEDisposeDesc(&address);
  AEDisposeDesc(&event);
  return 0;
}

short comreply(hier* context, atom* atoms, const char* source, Handle variables) {
  const currentappleevent* now = appleeventnow();
  if (now == nullptr) {
    aesetresult(kNoEventBeingHandled);
    return 0;
  }
  atom* p = atoms + 1;
  UInt32 key = keyDirectObject;
  if (p->token == tkerror) {
    // Only the default for the error form: a following "with keyword" replaces this key as well.
    key = keyErrorString;
    ++p;
  }
  std::string value;
  if (const short err = evaltext(context, &p, source, variables, &value)) return err;
  if (p->token == tkwith && (p + 1)->token == tkkeyword)
    if (const short err = readkeyword(context, &p, source, variables, &key)) return err;
  if (!endsline(p)) return kErrWordsLeft;
  // Comes after evaluation and the syntax checks, so a faulty statement still reports its error
  // when the event has no reply to fill.
  if (now->sendit == nullptr) return 0;
  if (const OSErr err = AEPutParamPtr(now->sendit, key, typeChar, value.data(), Size(value.size()))) aesetresult(err);
  return 0;
}

short sendtoprogram(hier* context, atom* program, const char* source, Handle variables, fred* message, atom* messagestart,
             short fileflag) {
  atom* p = program + 1;
  std::string target;
  short err = evaltext(context, &p, source, variables, &target, kTextLimit);
  AESendMode mode = kAEWaitReply;
  UInt32 eventclass = fourcc("misc"), id = fourcc("dosc");
  // Returns -1 when no reply option is present, which the caller turns into 0; a positive code is
  // a real syntax error. Only a complete option moves p, by its two words.
  auto replyoption = [&]() -> short {
    if (p->token != tkwithout && p->token != tkqueue) return -1;
    if ((p + 1)->token != tkreplyword) return kErrWordsLeft;
    mode = p->token == tkwithout ? kAENoReply : kAEQueueReply;
    p += 2;
    return 0;
  };
  if (err == 0 && (err = replyoption()) < 0) err = 0;
  if (err == 0 && p->token == tkwith) {
    ++p;
    std::string codes;
    err = evaltext(context, &p, source, variables, &codes);
    // Up to three characters keep misc/dosc, four to seven replace the class alone, and eight or
    // more replace both. So "aevt" gives aevt/dosc and "aevtodoc" gives aevt/odoc; characters past
    // the eighth are ignored.
    if (err == 0 && codes.size() > 3) eventclass = textcode(codes.substr(0, 4));
    if (err == 0 && codes.size() > 7) id = textcode(codes.substr(4, 4));
    // "without reply" may also follow the codes and then overrides an earlier option; "queue
    // reply" is not taken here and fails the end-of-line check.
    if (err == 0 && p->token == tkwithout) {
      if ((p + 1)->token != tkreplyword) err = kErrWordsLeft;
      mode = kAENoReply;
      p += 2;
    }
  }
  if (err == 0 && !endsline(p)) err = kErrWordsLeft;
  AEAddressDesc address{typeNull, nullptr};
  // The message belongs to this function, so this early exit must release it too. With an
  // unresolved target err is still 0, as the result already tells the failure.
  if (err != 0 || !resolvetarget(target, &address)) {
    disposfred(message);
    return err;
  }
  AppleEvent event{typeNull, nullptr};
  OSErr oserr = AECreateAppleEvent(eventclass, id, &address, kAutoGenerateReturnID, kAnyTransactionID, &event);
  // With no message expression the event goes out without a direct object, rather than with an
  // empty one.
  if (oserr == noErr && messagestart->token != tkempty) {
    Handle text = nullptr;
    if (fredtonewh(message, &text) != 0) {
      oserr = memFullErr;
    } else if (fileflag) {
      std::string path(*text, std::size_t(std::min<Size>(GetHandleSize(text), kTextLimit)));
      oserr = putfileparameter(&event, path);
    } else {
      oserr = AEPutParamPtr(&event, keyDirectObject, typeChar, *text, GetHandleSize(text));
    }
    DisposeHandle(text);
  }
  // Null variables send the answer to the result, where a request with variables would fill it.
  if (oserr == noErr) sendandanswer(&event, mode, nullptr);
  else aesetresult(oserr);
  AEDisposeDesc(&address);
  AEDisposeDesc(&event);
  disposfred(message);
  return 0;
}

void notify(SInt32 ticks) {
  const OSErr err = AEInteractWithUser(ticks, nullptr, idleproc);
  if (err != noErr) {
    aesetresult(err);
    return;
  }
  // Reached only once interaction is granted; after a timeout or an abort the background flag and
  // the palettes stay as they were.
  mainglobals.inbackground = 0;
  showHidePalettes(1);
}
