// Picture sequences: cards recorded frame by frame into a PICS file (a file of type 'PICS' whose
// resource fork holds 'PICT' 128, 129 … in recording order) and played back as a flip-book.
//
// A recording goes into a file beside the one named ("<name>~recording" and its sidecar), which
// is renamed over it only when the recording closes: a failure on the way keeps the old file.
#include "media/pics/picturesequences.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "commands/statementparts.h"
#include "media/mediaroutes.h"
#include "media/sound/playroutes.h"
#include "media/sound/recordroutes.h"
#include "media/userfiles.h"
#include "platform/core/clock.h"
#include "platform/core/files/appledouble.h"
#include "platform/core/files/fileurl.h"
#include "platform/core/files/forks.h"
#include "platform/core/files/items.h"
#include "platform/core/files/resourcefork.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/core/resourcefile.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/picture.h"
#include "platform/gui/events.h"
#include "platform/gui/windowports.h"
#include "properties/propertyconverters.h"
#include "render/cardasshown.h"
#include "render/cardgeometry.h"
#include "render/economyflush.h"
#include "render/redraw.h"
#include "script/atom.h"
#include "script/evaluator.h"
#include "shell/eventqueue.h"
#include "shell/globals.h"
#include "store/memoryguard.h"
#include "system/filerefs.h"
#include "system/fileurls.h"
#include "values/conversions.h"
#include "values/resulttext.h"
#include "values/stringlists.h"
#include "values/strings.h"

