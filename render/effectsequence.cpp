// Effect sequences: one named visual effect run frame by frame over our own renderers.
#include "render/effectsequence.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/copybits.h"
#include "platform/gui/draw/drawnotice.h"
#include "platform/gui/draw/pattern.h"
#include "platform/gui/draw/port.h"
#include "platform/core/draw/region.h"
#include "render/economyflush.h"
#include "shell/globals.h"

namespace {

constexpr OSErr kParamErr = -50;
constexpr OSType kWhat = fourcc("what");
constexpr OSType kSource = fourcc("src ");

EffectFrameObserver frameobserver = nullptr;

// A 32-bit world over r; 0 or the world's error.
OSErr newsourceworld(const Rect& r, GWorldPtr* world, PixMapHandle* pix) {
  // On failure the reference is set to null, so Stop can run after a set-up that got only part of
  // the way.
  const OSErr err = NewGWorld(world, 32, &r, nullptr, nullptr, 0);
  if (err != 0) {
    *world = nullptr;
    return err;
  }
  *pix = GetGWorldPixMap(*world);
  return 0;
}

void disposeworld(GWorldPtr* world, PixMapHandle* pix) {
  if (*world) DisposeGWorld(*world);
  *world = nullptr;
  *pix = nullptr;
}

// The effect description: our 'what' and the two sources, then the parameters, whose own
// 'what' replaces ours. False for parameters that are not a well-formed container.
bool buildeffectdesc(EffectSequence* seq) {
  // The header's type takes the first position, which the replacement of 'what' below relies on.
  seq->effectDesc = {LongAtom(kWhat, 1, seq->effectType), LongAtom(kSource, 1, fourcc("srcA")),
                     LongAtom(kSource, 2, fourcc("srcB"))};
  if (!seq->params) return true;
  AtomList params;
  const OSErr err = UnflattenAtomContainer(std::string_view(*seq->params, size_t(GetHandleSize(seq->params))), &params);
  // The handle is released before the result is checked, so success and failure both leave params
  // null and Stop does not free it again.
  DisposeHandle(seq->params);
  seq->params = nullptr;
  if (err != 0) return false;
  const auto what = std::find_if(params.begin(), params.end(), [](const AtomNode& a) { return a.type == kWhat; });
  if (what != params.end()) {
    // The parameters' 'what' goes to the front and is then erased from its old place, so the
    // insertion below does not add it twice.
    seq->effectDesc.front() = *what;
    params.erase(what);
  }
  seq->effectDesc.insert(seq->effectDesc.end(), params.begin(), params.end());
  return true;
}

// The period counts from the start of the frame, so rendering time is included: with a period of
// 16 ms and 5 ms of rendering, it sleeps for about 11 ms. A frame that overruns is followed at
// once by the next.
void waitrest(std::chrono::steady_clock::time_point start, SInt64 period) {
  const auto end = start + std::chrono::nanoseconds(period);
  if (std::chrono::steady_clock::now() < end) std::this_thread::sleep_until(end);
}

}  // namespace

void SetEffectFrameObserver(EffectFrameObserver observer) { frameobserver = observer; }

void NotifyEffectFrame(GrafPtr window, SInt32 frame, SInt32 count) {
  if (frameobserver) frameobserver(window, frame, count);
}

SInt32 effectframecount(SInt16 speed, SInt32 transtep) {
  // Speed 3 with a transtep of 10 gives 40 frames, and speed -1 gives none. The product is formed
  // in 64 bits so that it cannot overflow before it is clamped.
  const SInt64 frames = (SInt64(speed) + 1) * transtep;
  return SInt32(std::clamp<SInt64>(frames, 0, kEffectMaxFrames));
}

// A trandelay of 2 gives 33,333,333 ns. At 4000 frames the cap is 30,000,000,000 / 4000 =
// 7,500,000 ns, so that delay would be cut to 7.5 ms a frame. Zero frames skip the division.
SInt64 effectperiod(SInt32 trandelay, SInt32 frameCount) {
  // Ticks of 1/60 s in nanoseconds, in 64 bits: 100,000,000 / 6 per tick.
  const SInt64 period = trandelay > 0 ? SInt64(trandelay) * 100'000'000 / 6 : kEffectDefaultPeriod;
  return frameCount > 0 ? std::min(period, kEffectMaxNanoseconds / frameCount) : period;
}

OSErr unFlattenEffectInfo(Handle description, OSType* effectType, SInt16* reverse, UInt32* paramLength,
                          Handle* params) {
  // Leaves the outputs untouched, whereas every later return has set them first.
  if (!description) return 0;
  *effectType = 0;
  *reverse = 0;
  *paramLength = 0;
  *params = nullptr;
  const size_t size = size_t(GetHandleSize(description));
  if (size < kEffectHeaderSize) return kParamErr;
  const char* bytes = *description;
  const UInt32 length = getbe32(bytes + 6);
  // Comparing with the size less the header avoids a sum that could wrap; the check above keeps
  // the subtraction from going below zero. A 30-byte description may declare 20 parameter bytes
  // but not 21.
  if (length > size - kEffectHeaderSize) return kParamErr;
  *effectType = getbe32(bytes);
  *reverse = getbe16s(bytes + 4);
  if (length == 0) return 0;
  // The bytes are copied out; without room the effect runs with its defaults.
  Handle copy = NewHandle(Size(length));
  if (!copy) return 0;
  // The description is dereferenced again because NewHandle may have moved its block, which would
  // make the pointer in bytes stale.
  BlockMove(*description + kEffectHeaderSize, *copy, Size(length));
  *paramLength = length;
  *params = copy;
  return 0;
}

