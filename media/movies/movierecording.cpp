// Recording cards into a movie file: open movie, record movie and close movie. Each frame is the
// current card drawn as its window shows it, compressed by the movie layer's file writer.
#include "media/movies/movierecording.h"

#include <string>

#include "commands/statementparts.h"
#include "media/movies/compressionsettings.h"
#include "media/movies/moviefiles.h"
#include "media/movies/movietable.h"
#include "media/sound/soundwords.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/gworld.h"
#include "platform/media/mediaplatform.h"
#include "properties/propertyconverters.h"
#include "render/cardgeometry.h"
#include "render/cardasshown.h"
#include "script/atom.h"
#include "script/evaluator.h"
#include "shell/globals.h"
#include "store/memoryguard.h"
#include "system/capabilityprobes.h"
#include "values/conversions.h"
#include "values/fred.h"

namespace {

// Keeps one recording at a time in the shared state below. openmovie fills it from the statement's
// options and the number of the file writer, recordmovie draws the current card offscreen and
// hands its pixels to that writer, and lowclosemovie closes the writer and clears the state.
// state.open is the gate: recording and closing are refused without it, and a second open is
// refused with it. The rectangle is settled at open, so each later frame has the size the writer
// was opened with.
constexpr short kErrSyntax = 2, kErrMemory = 37, kErrEmptyRect = 66, kErrWithDialog = 137, kErrFinish = 139;
constexpr short kResultNoRecording = 4, kResultAlreadyOpen = 11;
constexpr SInt16 kDepth = 32;
constexpr SInt16 tkmoviedialog = 3038;

// writer has a meaning only while open is true; writeropen answers 0 when it fails, so 0 stands
// for no writer.
struct recording {
  bool open = false;
  int writer = 0;
  Rect rect{};
  compression settings;
};

recording state;

// The current card drawn into a new world over the rectangle (window coordinates).
GWorldPtr drawcard(const Rect& rect) {
  // The new world must be the current port while the card draws, so the old port and device are
  // kept and put back before returning. The pixels stay locked: the caller reads them, then
  // unlocks them and disposes of the world.
  CGrafPtr saved = nullptr;
  GDHandle device = nullptr;
  GetGWorld(&saved, &device);
  GWorldPtr world = nullptr;
  if (NewGWorld(&world, kDepth, &rect, nullptr, nullptr, noNewDevice) != noErr) return nullptr;
  LockPixels(GetGWorldPixMap(world));
  SetGWorld(world, nullptr);
  drawcardasshown(rect, kDepth);
  SetGWorld(saved, device);
  return world;
}

// Takes the at and with options in any order until the statement ends; a later rectangle replaces
// an earlier one. The rectangle goes straight into state.rect even if a later option fails, so
// openmovie has to put the old one back.
short readopenoptions(hier* context, atom* atoms, const char* source, Handle variables, long at, bool* dialog) {
  while (!statementends(atoms[at].token)) {
    if (atoms[at].token == tkat) {
      long used = 0;
      Rect r{};
      if (const short err = getrect(context, atoms + at + 1, source, variables, &used, &r)) return err;
      if (r.right <= r.left || r.bottom <= r.top) return kErrEmptyRect;
      state.rect = r;
      at += 1 + used;
    } else if (atoms[at].token == tkwith) {
      if (atoms[at + 1].token != tkmoviedialog) return kErrWithDialog;
      *dialog = true;
      at += 2;
    } else {
      return kErrSyntax;
    }
  }
  return 0;
}

}  // namespace

bool recordingmovie() { return state.open; }

short openmovie(hier* context, atom* atoms, const char* source, Handle variables) {
  if (!moviespresent()) return soundresult(kResultNoMovies);
  if (state.open) return soundresult(kResultAlreadyOpen);
  long at = 1;
  if (atoms[at].token == tkfile) ++at;
  fred path{};
  long used = 0;
  if (const short err = expression(context, atoms + at, source, variables, &used, &path)) return err;
  at += used;
  Handle pathtext = nullptr;
  fredtotexthand(&path, &pathtext);
  disposfred(&path);
  if (pathtext == nullptr) return kErrMemory;
  // state.rect doubles as the working rectangle. It starts as the interior of the current card's
  // window, the default without an at option, and saved goes back into it on the paths that open
  // nothing.
  const Rect saved = state.rect;
  lowgetinterior(mainglobals.current, &state.rect);
  bool dialog = false;
  short err = readopenoptions(context, atoms, source, variables, at, &dialog);
  compression settings;
  // The dialog waits until the options have been read without error, so a faulty statement does
  // not ask the user first.
  if (err == 0 && dialog && !askcompression(&settings)) {
    DisposeHandle(pathtext);
    state.rect = saved;
    return soundresult(kResultCancelled);
  }
  std::string posix;
  const mediaplatform* m = media();
  if (err == 0 && m == nullptr) err = soundresult(kResultNoMovies);
  else if (err == 0 && moviecreatepath(pathtext, &posix)) {
    const int writer = m->writeropen(posix, state.rect.right - state.rect.left, state.rect.bottom - state.rect.top,
                                     settings.codec);
    if (writer == 0) {
      err = soundresult(10);
    } else {
      state.open = true;
      state.writer = writer;
      state.settings = settings;
      clearsoundresult();
    }
  }
  DisposeHandle(pathtext);
  if (!state.open) state.rect = saved;
  return err;
}

short recordmovie(hier*, atom*, const char*, Handle) {
  if (!state.open) return soundresult(kResultNoRecording);
  if (!moviespresent()) return soundresult(kResultNoMovies);
  const SInt32 width = state.rect.right - state.rect.left, height = state.rect.bottom - state.rect.top;
  // A pixel takes kDepth / 8 = 4 bytes, so a 640 by 480 rectangle asks for 1,228,800 bytes before
  // the world is made.
  if (nomemory(Size(width) * height * (kDepth / 8))) return kErrMemory;
  GWorldPtr world = drawcard(state.rect);
  if (world == nullptr) return kErrMemory;
  PixMapHandle pixels = GetGWorldPixMap(world);
  // The row length is passed in 32-bit pixels, not bytes, and is read from the pixel map because a
  // row may be longer than the rectangle is wide.
  const bool written =
      media()->writerframe(state.writer, reinterpret_cast<const std::uint32_t*>(GetPixBaseAddr(pixels)),
                           int(GetPixRowBytes(pixels) / 4), framesduration(state.settings));
  UnlockPixels(pixels);
  DisposeGWorld(world);
  return written ? 0 : kErrMemory;
}

// The state is cleared whatever writerclose answers, so a new movie can be opened after a failed
// close. That failure is reported only when finish was asked for; with no recording open the
// answer is 0.
short lowclosemovie(bool finish) {
  if (!state.open) return 0;
  const bool closed = media()->writerclose(state.writer, finish);
  state = recording{};
  return closed || !finish ? 0 : kErrFinish;
}

short closemovie(hier*, atom* atoms, const char*, Handle) {
  // Closing every user file closes a recording without a word.
  if (atoms == nullptr) return lowclosemovie(true);
  if (!moviespresent()) return soundresult(kResultNoMovies);
  if (!state.open) return soundresult(kResultNoRecording);
  long at = 1;
  if (atoms[at].token == tkfile) ++at;
  // Further words are an error found before anything is closed, so the recording stays open.
  if (!statementends(atoms[at].token)) return kErrWordsLeft;
  return lowclosemovie(true);
}