namespace {

// Records the card into a scratch file and plays such files back in the current window. One shared
// state holds the recording between commands: openpics fills it, recordpics appends a frame to its
// resource file, and closepics clears it and moves the scratch file into place. Playing is refused
// while a recording is open. The resource file and, in playback, the drawing port are switched for
// the work and then put back, since other code relies on the current ones.
constexpr short kErrSyntax = 2, kErrMemory = 37, kErrEmptyRect = 66, kErrResource = 92;
constexpr short kResultNoPics = 5, kResultCannotCreate = 10, kResultAlreadyOpen = 11, kResultCannotOpen = 13,
                kResultRecording = 18;
constexpr SInt16 kDepth = 32, kFirstFrame = 128;
constexpr SInt16 tkpicskeep = 11166, tkpicsframe = 11123;
constexpr OSType kPict = fourcc("PICT");

struct recording {
  bool open = false;
  SInt16 refnum = -1;
  // The id the next frame gets; it grows by one with each recorded picture.
  SInt16 frame = kFirstFrame;
  Rect rect{};
  std::string path, scratch;  // the file named, and the one recorded into
};

// There is just this one, so a second open pics is refused until the first recording is closed.
recording state;

// Puts a numbered text into the result and returns 0, so the script goes on; only a 37 from
// setresult becomes a script error.
short result(short n) { return setresult(PascalView(resultstr(n))) == 37 ? kErrMemory : 0; }

// The POSIX path a script path names (the file need not exist).
std::optional<std::string> posixof(Handle path) {
  Str255 name{};
  SInt16 volume = 0;
  SInt32 folder = 0;
  CFURLRef url = nullptr;
  if (decomposepath(path, name, &volume, &folder, &url) != 0 || name[0] == 0 || url == nullptr) {
    CFURLRelease(url);
    return std::nullopt;
  }
  std::optional<std::string> posix = CFURLCopyFileSystemPath(url, kCFURLPOSIXPathStyle);
  CFURLRelease(url);
  return posix;
}

// Removes a file together with its sidecar. Errors are ignored because either may not exist.
void removefile(const std::string& path) {
  std::error_code ignored;
  std::filesystem::remove(SidecarPath(path), ignored);
  std::filesystem::remove(path, ignored);
}

// The scratch file made with type 'PICS' and an empty resource fork, opened: its reference number
// or a result text.
short makescratch(const std::string& scratch, SInt16* refnum) {
  // A scratch file left by an earlier recording would make the creation fail, so it goes first.
  removefile(scratch);
  CFURLRef url = CFURLCreateWithFileSystemPath(scratch, kCFURLPOSIXPathStyle, false);
  FSCatalogInfo info{};
  info.finderInfo.fileType = fourcc("PICS");
  info.finderInfo.fileCreator = fourcc("????");
  FSRef ref{};
  const OSErr made = FURLCreateFileWithCFURL(url, kFSCatInfoFinderInfo, &info, &ref);
  CFURLRelease(url);
  if (made != noErr || FSCreateResourceFork(&ref) != noErr) return kResultCannotCreate;
  HFSUniStr255 fork{};
  FSGetResourceForkName(&fork);
  // Opening a resource file makes it the current one, so the former one is remembered and set
  // again.
  const SInt16 previous = CurResFile();
  const OSErr opened = FSOpenResourceFile(&ref, fork.length, fork.unicode, fsRdWrPermission, refnum);
  UseResFile(previous);
  return opened == noErr && *refnum != -1 ? 0 : kResultCannotOpen;
}

// Renames the recording over the file named, its sidecar first. The old sidecar stays under a
// second name until the data fork is in place too, so a failure at either step leaves the old
// file whole; false then.
bool replacefile(const std::string& scratch, const std::string& path) {
  const std::string sidecar = SidecarPath(path), previous = SidecarPath(path + "~previous");
  std::error_code failure, ignored;
  const bool hadsidecar = std::filesystem::exists(sidecar, ignored);
  // A second name left from an earlier run would make the hard link fail.
  std::filesystem::remove(previous, ignored);
  if (hadsidecar) {
    std::filesystem::create_hard_link(sidecar, previous, failure);
    // Where a hard link cannot be made, a real copy serves; its outcome replaces the link's error
    // in failure.
    if (failure) std::filesystem::copy_file(sidecar, previous, failure);
    if (failure) return false;
  }
  std::filesystem::rename(SidecarPath(scratch), sidecar, failure);
  if (failure) {
    std::filesystem::remove(previous, ignored);
    return false;
  }
  std::filesystem::rename(scratch, path, failure);
  if (failure) {
    // The old data fork stays: its own sidecar goes back beside it.
    if (hadsidecar) std::filesystem::rename(previous, sidecar, ignored);
    else std::filesystem::remove(sidecar, ignored);
    return false;
  }
  std::filesystem::remove(previous, ignored);
  return true;
}

// Without option words every frame is shown once, at its own place and without a pause. The delay
// is in ticks of a sixtieth of a second.
struct playoptions {
  SInt16 frame = 0;  // 0: every frame
  bool forever = false, centre = false, keep = false, stoponclick = false, flushall = false;
  SInt32 repeat = 1;
  Point at{};
  UInt32 delay = 0;
};

// Reads the options from atoms[at] up to the statement's end. Words that need a partner, such as
// very, keep and until, are matched as pairs, so one standing alone ends in a syntax error.
short readplayoptions(hier* context, atom* atoms, const char* source, Handle variables, long at, playoptions* o) {
  while (!statementends(atoms[at].token)) {
    long used = 0;
    const SInt16 word = atoms[at].token;
    const SInt16 next = tokenahead(atoms + at, 1);
    if (word == tkpicsframe) {
      SInt32 n = 0;
      ++at;
      if (const short err = readnumber(context, atoms, source, variables, &at, &n)) return err;
      // Clamping to at least 1 keeps 0 free for its meaning of every frame: frame 0 or frame -3
      // shows the first.
      o->frame = SInt16(std::clamp<SInt32>(n, 1, INT16_MAX));
    } else if (word == tkrepeat && next == tkforever) {
      o->forever = true;
      at += 2;
    } else if (word == tkrepeat) {
      ++at;
      if (const short err = readnumber(context, atoms, source, variables, &at, &o->repeat)) return err;
      if (atoms[at].token == tktimes) ++at;
    } else if (word == tkat) {
      short h = 0, v = 0;
      if (const short err = getloc(context, atoms + at + 1, source, variables, &used, &h, &v)) return err;
      o->centre = true;
      o->at = Point{v, h};
      // The 1 is the word at itself; used counts only the atoms of the point.
      at += 1 + used;
    } else if (word == tkfast) {
      // 6 ticks are a tenth of a second for each frame, slow takes 12, very slow 18 and very fast
      // none.
      o->delay = 6;
      ++at;
    } else if (word == tkslow) {
      o->delay = 12;
      ++at;
    } else if (word == tkvery && (next == tkfast || next == tkslow)) {
      o->delay = next == tkfast ? 0 : 18;
      at += 2;
    } else if (word == tkpicskeep && next == tkpicture) {
      o->keep = true;
      at += 2;
    } else if (word == tkuntil && (next == tkclick || next == tkmouse)) {
      o->stoponclick = true;
      o->flushall = next == tkmouse;
      at += 2;
    } else {
      return kErrSyntax;
    }
  }
  return 0;
}

// Shows the picture in the current window, centred on the point when asked; its frame there.
Rect showframe(Handle picture, const playoptions& o) {
  Rect frame{};
  QDGetPictureBounds(reinterpret_cast<PicHandle>(picture), &frame);
  if (o.centre) loctorect(o.at.h, o.at.v, &frame);
  // What the picture leaves unpainted would still show the frame before it, so its place is erased
  // first.
  EraseRect(&frame);
  DrawPicture(reinterpret_cast<PicHandle>(picture), &frame);
  return frame;
}

}  // namespace