// Called twice with the same seq: the prepare step fills in type, parameters, frame count and
// partial, and the run step relies on them. The window's port must be current both times, since
// its bounds decide whether the effect is partial.
void RunTransition(const TransitionRequest* request, Handle description, EffectSequence* seq) {
  GrafPtr port = CurrentPort();
  Rect portbounds;
  GetPortBounds(port, &portbounds);
  if (request->step == transitionprepare) {
    unFlattenEffectInfo(description, &seq->effectType, &seq->reverse, &seq->paramLength, &seq->params);
    seq->frameCount = effectframecount(request->speed, mainglobals.transtep);
    seq->partial = !EqualRect(&request->rect, &portbounds);
    return;
  }
  if (seq->partial) {
    seq->rect = request->rect;
    // The sources start at the origin: an area with left 100, top 40, right 400 and bottom 240
    // becomes 0, 0, 300, 200.
    OffsetRect(&seq->rect, SInt16(-seq->rect.left), SInt16(-seq->rect.top));
  } else {
    seq->rect = portbounds;
  }
  if (SetUpEffectSequence(request, seq) == 0) {
    seq->running = 1;
    ProcessEffect(request, seq);
  }
  // Runs whether or not the set-up succeeded, because a failed set-up returns without releasing
  // the worlds it had already made.
  Stop(seq);
}

OSErr SetUpEffectSequence(const TransitionRequest* request, EffectSequence* seq) {
  if (EmptyRect(&seq->rect)) return kParamErr;
  if (const OSErr err = newsourceworld(seq->rect, &seq->worldA, &seq->pixA)) return err;
  if (const OSErr err = newsourceworld(seq->rect, &seq->worldB, &seq->pixB)) return err;
  // Only a partial effect needs a world to render into; otherwise the renderer writes to the
  // window's pixels.
  if (seq->partial)
    if (const OSErr err = newsourceworld(seq->rect, &seq->worldDest, &seq->pixDest)) return err;
  const BitMap* onscreen = *request->windowpix;
  const BitMap* newimage = *request->offscreenpix;
  // Only the two pointers change places, so a reversed effect gets the new image as source A and
  // the image on screen as source B.
  if (seq->reverse) std::swap(onscreen, newimage);
  // Both images are copied before the first frame, because the frames overwrite the window that
  // one of them comes from.
  CopyBitsUnclipped(onscreen, *seq->pixA, &request->rect, &seq->rect, srcCopy);
  CopyBitsUnclipped(newimage, *seq->pixB, &request->rect, &seq->rect, srcCopy);
  if (!buildeffectdesc(seq)) return kParamErr;
  // The type is read from the merged description, not from effectType, so a 'what' atom among the
  // parameters decides the renderer.
  seq->renderer = FindEffectRenderer(OSType(AtomLong(seq->effectDesc, kWhat, 0)));
  return seq->renderer ? 0 : kParamErr;
}

void ProcessEffect(const TransitionRequest* request, EffectSequence* seq) {
  const SInt64 period = effectperiod(mainglobals.trandelay, seq->frameCount);
  // Frames count from 1 to frameCount inclusive, so the last one is handed over with frame equal
  // to count. With a count of 0 nothing is drawn, and a failing frame ends the run.
  for (SInt32 frame = 1; seq->running && frame <= seq->frameCount; ++frame) {
    const auto start = std::chrono::steady_clock::now();
    if (RunEffect(frame, request, seq) != 0) break;
    waitrest(start, period);
  }
  seq->running = 0;
}

OSErr RunEffect(SInt32 frame, const TransitionRequest* request, EffectSequence* seq) {
  seq->frame = frame;
  EffectFrame job;
  job.a = *seq->pixA;
  job.b = *seq->pixB;
  job.dest = seq->partial ? *seq->pixDest : *request->windowpix;
  job.rect = seq->rect;
  job.frame = frame;
  job.count = seq->frameCount;
  job.params = &seq->effectDesc;
  const OSErr err = seq->renderer(job);
  if (err != 0) return err;
  GrafPtr window = CurrentPort();
  if (seq->partial) {
    Pattern white;
    BackPat(GetQDGlobalsWhite(&white));
    // Maps the area from the world's origin back to its place in the window.
    CopyBits(*seq->pixDest, GetPortBitMapForCopyBits(window), &seq->rect, &request->rect, srcCopy, nullptr);
  } else {
    // The renderer wrote the window's pixels itself: the port learns of them as of any drawing,
    // or the flush below has nothing dirty to show and the window stays on an earlier frame.
    NotePixelsDrawn(*request->windowpix, RegionOfRect(seq->rect));
  }
  // May put the flush off when the window was flushed within the last 1/30 second. At the default
  // period of 1/240 second, several frames can therefore be drawn between two flushes.
  EconomyFlush(window, nullptr);
  NotifyEffectFrame(window, frame, seq->frameCount);
  return 0;
}

// Each reference is cleared as it is released, so calling this again, or after a partial set-up,
// frees nothing twice.
OSErr Stop(EffectSequence* seq) {
  if (seq->params) DisposeHandle(seq->params);
  seq->params = nullptr;
  seq->effectDesc.clear();
  seq->renderer = nullptr;
  disposeworld(&seq->worldA, &seq->pixA);
  disposeworld(&seq->worldB, &seq->pixB);
  disposeworld(&seq->worldDest, &seq->pixDest);
  return 0;
}
