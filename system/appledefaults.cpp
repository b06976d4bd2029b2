// The default handling of Apple events.
//
// Hand-over keys, in the engine's own preference domain, written by the editor application:
//   "trantime"  number: when the editor handed over, in seconds of the system clock
//   "tranfile"  string: the POSIX path of the project to open
//   "tranwind"  number: the window to open; "trancard" number: the card to go to
// An open-application event within 5 seconds of "trantime" opens that card; the keys are reset
// (the numbers to 0, "tranfile" removed) whatever the time.
#include "system/appledefaults.h"

#include <algorithm>
#include <string>
#include <vector>

#include "commands/quit.h"
#include "fields/fieldediting.h"
#include "media/printing/printjobs.h"
#include "media/printing/printsession.h"
#include "platform/core/appleevents/eventmanager.h"
#include "platform/core/clock.h"
#include "platform/core/memory.h"
#include "platform/core/preferences.h"
#include "platform/gui/processes.h"
#include "render/redraw.h"
#include "platform/core/resourcefile.h"
#include "script/atom.h"
#include "script/hier.h"
#include "script/messagesend.h"
#include "script/scripterrors.h"
#include "script/sendentries.h"
#include "script/tokenizer.h"
#include "shell/globals.h"
#include "shell/gotocard.h"
#include "shell/settings.h"
#include "shell/startuproutes.h"
#include "shell/windowentry.h"
#include "shell/windowlist.h"
#include "shell/windowmanagement.h"
#include "store/cardrefs.h"
#include "store/memoryguard.h"
#include "store/startupproject.h"
#include "store/windowclose.h"
#include "system/appleevents.h"
#include "system/fileurls.h"
#include "system/opendocs.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/strings.h"
#include "values/variables.h"