short openpics(hier* context, atom* atoms, const char* source, Handle variables) {
  if (state.open) return result(kResultAlreadyOpen);
  long at = 1;
  if (atoms[at].token == tkfile) ++at;
  Handle path = nullptr;
  if (const short err = evaluatetext(context, atoms, source, variables, &at, &path)) return err;
  Rect frame{};
  // The whole interior of the card is recorded unless an at rectangle replaces it.
  lowgetinterior(mainglobals.current, &frame);
  short err = 0;
  if (atoms[at].token == tkat) {
    long used = 0;
    err = getrect(context, atoms + at + 1, source, variables, &used, &frame);
    if (err == 0 && (frame.right <= frame.left || frame.bottom <= frame.top)) err = kErrEmptyRect;
    at += 1 + used;
  }
  if (err == 0 && !statementends(atoms[at].token)) err = kErrWordsLeft;
  // Later steps are skipped once err is set, so the path text is disposed in one place whatever
  // went wrong.
  const std::optional<std::string> posix = err == 0 ? posixof(path) : std::nullopt;
  DisposeHandle(path);
  if (err) return err;
  if (!posix) return result(kResultCannotOpen);
  const std::string scratch = *posix + "~recording";
  SInt16 refnum = -1;
  if (const short failed = makescratch(scratch, &refnum)) {
    // makescratch can fail after the file was made, so what there is of it is removed.
    removefile(scratch);
    return result(failed);
  }
  // The state is set only after everything succeeded, so a failed open leaves no recording behind.
  state = recording{true, refnum, kFirstFrame, frame, *posix, scratch};
  return setresult("") == 37 ? kErrMemory : 0;
}

short recordpics(hier*, atom*, const char*, Handle) {
  if (!state.open) return result(kResultNoPics);
  const SInt32 width = state.rect.right - state.rect.left, height = state.rect.bottom - state.rect.top;
  // Room for three times the pixels is asked for at 4 bytes each: a 512 by 342 card needs 512 *
  // 342 * 4 * 3 = 2101248 bytes.
  if (nomemory(Size(width) * height * (kDepth / 8) * 3)) return kErrMemory;
  PicHandle picture = cardpicture(state.rect, kDepth);
  if (picture == nullptr) return kErrMemory;
  const SInt16 previous = CurResFile();
  // AddResource adds to the current resource file, so the recording has to be made current first.
  UseResFile(state.refnum);
  Handle data = reinterpret_cast<Handle>(picture);
  // From here the handle belongs to the resource file, which is why it is released below and not
  // disposed. It must be written before that, while its data is still in memory.
  AddResource(data, kPict, state.frame++, reinterpret_cast<const unsigned char*>(""));
  WriteResource(data);
  ReleaseResource(data);
  UseResFile(previous);
  return 0;
}

