// Golden script driver: runs the `test` handlers of a Murmelant script headless through the real
// runner and command dispatch, and compares what they did with the expected text beside it.
//
// Usage: scriptdriver <script.mur> <script.expected>
//
// The script's command handlers whose names begin with "test" run in the order they appear, each
// as a message sent to the shared file with fresh variables, an empty message box and an empty result.
// The engine starts as the program does (initglobs), with or without a project; each handler
// starts from the script parameters' defaults (initparameters) and the default settings record. Handlers whose names begin with "testRestricted" run with the current window restricted (the
// `plugin` property). For each handler the driver writes:
//
//   == <handler name>
//   msg: <text>          one line each time putMessage shows the message box's text
//   result: <text>       `the result` when the handler ended
//   error: <n>           the handler's result; for an error also: at line <l> "<word>", where it
//                        was recorded
//   quit                 each time the engine ended the program: a quit command stops before the
//                        end, closing the last window runs the end up to the exit, which returns
//
// The script is the project script of "driver.kv45", opened as the shared file, and each test
// handler is sent to the shared file, so every message path ends in the script. Each script runs
// in a fresh working folder, the default and remembered folder, holding the driver project and,
// when the script's text names it ("fixture.kv45", in any case), the reference fixture; the
// folder's path is written as <dir>.
//
// Texts are written with a return as \r and other control bytes as \xNN. Script files may end
// their lines with LF or CR; lines are CR-ended inside the engine.
//
// Project option: a script whose lines before its first handler include
//
//   -- project: <fixture> [<fixture> …]
//
// runs in the engine as the program joins it (shell/enginehooks), headless on Qt's offscreen
// platform, with the fixture projects of those names (tests/scripts/goldenfixtures.cpp; add one
// there) written into the folder as "<fixture>.kv45"; the first is opened as the program opens a
// launch document: card 1 of window 1 in a hidden card window, with the opening messages. The
// others are only written, for the script to go to. The driver first writes
//
//   == open <fixture>.kv45
//   msg: …               what the opening messages put
//   error: <n>           the opening's result
//
// then runs the test handlers as above, all in that one window: a handler finds the card where
// the one before it left. Messages for the current card (go, click at, putMessage …) travel the
// card's message path: card, background, window, project, then this script as the shared file.
// In fixtures such as "cardchanges" every level puts the messages it handles, so the transcript
// shows each message where it arrived.
//
// With "-- unopened projects: <fixture> […]" in its place the fixtures are all only written: the
// first handler runs with no window open, as at start-up before the first project opened.
//
// Dialog replies: lines "-- reply: <line>" before the first handler are, in order, the lines a
// dialog's console reads as standard input (the rest of the line after one blank; "\xNN" stands
// for a byte, "\x1B" for the escape character, "<dir>" for the working folder's HFS path); once
// they are used up input is at its end.
// Every line the console writes goes into the transcript as "dialog: <line>".
//
// Driver steps (project option only): commands offered for every message no handler takes, so no
// message the engine sends and no handler may bear their names:
//
//   probe h,v h,v …      writes "probe: h,v RRGGBB; h,v RRGGBB …", the colours of those points of
//                        the current window's port (local coordinates; "outside" past its
//                        bounds); the points are whole numbers written out, not expressions
//   windowopener <card>  opens the card (a card reference, e.g. card 2 of project "p.kv45") by the
//                        window opener itself, as a launch or a new window does, outside any go;
//                        the handler's error is the opener's result
//   storedname           writes "stored: <name>", the current card's name as its project file
//                        holds it, read through a second open of the file
//   controltitle n [t]   with a title t gives it to the live control of card button n alone
//                        (its record kept); without, writes "control title: <title>" of that
//                        control, or "none" when the button has no live control
//   selectionwords       writes "selection words: w w …", the selection word of each object of the
//                        current card in drawing order (the handles the editing tools show)
//   readonlyproject on|off  the current project is opened read-only (as a locked file is) or
//                        writable again
//   livehandles [mark]   with mark remembers the number of live handles; without, writes
//                        "live handles: +n" (or -n), the change since the mark
//   pdf <path>           reads a PDF file (a path from the script's folder) with poppler and writes
//                        "pdf: <n> pages, <w>x<h>" and "pdf page <k>: <text>" for each page, the
//                        text's white space runs made one space, ligatures (fi, ffi…) their
//                        letters, clock times as <time> and dates as <date>; "pdf: unreadable"
//                        when poppler cannot read it
//   pdfcontents <path>   writes "pdf contents: fonts <embedded|none|not all embedded>; images <n>"
//                        and then, for each image, its encoding and horizontal resolution ("image
//                        72ppi", "jpeg 144ppi"), as poppler lists the file's fonts and images;
//                        which fonts they are is the machine's, so they go unnamed
//   pdfpixels <path> [at <dpi>] h,v …  writes "pdf pixels: h,v RRGGBB; …", the colours of those
//                        points (pixels from the top-left) of the file's first page drawn at the
//                        resolution given, 72 dpi (so points) without one
//   imagefile <path> h,v …  reads an image file with ImageMagick and writes "image: <format>
//                        <w>x<h> interlace <kind> compression <kind>" and "image pixels: h,v
//                        RRGGBB; …" for the points given; "image: unreadable" when it cannot
//   queueclick           puts a click (a mouse-down and its mouse-up) in the system's event
//                        queue, for the next command to find pending
//   filebytes <path> n   writes "file bytes: <size> bytes, <hex of the first n bytes>", "file
//                        bytes: folder of <names>" (sorted, apart by commas) for a folder, or
//                        "file bytes: none" for a missing file
//   inputmethod preedit|commit "<text>"  the window system's input method composes the text (shown
//                        underlined, the caret after it) or confirms it, as the current window's
//                        input hands the event on; "\uXXXX" stands for a character Mac Roman lacks.
//                        Writes "inputmethod: <hex of the open field's text> area <start>,<end>"
//                        ("no open field" without one)
//   wheel h,v,d[,m]      turns the wheel d notches (negative: towards the user) over the point
//                        h,v of the current window's content, with m "command" or "option" held,
//                        as the window's input hands a wheel event on, then handles the events
//                        that posts
//   watchframes h,v …    from then on, every frame a visual effect shows (each plain copy as
//                        frame 0 of 0) writes "frame <k> of <n>:" and the colours of those points
//                        as the probe does; watchframes without points stops it
// A message that is no driver step goes on to the externals, as in the program.
//
// With "-- clock: YYYY-MM-DD HH:MM:SS" before the first handler the calendar clock stands at that
// local time for the whole run (the tests run with TZ=UTC and LANG=en_US.UTF-8).
//
// With "-- appleevent: <class> <id> [<text>]" lines before the first handler, each is an event from
// another program, delivered after the project opened and before the test handlers run (see
// deliverappleevents below).
//
// With "-- drop: <h>,<v> [option|command|control|shift …] <mime> <data>" lines before the first
// handler, each is another program's drag of the data as that MIME type, dropped at the point of
// the current window's content with those keys held, after the project opened (and any Apple
// events) and before the test handlers run; drags are on, as with a display. Data "@<path>" (from
// the script file's folder) is that file: dropped as the file itself for text/uri-list, else its
// bytes. Writes "== drop <h>,<v> <mime>", what the handling put and "dropped: true|false".
//
// With "-- externals: <bundle> […]" before the first handler, the built example externals of those
// names (echo.kvx …, from the folder KV_EXTERNALS_DIR names) are copied into the script's folder,
// the default folder, so that a script loads them by bare name.
//
// With "-- volumes: <name> […]" before the first handler, folders of those names made in the
// script's folder are the mounted volumes besides the boot volume, in that order, so that what a
// script sees of the volumes does not hang on the machine's own mounts.
#include <algorithm>
#include <array>
#include <cctype>
#include <deque>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/console.h"
#include "platform/core/appleevents/eventmanager.h"
#include "system/appleevents.h"
#include "exchange/drag/dragstate.h"
#include "externals/xcall.h"
#include "platform/core/asciitext.h"
#include "platform/core/bigendian.h"
#include "platform/core/calendar.h"
#include "platform/core/clock.h"
#include "platform/core/files/catalog.h"
#include "platform/core/files/volumes.h"
#include "platform/core/files/wholefile.h"
#include "platform/core/macroman.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/core/utf.h"
#include "platform/gui/application.h"
#include "platform/gui/controls/themecontrols.h"
#include "platform/gui/eventhandlers.h"
#include "platform/gui/inputmethod.h"
#include "platform/gui/windowports.h"
#include "properties/windowrestriction.h"
#include "render/effectsequence.h"
#include "script/atom.h"
#include "script/scriptroutes.h"
#include "shell/eventqueue.h"
#include "shell/globals.h"
#include "shell/initglobs.h"
#include "values/guardedalloc.h"
#include "shell/gotocard.h"
#include "shell/wheelevent.h"
#include "shell/windowmanagement.h"
#include "store/cardrefs.h"
#include "store/lifecycleroutes.h"
#include "store/objectcache.h"
#include "store/objectrecords.h"
#include "store/quit.h"
#include "store/spotlookup.h"
#include "store/startupproject.h"
#include "store/windowclose.h"
#include "tests/scripts/goldenfixtures.h"
#include "tests/scripts/portprobe.h"
#include "tests/scripts/scriptsession.h"
#include "tests/support/dragdriver.h"
#include "system/locate.h"
#include "system/pathforms.h"
#include "tests/support/fixtureproject.h"
#include "tests/support/installedprogram.h"
#include "tests/support/testenvironment.h"
#include "values/handlearrays.h"