namespace {

// Gives Apple events their built-in behaviour. comappleevent picks a handler by class and id; the
// handler reads its parameters from the event in hand through now() and turns them into card
// messages, evaluations, or the opening, closing and printing of windows. Its result travels back
// to comappleevent, where reporterror puts a positive one into the reply. The helpers need an
// event in hand, because now() dereferences the pointer that comappleevent tests first.
constexpr short kNoDefaultHandling = -989;
constexpr short kErrLineTooLong = 14;
constexpr short kErrNoMemory = 37;
constexpr std::size_t kLongestLine = 8192;
constexpr std::size_t kMessageLimit = 255;
constexpr UInt32 kHandOverSeconds = 5;
// At 60 ticks a second this is 1800 seconds, or half an hour.
constexpr SInt32 kPrintInteractionTicks = 108000;
constexpr SInt32 kEveryCard = -2;
constexpr Size kPrintingMemory = 500000;
constexpr short kScriptErrorList = 1002;

struct printsessionstate {
  SInt16 fromfinder = 0;  // the engine was started to print: it closes each window after printing it
};
printsessionstate printstate;

const currentappleevent& now() { return *appleeventnow(); }

// The first call passes no buffer and only learns the size; the second fetches that many bytes.
// Use the text only after true, since a failed second call can leave it filled with zero bytes.
bool paramtext(AEKeyword key, std::string* text) {
  Size size = 0;
  if (AEGetParamPtr(now().gotit, key, typeChar, nullptr, nullptr, 0, &size) != noErr) return false;
  text->assign(std::size_t(size), '\0');
  return AEGetParamPtr(now().gotit, key, typeChar, nullptr, text->data(), size, nullptr) == noErr;
}

// Without a reply event the text is dropped.
void replytext(const std::string& text) {
  if (now().sendit != nullptr)
    AEPutParamPtr(now().sendit, keyDirectObject, typeChar, text.data(), Size(text.size()));
}

// Lets a sender write quoted strings without double quotes: answer `Hi` becomes answer "Hi". A
// literal backquote therefore cannot get through.
void unbackquote(std::string* text) { std::replace(text->begin(), text->end(), '`', '"'); }

// The caller owns the handle. Null means no memory, while an empty text still gives a handle of
// size 0, so callers can tell the two apart.
Handle newtext(const std::string& text) {
  Handle h = NewHandle(Size(text.size()));
  if (h != nullptr && !text.empty()) std::copy(text.begin(), text.end(), *h);
  return h;
}

short sendtocard(const std::string& message) {
  Handle text = newtext(message);
  if (text == nullptr) return kErrNoMemory;
  const short result = cardsendlong(text, kLockOrdinary, mainglobals.current.window);
  DisposeHandle(text);
  return result;
}

// The value's text, or the evaluation's error.
short evaluate(const std::string& expression, std::string* text) {
  Handle source = newtext(expression);
  if (source == nullptr) return kErrNoMemory;
  // Zeroed at the start because disposfred runs on it even when the evaluation failed.
  fred value{};
  short result = evalsendlong(source, &value);
  DisposeHandle(source);
  if (result == 0) {
    Handle out = nullptr;
    result = fredtonewh(&value, &out);
    if (result == 0) text->assign(*out, std::size_t(GetHandleSize(out)));
    DisposeHandle(out);
  }
  disposfred(&value);
  return result;
}

short sendthroughpath(const std::string& message, Handle variables) {
  Str255 text;
  // The length must fit the single length byte of a Pascal string, so a message of 300 bytes is
  // sent as its first 255.
  const std::size_t size = std::min(message.size(), kMessageLimit);
  text[0] = UInt8(size);
  std::copy_n(message.begin(), size, text + 1);
  return xcomsend(text, variables, kSendDo);
}

bool infront() {
  ProcessSerialNumber front{}, self{};
  GetFrontProcess(&front);
  GetCurrentProcess(&self);
  Boolean same = false;
  SameProcess(&front, &self, &same);
  return same;
}

// closewindow leaves the current entry empty, so the topmost window must be loaded before anything
// uses the entry again. With no window left the entry stays as it is.
void maketopcurrent() {
  WindowRef top = nullptr;
  topwindow(&top);
  if (top != nullptr) getwind(top, &mainglobals.current);
  hilitewindows();
}

// The POSIX paths of the direct parameter's files: a list of file descriptors, or one alone.
OSErr documentpaths(std::vector<std::string>* paths) {
  AEDesc direct{typeNull, nullptr};
  if (const OSErr err = AEGetParamDesc(now().gotit, keyDirectObject, typeWildCard, &direct)) return err;
  std::string path;
  if (direct.descriptorType != typeAEList) {
    if (filedescriptorposixpath(direct, &path)) paths->push_back(path);
    AEDisposeDesc(&direct);
    return noErr;
  }
  long count = 0;
  AECountItems(&direct, &count);
  // Descriptor lists count from 1. An item that cannot be read or names no file is passed over,
  // and the rest are still opened.
  for (long i = 1; i <= count; ++i) {
    AEDesc item{typeNull, nullptr};
    if (AEGetNthDesc(&direct, i, typeWildCard, nullptr, &item) != noErr) continue;
    if (filedescriptorposixpath(item, &path)) paths->push_back(path);
    AEDisposeDesc(&item);
  }
  AEDisposeDesc(&direct);
  return noErr;
}

short opendocuments() {
  std::vector<std::string> paths;
  // An event without a direct parameter simply has nothing to open, so that is no error.
  if (const OSErr err = documentpaths(&paths)) return err == errAEDescNotFound ? 0 : err;
  if (paths.empty()) return 0;
  std::vector<const char*> names;
  // These pointers lead into the strings of paths, which must stay unchanged until opendocpaths
  // returns.
  for (const std::string& path : paths) names.push_back(path.c_str());
  return opendocpaths(names.data(), int(names.size()));
}

// The hand-over: the keys read and reset; the card to open when the editor handed over within
// the last 5 seconds.
struct handedover {
  bool take = false;
  std::string path;
  SInt32 window = 1;
  SInt32 card = 1;
};

handedover readhandover() {
  const std::string& domain = EnginePreferenceDomain();
  handedover h;
  UInt32 seconds = 0;
  GetDateTime(&seconds);
  PrefValue zero{PrefType::number, {}, 0, false, {}};
  if (auto time = PrefRead(domain, "trantime"); time && mainglobals.launchedfromeditor == 0) {
    const UInt32 then = UInt32(time->number);
    // The subtraction is unsigned. A stamp of 1000 read at 1004 gives 4 and is taken, at 1006 it
    // gives 6 and is not; a stamp later than the clock wraps to a huge number and is refused. Zero
    // is the reset value, hence its own test.
    h.take = then != 0 && seconds - then <= kHandOverSeconds;
    PrefWrite(domain, "trantime", zero);
  }
  if (auto file = PrefRead(domain, "tranfile")) {
    h.path = file->type == PrefType::data ? file->data : file->text;
    PrefRemove(domain, "tranfile");
  }
  for (auto [key, value] : {std::pair{"tranwind", &h.window}, std::pair{"trancard", &h.card}}) {
    auto number = PrefRead(domain, key);
    if (!number) continue;
    // Without a hand-over to take, or with a value that is no number, window and card keep their
    // default of 1.
    if (h.take && number->type == PrefType::number) *value = SInt32(number->number);
    PrefWrite(domain, key, zero);
  }
  PrefSynchronize(domain);
  return h;
}

// Opens card `card` of window `window` of the project; a path that cannot be written in a
// reference (a double quote in it) is not opened.
short openhandedover(const handedover& h) {
  if (h.path.empty() || h.path.find('"') != std::string::npos) return 0;
  // The reference is built as script text and parsed like one, for example: card 3 of window 1 of
  // project "/Work/Demo". That is why a quote in the path is refused above.
  const std::string text = "card " + std::to_string(h.card) + " of window " + std::to_string(h.window) +
                           " of project \"" + h.path + "\"";
  Handle source = newtext(text);
  Handle tokens = nullptr;
  short result = source ? tokenize(source, &tokens) : kErrNoMemory;
  if (result == 0) {
    form reference{};
    long used = 0;
    hier context{};
    result = buildform(&context, atoms(tokens), *source, nullptr, &used, &reference, 1);
    if (result == 0) {
      ProcessSerialNumber self{0, kCurrentProcess};
      // The engine comes to the front only once the reference has been parsed.
      SetFrontProcess(&self);
      result = openwindow(&reference, 0, 0);
    }
    disposeform(&reference);
  }
  DisposeHandle(tokens);
  DisposeHandle(source);
  // Set even when opening failed, so readhandover takes no second hand-over in this run.
  mainglobals.launchedfromeditor = 1;
  if (mainglobals.windcount < 1) startuperror(result);
  return result;
}

// Tries three sources in order: the editor's hand-over, events already waiting, then the openfile
// hook. An open window ends the search. An error from the hand-over is still returned when a later
// source opens something. A standalone does not touch the hand-over keys.
short openapplication() {
  short result = 0;
  if (settingsword(kSettingsStandalone) == 0) {
    const handedover h = readhandover();
    if (h.take) result = openhandedover(h);
  }
  if (mainglobals.windcount > 0) return result;
  // An open-documents event that follows the launch is handled before a project is asked for.
  AETakeReceivedNumbers([](std::uintptr_t number) { AEProcessReceivedEvent(number); });
  if (mainglobals.windcount == 0 && startuphooks.openfile) startuphooks.openfile();
  return result;
}

short dosc() {
  std::string script;
  if (!paramtext(keyDirectObject, &script)) return 0;
  script += '\r';
  short result = 0;
  std::size_t at = 0;
  while (at < script.size()) {
    // The explicit length of 2 keeps the zero byte in the search set; a plain literal would end
    // before it.
    std::size_t end = script.find_first_of(std::string("\r\0", 2), at);
    if (end == std::string::npos) end = script.size();
    std::string line = script.substr(at, end - at);
    // The limit is per line: 8192 bytes pass and 8193 stop the script, though the lines before it
    // have already run.
    if (line.size() > kLongestLine) return kErrLineTooLong;
    if (!line.empty()) {
      unbackquote(&line);
      // Any non-zero result, negative ones included, ends the script here.
      if ((result = sendtocard(line)) != 0) return result;
    }
    // A zero byte ends the script after the line before it: "beep", return, "go next", zero byte,
    // "rest" runs two lines.
    if (end < script.size() && script[end] == '\0') break;
    at = end + 1;
  }
  return result;
}

short eval() {
  std::string expression;
  if (!paramtext(keyDirectObject, &expression)) return 0;
  unbackquote(&expression);
  std::string value;
  const short result = evaluate(expression, &value);
  if (result == 0) replytext(value);
  return result;
}

// Builds one of two texts from the name and the list. For docommand, the items "go" and "next"
// become the command "go next", sent through the message path without a reply value. For another
// name such as "sum", the items 2 and 3 become "sum(2, 3)", which is evaluated and its value
// replied.
short runsubroutine() {
  std::string name;
  if (!paramtext(fourcc("snam"), &name)) return 0;
  name.resize(std::min(name.size(), kMessageLimit));
  AEDescList list{typeNull, nullptr};
  if (AEGetParamDesc(now().gotit, keyDirectObject, typeAEList, &list) != noErr) return 0;
  static const unsigned char kDoCommand[] = "\x09" "docommand";
  Str255 pname;
  pname[0] = UInt8(name.size());
  std::copy(name.begin(), name.end(), pname + 1);
  const bool command = myequalstring(pname, kDoCommand);
  std::string message = command ? std::string() : name + "(";
  const std::string separator = command ? " " : ", ";
  long count = 0;
  AECountItems(&list, &count);
  // An empty list counts as read, so a subroutine without arguments is still called. After the
  // loop this tells about the last item only: an unreadable item in the middle is left out, an
  // unreadable last one drops the whole call.
  bool lastread = count == 0;
  bool first = true;
  for (long i = 1; i <= count; ++i) {
    char item[kMessageLimit];
    Size size = 0;
    lastread = AEGetNthPtr(&list, i, typeChar, nullptr, nullptr, item, kMessageLimit, &size) == noErr;
    if (!lastread) continue;
    if (!first) message += separator;
    // The reported size is that of the whole item, even when the buffer held less: an item of 400
    // bytes adds 255.
    message.append(item, std::size_t(std::min<Size>(size, kMessageLimit)));
    first = false;
  }
  AEDisposeDesc(&list);
  if (!command) message += ")";
  message.resize(std::min(message.size(), kMessageLimit));
  if (!lastread) return 0;
  unbackquote(&message);
  if (command) {
    Handle variables = NewHandle(0);
    const short result = sendthroughpath(message, variables);
    dumpvars(variables);
    return result;
  }
  std::string value;
  const short result = evaluate(message, &value);
  if (result == 0) replytext(value);
  return result;
}

// The engine's own command event: "command\rdata" runs "command it" with the data in it; a text
// without a return is all command, it empty.
short ownercommand() {
  std::string text;
  if (!paramtext(keyDirectObject, &text)) return 0;
  // Only the first return splits the text; later ones stay in the data. "store", return, "12" runs
  // "store it" with 12 in it.
  const std::size_t cr = text.find('\r');
  const std::string command = text.substr(0, cr);
  const std::string data = cr == std::string::npos ? std::string() : text.substr(cr + 1);
  Handle variables = NewHandle(0);
  Handle value = newtext(data);
  // Passing the data in the variable keeps it clear of the 255-byte limit that sendthroughpath
  // puts on the message.
  short result = variables && value ? handtoit(value, variables) : kErrNoMemory;
  if (result == 0) result = sendthroughpath(command + " it", variables);
  DisposeHandle(value);
  dumpvars(variables);
  return result;
}

short printdocuments() {
  if (infront()) mainglobals.inbackground = 0;
  printstate.fromfinder = 0;
  if (mainglobals.windcount < 1) {
    // Set only when no window was open beforehand, so windows the user already had open are not
    // closed by the loop below.
    printstate.fromfinder = 1;
    if (const short err = opendocuments()) return err;
  }
  if (nomemory(kPrintingMemory)) return kErrNoMemory;
  putdownmodes();
  putdownfield();
  // Filled by initprinting and handed back to resetprinting. No path between the two may return
  // early, or the saved routines would not be put back.
  printroutines saved{};
  if (const short err = initprinting(&saved)) return err;
  if (AEInteractWithUser(kPrintInteractionTicks, nullptr, nullptr) == noErr) mainglobals.inbackground = 0;
  short result = printfile(&mainglobals.current, kEveryCard, nullptr);
  // With windows A and B the order is print A, close A, print B, close B. A close that fails ends
  // the loop, and the result is that of the latest printing only.
  while (printstate.fromfinder && mainglobals.windcount > 0) {
    if (closewindow() != 0 || mainglobals.windcount < 1) break;
    maketopcurrent();
    result = printfile(&mainglobals.current, kEveryCard, nullptr);
  }
  resetprinting(&saved);
  return result;
}

void reopen() {
  mainglobals.inbackground = infront() ? 0 : 1;
  bringapptofront(mainglobals.singlewindowlayer || mainglobals.donthidepalettes ? 1 : 0);
}

short appleventclass(UInt32 id) {
  switch (id) {
    case fourcc("oapp"): return openapplication();
    case fourcc("odoc"): {
      if (infront()) mainglobals.inbackground = 0;
      const short result = opendocuments();
      std::string search;
      if (result != 0) {
        // The error is shown here and also returned, so it reaches the reply too; the search text
        // is used only after a successful open.
        doerror(result);
      } else if (paramtext(fourcc("stxt"), &search)) {
        sendtocard("spotlightRequest \"" + search + "\"");
      }
      return result;
    }
    case fourcc("pdoc"): return printdocuments();
    case fourcc("quit"): return shutdown(0);
    case fourcc("rapp"): reopen(); return 0;
    case fourcc("clos"): {
      const short result = closewindow();
      // Only after a successful close: a stopped one may have left another window current, which
      // must stay.
      if (result == 0) maketopcurrent();
      return result;
    }
    default: return 0;
  }
}

short misc(UInt32 id) {
  switch (id) {
    case fourcc("dosc"): return dosc();
    case fourcc("eval"): return eval();
    case fourcc("actv"): reopen(); draweditall(); return 0;
    default: return 0;
  }
}

void reporterror(short result) {
  // Negative results are internal codes, such as -991 from closewindow, and are not sent. A
  // positive one also serves as the index into the error strings below.
  if (result <= 0 || now().sendit == nullptr) return;
  // The size of this variable has to match typeSInt16, the type given with it.
  const SInt16 number = result;
  AEPutParamPtr(now().sendit, keyErrorNumber, typeSInt16, &number, sizeof number);
  Str255 text;
  GetIndString(text, kScriptErrorList, result);
  AEPutParamPtr(now().sendit, keyErrorString, typeChar, text + 1, text[0]);
}

}  // namespace

// The arguments are unused, as the event comes from appleeventnow(). An unknown class, or no event
// in hand, gives kNoDefaultHandling; for the classes handled here the caller gets 0 whatever the
// handler returned, and the sender learns of a positive error through the reply.
short comappleevent(hier*, atom*, const char*, Handle) {
  if (appleeventnow() == nullptr) return kNoDefaultHandling;
  short result = kNoDefaultHandling;
  switch (now().currentclass) {
    case fourcc("aevt"): result = appleventclass(now().currentid); break;
    case fourcc("misc"): result = misc(now().currentid); break;
    case fourcc("ascr"): result = now().currentid == fourcc("psbr") ? runsubroutine() : 0; break;
    case fourcc("ANSR"):
      if (now().currentid != fourcc("MARI")) return 0;
      result = ownercommand();
      break;
    default: return kNoDefaultHandling;
  }
  reporterror(result);
  return 0;
}