// Null atoms mean a call from outside a script statement: no words are checked, and having nothing
// open is no matter for a result text.
short closepics(hier*, atom* atoms, const char*, Handle) {
  if (!state.open) return atoms == nullptr ? 0 : result(kResultNoPics);
  if (atoms != nullptr) {
    long at = 1;
    if (atoms[at].token == tkfile) ++at;
    // Extra words return before anything is closed, so the recording stays open.
    if (!statementends(atoms[at].token)) return kErrWordsLeft;
  }
  CloseResFile(state.refnum);
  // ResError tells only of the latest resource call, so it must be asked directly after
  // CloseResFile.
  const bool written = ResError() == noErr;
  const recording closed = state;
  // The state is cleared before the outcome is known, so a new recording can be opened even after
  // a failed close.
  state = recording{};
  if (!written) {
    removefile(closed.scratch);
    return kErrResource;
  }
  // On failure the scratch file is dropped and the frames recorded are lost.
  if (!replacefile(closed.scratch, closed.path)) {
    removefile(closed.scratch);
    return kErrResource;
  }
  return 0;
}

short playpics(hier* context, atom* atoms, const char* source, Handle variables) {
  if (state.open) return result(kResultRecording);
  long at = 1;
  if (atoms[at].token == tkfile) ++at;
  Handle path = nullptr;
  if (const short err = evaluatetext(context, atoms, source, variables, &at, &path)) return err;
  playoptions o;
  const short err = readplayoptions(context, atoms, source, variables, at, &o);
  const std::optional<std::string> posix = err == 0 ? posixof(path) : std::nullopt;
  DisposeHandle(path);
  if (err) return err;
  FSRef ref{};
  if (!posix || RefForPath(*posix, &ref) != noErr) return result(kResultCannotOpen);
  // This is taken before the open below, which changes the current resource file.
  const SInt16 previous = CurResFile();
  HFSUniStr255 fork{};
  FSGetResourceForkName(&fork);
  SInt16 refnum = -1;
  if (FSOpenResourceFile(&ref, fork.length, fork.unicode, fsRdPermission, &refnum) != noErr || refnum == -1) {
    UseResFile(previous);
    return result(kResultCannotOpen);
  }
  WindowRef window = mainglobals.current.window;
  GrafPtr savedport = nullptr;
  GetPort(&savedport);
  if (window != nullptr) SetPort(GetWindowPort(window));
  // The file just opened is the current one, and the calls with 1 in their names look only there,
  // not in the other open resource files.
  const SInt16 count = Count1Resources(kPict);
  short outcome = 0;
  Rect last{};
  // Without a window no run starts, but the clean-up below still happens.
  for (SInt32 run = 0; window != nullptr && outcome == 0 && (o.forever || run < o.repeat); ++run) {
    // Indexes count from 1, whatever the resource ids. With 3 frames, frame 2 runs from 2 to 2,
    // while frame 5 has an upper bound of 3 and shows nothing.
    for (SInt16 index = o.frame ? o.frame : 1; index <= (o.frame ? std::min(o.frame, count) : count); ++index) {
      Handle picture = Get1IndResource(kPict, index);
      if (picture == nullptr) continue;
      last = showframe(picture, o);
      // Each picture is released once drawn, so a long sequence does not pile up in memory.
      ReleaseResource(picture);
      EconomyFlush(GetWindowPort(window), nullptr);
      if (const short aborted = isabort()) {
        outcome = aborted;
        break;
      }
      if (o.stoponclick && isclick()) {
        // -1 marks a stop by click. It ends both loops as an abort does, but becomes 0 afterwards,
        // so the script gets no error.
        outcome = -1;
        break;
      }
      if (o.delay > 0) Delay(o.delay, nullptr);
    }
  }
  if (outcome < 0) outcome = 0;
  FlushEvents(o.flushall ? everyEvent : everyEvent & ~(mDownMask | mUpMask), 0);
  CloseResFile(refnum);
  UseResFile(previous);
  SetPort(savedport);
  if (window != nullptr) {
    // Marking the last frame's area as valid keeps a window update from drawing the card over it.
    // Without keep picture the card is redrawn at once.
    if (o.keep) ValidWindowRect(window, &last);
    else drawedit(&mainglobals.current, nullptr);
  }
  return outcome;
}

// The command code reaches these methods through the hooks, so this has to run before the first
// pics command.
void installpicturesequences() {
  mediahooks.openpics = openpics;
  mediahooks.closepics = closepics;
  playhooks.playpics = playpics;
  recordhooks.recordpics = recordpics;
}