namespace {

std::string escaped(std::string_view text) {
  std::string out;
  for (const unsigned char c : text) {
    if (c == 13) {
      out += "\\r";
    } else if (c < 32 || c == 127) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    } else {
      out += char(c);
    }
  }
  return out;
}

// Line number and word at a text offset of the script.
std::string position(std::string_view text, long offset) {
  const long size = long(text.size());
  const long line = 1 + long(std::count(text.begin(), text.begin() + std::min(offset, size), '\r'));
  long end = offset;
  while (end < size && text[end] != ' ' && text[end] != '\r' && text[end] != '\t' && text[end] != 0) ++end;
  return "at line " + std::to_string(line) + " \"" + std::string(text.substr(size_t(offset), size_t(end - offset))) + "\"";
}

std::ostringstream* transcript = nullptr;
std::string scriptfolder;  // the session's folder, for the paths of driver steps

std::string handletext(Handle h) { return h ? std::string(*h, size_t(GetHandleSize(h))) : std::string(); }

// The reference fixture's file name, lower case.
constexpr std::string_view kReferenceFixture = "fixture.kv45";

// Whether the script names the reference fixture's file. Writing it costs more than the rest of
// the start of a short script, so a script that never names it goes without.
bool namesreferencefixture(std::string_view script) {
  const auto sameletter = [](char a, char b) { return AsciiLower(a) == b; };
  return std::search(script.begin(), script.end(), kReferenceFixture.begin(), kReferenceFixture.end(), sameletter) !=
         script.end();
}

// Makes the folder the default and remembered one and, when asked, writes the reference fixture
// into it; its path, or an empty text when that failed.
std::string preparefolder(const std::string& folder, bool withfixture) {
  FSRef ref{};
  Boolean isfolder = false;
  if (FSPathMakeRef(reinterpret_cast<const UInt8*>(folder.c_str()), &ref, &isfolder) != noErr) return {};
  mainglobals.defaultvolume = ref.volume;
  mainglobals.defaultfolder = SInt32(ref.node);
  addir(ref.volume, SInt32(ref.node));
  if (withfixture) {
    Str255 name;
    SetPascal(name, kReferenceFixture);
    if (writefixtureproject(referencefixture(), ref.volume, SInt32(ref.node), name, nullptr) != noErr) return {};
  }
  Handle path = nullptr;
  if (FSRefMakeHFSPath(&ref, &path) != 0) return {};
  std::string text = handletext(path);
  DisposeHandle(path);
  while (!text.empty() && text.back() == ':') text.pop_back();
  return text;
}

void replaceall(std::string* text, const std::string& from, const std::string& to) {
  for (size_t at = text->find(from); !from.empty() && at != std::string::npos; at = text->find(from, at + to.size()))
    text->replace(at, from.size(), to);
}

struct projectfixtures {
  std::vector<std::string> names;
  bool openfirst = true;
};

// The fixtures named by a "-- project:" or "-- unopened projects:" line before the first handler;
// none without one.
projectfixtures projectoption(const std::string& script) {
  std::istringstream lines(script);
  projectfixtures fixtures;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("on ", 0) == 0) break;
    std::string rest;
    if (line.rfind("-- project:", 0) == 0) {
      rest = line.substr(11);
    } else if (line.rfind("-- unopened projects:", 0) == 0) {
      rest = line.substr(21);
      fixtures.openfirst = false;
    } else {
      continue;
    }
    std::istringstream words(rest);
    for (std::string name; words >> name;) fixtures.names.push_back(name);
    break;
  }
  return fixtures;
}

// The "-- clock:" line's time; false without one or when it does not read as a time.
bool clockoption(const std::string& script, SInt64* seconds) {
  std::istringstream lines(script);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("on ", 0) == 0) break;
    if (line.rfind("-- clock:", 0) != 0) continue;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (std::sscanf(line.c_str() + 9, " %d-%d-%d %d:%d:%d", &year, &month, &day, &hour, &minute, &second) != 6) return false;
    *seconds = LongDateToSeconds(LongDateRec{year, month, day, hour, minute, second, 1});
    return true;
  }
  return false;
}

// The rest of the script's lines before its first handler that begin with the prefix (one blank
// after it dropped), their \xNN escapes resolved.
std::deque<std::string> headerlines(const std::string& script, std::string_view prefix) {
  std::istringstream lines(script);
  std::deque<std::string> found;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("on ", 0) == 0) break;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind(prefix, 0) != 0) continue;
    std::string_view rest = std::string_view(line).substr(prefix.size());
    if (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    std::string text;
    for (size_t i = 0; i < rest.size(); ++i) {
      if (rest.substr(i, 2) == "\\x" && i + 3 < rest.size() && std::isxdigit(UInt8(rest[i + 2])) != 0 &&
          std::isxdigit(UInt8(rest[i + 3])) != 0) {
        text.push_back(char(std::stoi(std::string(rest.substr(i + 2, 2)), nullptr, 16)));
        i += 3;
      } else {
        text.push_back(rest[i]);
      }
    }
    found.push_back(std::move(text));
  }
  return found;
}

// The "-- reply:" lines: the dialogs' input.
std::deque<std::string> replylines(const std::string& script) { return headerlines(script, "-- reply:"); }

// A subroutine call's text "<name> | <argument> | …": the name as 'snam', the arguments as the
// direct parameter's list.
void putsubroutinecall(AppleEvent* event, const std::string& text) {
  std::vector<std::string> parts;
  for (size_t at = 0;;) {
    const size_t bar = text.find(" | ", at);
    parts.push_back(text.substr(at, bar == std::string::npos ? std::string::npos : bar - at));
    if (bar == std::string::npos) break;
    at = bar + 3;
  }
  AEPutParamPtr(event, fourcc("snam"), typeChar, parts[0].data(), Size(parts[0].size()));
  AEDescList list{typeNull, nullptr};
  AECreateList(nullptr, 0, false, &list);
  for (size_t i = 1; i < parts.size(); ++i) AEPutPtr(&list, 0, typeChar, parts[i].data(), Size(parts[i].size()));
  AEPutParamDesc(event, keyDirectObject, &list);
  AEDisposeDesc(&list);
}

// Each "-- appleevent: <class> <id> [<text>]" line (for 'ascr' 'psbr' the text is
// "<name> | <argument> | …"): an event from another program of this user
// (its address our own process, as a local sender) with the text as its direct parameter,
// dispatched as the event loop dispatches it. Writes "== appleevent <class> <id>", what the
// handling put, "answer: <n>" (the handler's result) and "reply <key>: <text>" for each
// parameter of the reply.
void deliverappleevents(const std::string& script, std::ostringstream& out) {
  inithandlers();
  for (const std::string& line : headerlines(script, "-- appleevent:")) {
    if (line.size() < 9) continue;
    const std::string eventclass = line.substr(0, 4), id = line.substr(5, 4);
    const std::string text = line.size() > 10 ? line.substr(10) : std::string();
    out << "== appleevent " << eventclass << " " << id << "\n";
    const UInt32 self[2] = {0, 2};
    const SInt16 source = kAELocalProcess;
    AEAddressDesc address{typeNull, nullptr};
    AECreateDesc(typeProcessSerialNumber, self, sizeof self, &address);
    AppleEvent event{typeNull, nullptr};
    AECreateAppleEvent(getbe32(eventclass.data()), getbe32(id.data()), &address, 1, 0, &event);
    AEPutAttributePtr(&event, keyEventSourceAttr, typeSInt16, &source, sizeof source);
    AEPutAttributePtr(&event, keyOriginalAddressAttr, typeProcessSerialNumber, self, sizeof self);
    if (!text.empty() && eventclass + id == "ascrpsbr") {
      putsubroutinecall(&event, text);
    } else if (!text.empty()) {
      AEPutParamPtr(&event, keyDirectObject, typeChar, text.data(), Size(text.size()));
    }
    AppleEvent reply{typeNull, nullptr};
    const std::uintptr_t number = AEReceiveEvent(event, [&](const AppleEvent& answer) { AEDuplicateDesc(&answer, &reply); });
    const EventRecord record{kHighLevelEvent, number, 0, {0, 0}, 0};
    const OSErr answer = doapplevent(&record);
    out << "answer: " << answer << "\n";
    long count = 0;
    AECountItems(&reply, &count);
    for (long i = 1; i <= count; ++i) {
      AEKeyword key = 0;
      char value[256];
      Size size = 0;
      if (AEGetNthPtr(&reply, i, typeChar, &key, nullptr, value, sizeof value, &size) != noErr) continue;
      std::string keytext;
      appendbe32(&keytext, key);
      out << "reply " << keytext << ": " << escaped(std::string(value, size_t(std::min<Size>(size, 256)))) << "\n";
    }
    AEDisposeDesc(&reply);
    AEDisposeDesc(&event);
    AEDisposeDesc(&address);
  }
}

bool isword(const char* text, const atom& word, std::string_view name) {
  return AsciiEqualIgnoringCase({text + word.offset, size_t(std::max<SInt32>(word.length, 0))}, name);
}

std::string watchedpoints;  // the points watchframes probes at every effect frame

void watchframe(GrafPtr, SInt32 frame, SInt32 count) {
  *transcript << "frame " << frame << " of " << count << ": " << probeport(mainglobals.current.window, watchedpoints)
              << "\n";
}

// The points of probe and watchframes: the rest of the statement's line.
std::string_view pointsafter(const atom* message, const char* text) {
  const char* start = text + message->offset + message->length;
  const char* end = start;
  while (*end != '\r' && *end != 0 && !(end[0] == '-' && end[1] == '-')) ++end;
  return std::string_view(start, size_t(end - start));
}

short probestep(hier*, atom* message, const char* text, Handle) {
  *transcript << "probe: " << probeport(mainglobals.current.window, pointsafter(message, text)) << "\n";
  return 0;
}

short watchframesstep(hier*, atom* message, const char* text, Handle) {
  watchedpoints = std::string(pointsafter(message, text));
  const bool none = watchedpoints.find_first_not_of(" \t") == std::string::npos;
  SetEffectFrameObserver(none ? nullptr : watchframe);
  return 0;
}

// windowopener: the card the rest of the statement names, opened by the window opener itself as a
// launch or a new window opens it, outside any go; the opener's result.
short openwindowstep(hier* context, atom* message, const char* text, Handle variables) {
  form reference{};
  long used = 0;
  short result = buildform(context, message + 1, text, variables, &used, &reference, 1);
  if (result == 0) result = openwindow(&reference, 0, 0);
  disposeform(&reference);
  return result;
}

// storedname: the current card's name as its project file holds it, read through a second,
// separate open of the file (not the engine's cache).
short storednamestep(hier*, atom*, const char*, Handle) {
  const wind& w = mainglobals.current;
  if (w.project == nullptr) return 0;
  file* second = reinterpret_cast<file*>(NewPtrClear(sizeof(file)));
  if (second == nullptr) return kErrNoMemory;
  if (const OSErr err = openvir(w.project->fs.volume, w.project->fs.folderid, w.project->fs.shortname, second)) {
    DisposePtr(reinterpret_cast<Ptr>(second));
    *transcript << "stored: (open failed: " << err << ")\n";
    return 0;
  }
  Handle stored = nullptr;
  if (getvir(second, w.cardstoreid, &stored) == noErr) {
    *transcript << "stored: " << handletext(recordsof<card>(stored)->name) << "\n";
    putvir(second, w.cardstoreid);
  }
  closevir(second);
  return 0;
}

// controltitle: the live control of a card button (its number among the card's buttons); with a
// title after the number that title is given to the control alone, the button's record kept,
// else "control title: <title>" or "control title: none" is written.
short controltitlestep(hier*, atom* message, const char* text, Handle) {
  std::istringstream words{std::string(pointsafter(message, text))};
  long number = 0;
  std::string title;
  words >> number >> title;
  ControlRef control = nullptr;
  const Handle spots = mainglobals.current.cardspots;
  SInt16 index = 0;
  if (spots != nullptr && getspotbynum(spots, classbutton, SInt32(number), &index) == 0)
    control = static_cast<ControlRef>(recordsof<spot>(spots)[index].control);
  if (!title.empty()) {
    Str255 given;
    SetPascal(given, title);
    if (control != nullptr) SetControlTitle(control, given);
    return 0;
  }
  Str255 shown{};
  if (control != nullptr) GetControlTitle(control, shown);
  *transcript << "control title: " << (control != nullptr ? PascalView(shown) : std::string_view("none")) << "\n";
  return 0;
}

// selectionwords: the selection word of each object of the current card.
short selectionwordsstep(hier*, atom*, const char*, Handle) {
  *transcript << "selection words:";
  if (const Handle spots = mainglobals.current.cardspots; spots != nullptr) {
    for (long i = 0, n = countof<spot>(spots); i < n; ++i) *transcript << " " << recordsof<spot>(spots)[i].hilite;
  }
  *transcript << "\n";
  return 0;
}

// readonlyproject: "on" makes the current project read-only, as a locked file opens; "off" undoes it.
short readonlyprojectstep(hier*, atom* message, const char* text, Handle) {
  const bool on = pointsafter(message, text).find("on") != std::string_view::npos;
  if (file* f = mainglobals.current.project) f->fs.readonly = on ? 1 : 0;
  return 0;
}

long markedhandles = 0;  // the live handles at the last "livehandles mark"

// livehandles: with "mark" after it remembers how many handles are live; without, writes
// "live handles: <change since the mark>".
short livehandlesstep(hier*, atom* message, const char* text, Handle) {
  const long live = LiveHandleCount();
  if (pointsafter(message, text).find("mark") != std::string_view::npos) {
    markedhandles = live;
    return 0;
  }
  *transcript << "live handles: " << (live >= markedhandles ? "+" : "") << live - markedhandles << "\n";
  return 0;
}

// The standard output of a shell command; false when it failed.
bool commandoutput(const std::string& command, std::string* out) {
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return false;
  out->clear();
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out->append(buffer, n);
  return pclose(pipe) == 0;
}

std::string quotedpath(const std::string& path) {
  std::string quoted = "'";
  for (const char c : path) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// A step's path: as given when absolute, else from the script's folder.
std::string scriptpath(const std::string& path) { return path.rfind('/', 0) == 0 ? path : scriptfolder + "/" + path; }

// The next word of a step as a path, quoted for the shell.
std::string steppath(std::istringstream& words) {
  std::string path;
  words >> path;
  return quotedpath(scriptpath(path));
}

// The letters of the typographic ligatures pdftotext hands back where the page's font joined them
// (U+FB00 to U+FB06, in UTF-8), so that a page's text reads as it was printed.
constexpr std::array<std::pair<const char*, const char*>, 7> kLigatures{{
    {"\xEF\xAC\x80", "ff"},
    {"\xEF\xAC\x81", "fi"},
    {"\xEF\xAC\x82", "fl"},
    {"\xEF\xAC\x83", "ffi"},
    {"\xEF\xAC\x84", "ffl"},
    {"\xEF\xAC\x85", "st"},
    {"\xEF\xAC\x86", "st"},
}};

std::string pagetext(std::string text) {
  for (const auto& [ligature, letters] : kLigatures) replaceall(&text, ligature, letters);
  text = std::regex_replace(text, std::regex(R"(\d{1,2}:\d\d:\d\d( ?[AP]M)?)"), "<time>");
  text = std::regex_replace(text, std::regex(R"([A-Z][a-z]{2}, [A-Z][a-z]{2} +\d{1,2}, \d{4})"), "<date>");
  text = std::regex_replace(text, std::regex(R"(\s+)"), " ");
  const size_t first = text.find_first_not_of(' '), last = text.find_last_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// A step that reads with another program ends the run as skipped (CTest's 77) where it is missing.
void requireprogram(const char* program, const char* package) {
  if (ProgramInstalled(program)) return;
  std::fprintf(stderr, "skipped: %s is not installed (the package %s installs it)\n", program, package);
  std::_Exit(77);
}

// pdf: the pages of a printed file, their size and their text.
short pdfstep(hier*, atom* message, const char* text, Handle) {
  requireprogram("pdfinfo", "poppler-utils");
  std::istringstream words{std::string(pointsafter(message, text))};
  const std::string file = steppath(words);
  std::string info, pages;
  std::smatch count, size;
  if (!commandoutput("pdfinfo " + file + " 2>/dev/null", &info) ||
      !std::regex_search(info, count, std::regex(R"(Pages:\s+(\d+))")) ||
      !std::regex_search(info, size, std::regex(R"(Page size:\s+([\d.]+) x ([\d.]+))")) ||
      !commandoutput("pdftotext " + file + " - 2>/dev/null", &pages)) {
    *transcript << "pdf: unreadable\n";
    return 0;
  }
  *transcript << "pdf: " << count[1] << " pages, " << size[1] << "x" << size[2] << "\n";
  std::istringstream split(pages);
  int page = 0;
  for (std::string one; std::getline(split, one, '\f') && page < std::stoi(count[1]);) {
    *transcript << "pdf page " << ++page << ": " << escaped(pagetext(one)) << "\n";
  }
  return 0;
}

// pdfcontents: the fonts and images a printed file holds.
short pdfcontentsstep(hier*, atom* message, const char* text, Handle) {
  requireprogram("pdffonts", "poppler-utils");
  std::istringstream words{std::string(pointsafter(message, text))};
  const std::string file = steppath(words);
  std::string fonts, images;
  if (!commandoutput("pdffonts " + file + " 2>/dev/null", &fonts) ||
      !commandoutput("pdfimages -list " + file + " 2>/dev/null", &images)) {
    *transcript << "pdf contents: unreadable\n";
    return 0;
  }
  // Both lists open with a heading line and a rule.
  const auto rows = [](const std::string& listing) {
    std::vector<std::vector<std::string>> out;
    std::istringstream lines(listing);
    int skipped = 0;
    for (std::string line; std::getline(lines, line);) {
      if (skipped < 2) {
        ++skipped;
        continue;
      }
      std::istringstream fields(line);
      std::vector<std::string> row;
      for (std::string field; fields >> field;) row.push_back(field);
      if (!row.empty()) out.push_back(row);
    }
    return out;
  };
  // Columns: name type… emb sub uni object ID; a type may take two words, so emb is counted
  // from the end.
  const auto fontrows = rows(fonts);
  const bool embedded = std::all_of(fontrows.begin(), fontrows.end(), [](const std::vector<std::string>& row) {
    return row.size() >= 6 && row[row.size() - 5] == "yes";
  });
  *transcript << "pdf contents: fonts " << (fontrows.empty() ? "none" : embedded ? "embedded" : "not all embedded");
  const auto listed = rows(images);
  *transcript << "; images " << listed.size();
  // Columns: page num type width height color comp bpc enc interp object ID x-ppi ...
  for (const auto& row : listed) {
    if (row.size() > 12) *transcript << " " << row[8] << " " << row[12] << "ppi";
  }
  *transcript << "\n";
  return 0;
}

// wheel h,v,delta[,command|option]: the turn through the window's input, then its handling.
short wheelstep(hier*, atom* message, const char* text, Handle) {
  std::string words(pointsafter(message, text));
  std::replace(words.begin(), words.end(), ',', ' ');
  std::istringstream parts(words);
  int h = 0, v = 0, notches = 0;
  std::string held;
  parts >> h >> v >> notches >> held;
  const UInt32 modifiers = held == "command" ? cmdKey : held == "option" ? optionKey : 0;
  DeliverWheelTurn(mainglobals.current.window, Point{SInt16(v), SInt16(h)}, SInt16(notches), modifiers);
  for (EventRecord e{}; FetchEventFromInternalQueue(&e);) {
    mainglobals.theevent = e;
    if (e.what == kWheelEvent) HandleFakeMouseWheelEvent();
  }
  return 0;
}

// pdfpixels: colours of the first page, drawn by poppler as a binary PPM (P6, 8 bits).
short pdfpixelsstep(hier*, atom* message, const char* text, Handle) {
  requireprogram("pdftoppm", "poppler-utils");
  std::istringstream words{std::string(pointsafter(message, text))};
  const std::string file = steppath(words);
  std::string first;
  int dpi = 72;
  if (words >> first && first == "at") {
    words >> dpi;
    first.clear();
  }
  std::string image;
  if (!commandoutput("pdftoppm -r " + std::to_string(dpi) + " -f 1 -l 1 " + file + " 2>/dev/null", &image)) {
    *transcript << "pdf pixels: unreadable\n";
    return 0;
  }
  std::istringstream header(image);
  std::string magic;
  int width = 0, height = 0, maximum = 0;
  header >> magic >> width >> height >> maximum;
  const size_t pixels = size_t(header.tellg()) + 1;
  *transcript << "pdf pixels:";
  const char* separator = " ";
  for (std::string point = first; !point.empty() || words >> point; point.clear(), separator = "; ") {
    const size_t comma = point.find(',');
    const int h = std::stoi(point.substr(0, comma)), v = std::stoi(point.substr(comma + 1));
    *transcript << separator << point << " ";
    const size_t at = pixels + (size_t(v) * size_t(width) + size_t(h)) * 3;
    if (magic != "P6" || h < 0 || v < 0 || h >= width || v >= height || at + 3 > image.size()) {
      *transcript << "outside";
      continue;
    }
    char rgb[8];
    std::snprintf(rgb, sizeof rgb, "%02X%02X%02X", UInt8(image[at]), UInt8(image[at + 1]), UInt8(image[at + 2]));
    *transcript << rgb;
  }
  *transcript << "\n";
  return 0;
}

// imagefile: what an outside reader (ImageMagick) makes of an image file.
short imagefilestep(hier*, atom* message, const char* text, Handle) {
  std::istringstream words{std::string(pointsafter(message, text))};
  const std::string file = steppath(words);
  std::string format = "%m %wx%h interlace %[interlace] compression %[compression]";
  std::vector<std::string> points;
  for (std::string point; words >> point;) {
    points.push_back(point);
    format += " %[pixel:p{" + point + "}]";
  }
  std::string info;
  if (!commandoutput("identify -format '" + format + "\\n' " + file + " 2>/dev/null", &info) || info.empty()) {
    *transcript << "image: unreadable\n";
    return 0;
  }
  std::istringstream fields(info.substr(0, info.find('\n')));
  std::string kind, size, word1, interlace, word2, compression;
  fields >> kind >> size >> word1 >> interlace >> word2 >> compression;
  *transcript << "image: " << kind << " " << size << " interlace " << interlace << " compression " << compression
              << "\n";
  if (points.empty()) return 0;
  *transcript << "image pixels:";
  const char* separator = " ";
  for (const std::string& point : points) {
    std::string colour;
    fields >> colour;
    int r = 0, g = 0, b = 0;
    char rgb[8] = "?";
    if (std::sscanf(colour.c_str(), "srgb(%d,%d,%d", &r, &g, &b) == 3 ||
        std::sscanf(colour.c_str(), "rgb(%d,%d,%d", &r, &g, &b) == 3)
      std::snprintf(rgb, sizeof rgb, "%02X%02X%02X", r & 0xFF, g & 0xFF, b & 0xFF);
    *transcript << separator << point << " " << rgb;
    separator = "; ";
  }
  *transcript << "\n";
  return 0;
}

// queueclick: a click left pending, as a person's click given while a command runs.
short queueclickstep(hier*, atom*, const char*, Handle) {
  PostEvent(mouseDown, 0);
  PostEvent(mouseUp, 0);
  return 0;
}

// filebytes: a file's size and first bytes.
short filebytesstep(hier*, atom* message, const char* text, Handle) {
  std::istringstream words{std::string(pointsafter(message, text))};
  std::string path;
  std::size_t count = 0;
  words >> path >> count;
  const std::string full = scriptpath(path);
  if (std::filesystem::is_directory(full)) {
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(full)) names.push_back(item.path().filename());
    std::sort(names.begin(), names.end());
    *transcript << "file bytes: folder of ";
    for (std::size_t i = 0; i < names.size(); ++i) *transcript << (i ? ", " : "") << names[i];
    *transcript << "\n";
    return 0;
  }
  std::string bytes;
  if (!ReadWholeFile(full, &bytes)) {
    *transcript << "file bytes: none\n";
    return 0;
  }
  *transcript << "file bytes: " << bytes.size() << " bytes,";
  for (std::size_t i = 0; i < std::min(count, bytes.size()); ++i) {
    char hex[4];
    std::snprintf(hex, sizeof hex, " %02X", UInt8(bytes[i]));
    *transcript << hex;
  }
  *transcript << "\n";
  return 0;
}

// The step's quoted text as UTF-8: Mac Roman bytes, with \uXXXX escapes for other characters.
std::string inputmethodtext(std::string_view quoted) {
  std::string text = MacRomanToUTF8(std::string(quoted));
  for (size_t at = text.find("\\u"); at != std::string::npos && at + 6 <= text.size(); at = text.find("\\u", at)) {
    unsigned char bytes[4];
    const int length = UTF8Bytes(char32_t(std::stoul(text.substr(at + 2, 4), nullptr, 16)), bytes);
    text.replace(at, 6, reinterpret_cast<const char*>(bytes), size_t(length));
  }
  return text;
}

// inputmethod preedit|commit "<text>": one step of an input method's composition.
short inputmethodstep(hier*, atom* message, const char* text, Handle) {
  const std::string_view words = pointsafter(message, text);
  const size_t open = words.find('"'), close = words.rfind('"');
  const std::string composed = open < close ? inputmethodtext(words.substr(open + 1, close - open - 1)) : std::string();
  const bool commit = words.find("commit") < open;
  DeliverInputMethodText(mainglobals.current.window, commit ? composed : "", commit ? "" : composed);
  const TXHandle rec = mainglobals.openfieldrec;
  if (rec == nullptr) {
    *transcript << "inputmethod: no open field\n";
    return 0;
  }
  *transcript << "inputmethod:";
  for (SInt32 i = 0; i < (*rec)->textLength; ++i) {
    char hex[4];
    std::snprintf(hex, sizeof hex, " %02X", UInt8((*(*rec)->hText)[i]));
    *transcript << hex;
  }
  *transcript << " area " << (*rec)->tsmAreaStart << "," << (*rec)->tsmAreaEnd << "\n";
  return 0;
}

struct driverstep {
  std::string_view name;
  short (*run)(hier* context, atom* message, const char* text, Handle variables);
};
constexpr driverstep kDriverSteps[] = {
    {"probe", probestep},
    {"watchframes", watchframesstep},
    {"wheel", wheelstep},
    {"inputmethod", inputmethodstep},
    {"windowopener", openwindowstep},
    {"storedname", storednamestep},
    {"controltitle", controltitlestep},
    {"selectionwords", selectionwordsstep},
    {"livehandles", livehandlesstep},
    {"readonlyproject", readonlyprojectstep},
    {"pdf", pdfstep},
    {"pdfpixels", pdfpixelsstep},
    {"pdfcontents", pdfcontentsstep},
    {"imagefile", imagefilestep},
    {"queueclick", queueclickstep},
    {"filebytes", filebytesstep}};

// The driver's own commands, offered as an external.
short drivercommand(hier* context, atom* message, const char* text, Handle variables, short* found, fred* returnslot) {
  if (returnslot == nullptr)
    for (const driverstep& step : kDriverSteps)
      if (isword(text, *message, step.name)) {
        *found = 1;
        return step.run(context, message, text, variables);
      }
  return xlookup(context, message, text, variables, found, returnslot);
}

// The bundles a "-- externals:" line names, copied into the folder; the first that cannot be.
std::string copyexternals(const std::string& script, const std::string& folder) {
  std::istringstream lines(script);
  for (std::string line; std::getline(lines, line) && line.rfind("on ", 0) != 0;) {
    if (line.rfind("-- externals:", 0) != 0) continue;
    const char* from = std::getenv("KV_EXTERNALS_DIR");
    std::istringstream words(line.substr(13));
    for (std::string name; words >> name;) {
      std::error_code error;
      std::filesystem::copy(std::string(from != nullptr ? from : "") + "/" + name, folder + "/" + name,
                            std::filesystem::copy_options::recursive, error);
      if (from == nullptr || error) return name;
    }
  }
  return {};
}

// The volumes a "-- volumes:" line names, made in the folder and mounted; false when one cannot be made.
bool mountvolumes(const std::string& script, const std::string& folder) {
  std::vector<MountPoint> mounts;
  for (const std::string& line : headerlines(script, "-- volumes:")) {
    std::istringstream words(line);
    for (std::string name; words >> name;) {
      std::error_code error;
      std::filesystem::create_directory(folder + "/" + name, error);
      if (error) return false;
      mounts.push_back({folder + "/" + name, false});
    }
  }
  if (!mounts.empty()) SetMountPointsForTesting(mounts);
  return true;
}

// Writes the fixtures and opens the first as the program would; the name of one the table does
// not hold or that could not be written, or an empty text.
std::string openfixtures(scriptsession& session, const projectfixtures& option, std::ostringstream& out) {
  const std::vector<std::string>& fixtures = option.names;
  for (size_t i = fixtures.size(); i-- > 0;) {
    fixtureproject project;
    if (!goldenfixture(fixtures[i], &project)) return fixtures[i];
    const std::string filename = fixtures[i] + ".kv45";
    if (i > 0 || !option.openfirst) {
      if (session.writeproject(project, filename) != noErr) return fixtures[i];
      continue;
    }
    out << "== open " << filename << "\n";
    const short result = session.openproject(project, filename);
    out << "error: " << result << "\n";
  }
  scripthooks.xlookup = drivercommand;
  return {};
}

// Writes the texts to a standard stream, each whole (a transcript may hold NUL bytes). Plain stdio:
// iostreams would cost their initialisation at every start.
void writeout(std::FILE* stream, std::initializer_list<std::string_view> texts) {
  for (const std::string_view text : texts) std::fwrite(text.data(), 1, text.size(), stream);
}

std::string readfile(const char* path, bool* ok) {
  std::string text;
  *ok = ReadWholeFile(path, &text);
  return text;
}

// Each "-- drop:" line through the drag driver, as described at the top.
void deliverdrops(const std::string& script, const std::filesystem::path& scriptdir, std::ostringstream& out) {
  const std::deque<std::string> lines = headerlines(script, "-- drop:");
  if (lines.empty()) return;
  mainglobals.hasdragmgr = 1;
  mainglobals.allowdnd = 1;
  MyInitDragManager();
  for (const std::string& line : lines) {
    std::istringstream words(line);
    std::string point, word;
    words >> point;
    UInt16 keys = 0;
    while (words >> word && word.find('/') == std::string::npos)
      keys |= word == "option" ? optionKey : word == "command" ? cmdKey : word == "control" ? controlKey
            : word == "shift" ? shiftKey : 0;
    const std::string mime = word;
    std::string data;
    std::getline(words, data);
    if (!data.empty() && data.front() == ' ') data.erase(0, 1);
    foreigndrag drag;
    if (data.rfind('@', 0) == 0) {
      const std::string path = std::filesystem::absolute(scriptdir / data.substr(1)).lexically_normal().string();
      if (mime == "text/uri-list") {
        drag.files.push_back(path);
      } else {
        bool ok = false;
        drag.formats.emplace_back(mime, readfile(path.c_str(), &ok));
      }
    } else {
      drag.formats.emplace_back(mime, data);
    }
    int h = 0, v = 0;
    std::sscanf(point.c_str(), "%d,%d", &h, &v);
    Point where{SInt16(v), SInt16(h)};
    GrafPtr saved = nullptr;
    GetPort(&saved);
    SetPort(GetWindowPort(mainglobals.current.window));
    LocalToGlobal(&where);
    SetPort(saved);
    out << "== drop " << point << " " << mime << "\n";
    const bool dropped = sendforeigndrag(drag, {{where, keys}, {where, keys}}, true);
    out << "dropped: " << (dropped ? "true" : "false") << "\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  EnterTestEnvironment(argv);
  if (argc != 3) {
    writeout(stderr, {"usage: scriptdriver <script> <expected>\n"});
    return 2;
  }
  bool ok = false;
  const std::string script = readfile(argv[1], &ok);
  if (!ok) {
    writeout(stderr, {"cannot read ", argv[1], "\n"});
    return 2;
  }

  std::ostringstream out;
  const projectfixtures fixtures = projectoption(script);
  // As the program does before it exits, once the session's windows are down: the toolkit's running
  // animations need its timers, which are gone by the time static destruction would end it. The
  // application is one per process, so the session itself leaves it alone.
  struct toolkitend {
    ~toolkitend() { stopgui(); }
  } const endsafterthesession;
  scriptsession session(script, !fixtures.names.empty());
  const std::string dir = session.ready() ? preparefolder(session.folder(), namesreferencefixture(script)) : std::string();
  if (dir.empty()) {
    writeout(stderr, {"cannot start the engine or write the driver project or the fixture into ", session.folder(), "\n"});
    return 2;
  }
  if (const std::string failed = copyexternals(script, session.folder()); !failed.empty()) {
    writeout(stderr, {"the external ", failed, " could not be copied from KV_EXTERNALS_DIR\n"});
    return 2;
  }
  if (!mountvolumes(script, session.folder())) {
    writeout(stderr, {"the volumes could not be made in ", session.folder(), "\n"});
    return 2;
  }
  scriptfolder = session.folder();
  session.onputmessage = [&](const std::string& text) { out << "msg: " << escaped(text) << "\n"; };
  transcript = &out;
  std::deque<std::string> replies = replylines(script);
  if (SInt64 clock = 0; clockoption(script, &clock)) SetDateTimeOverride(&clock);
  dialogconsole.readline = [&](std::string* line, bool) {
    if (replies.empty()) return false;
    *line = std::move(replies.front());
    replies.pop_front();
    replaceall(line, "<dir>", dir);
    return true;
  };
  dialogconsole.writeline = [&](std::string_view line) { out << "dialog: " << escaped(line) << "\n"; };
  lifecyclehooks.quitfile = [] { *transcript << "quit\n"; };
  endprogram = [](int) { *transcript << "quit\n"; };
  if (const std::string failed = fixtures.names.empty() ? std::string() : openfixtures(session, fixtures, out); !failed.empty()) {
    writeout(stderr, {"no fixture project named ", failed, " could be written\n"});
    return 2;
  }
  deliverappleevents(script, out);
  deliverdrops(script, std::filesystem::path(argv[1]).parent_path(), out);
  for (const std::string& name : session.handlers()) {
    if (name.rfind("test", 0) != 0) continue;
    initparameters();
    setwindowrestricted(name.rfind("testRestricted", 0) == 0 ? 1 : 0);
    out << "== " << name << "\n";
    const short result = session.send(name);
    out << "result: " << escaped(session.result()) << "\n";
    out << "error: " << result;
    if (result > 0 && mainglobals.errortokenoffset >= 0) out << " " << position(session.text(), mainglobals.errortokenoffset);
    out << "\n";
  }

  std::string actual = out.str();
  replaceall(&actual, dir, "<dir>");
  const std::string expected = readfile(argv[2], &ok);
  if (ok && expected == actual) return 0;
  writeout(stdout, {ok ? "Output differs from " : "No expected file ", argv[2], ". Actual output:\n", actual});
  if (ok) writeout(stdout, {"Expected:\n", expected});
  return 1;
}
