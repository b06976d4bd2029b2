// Effect sequences: one named visual effect run frame by frame from the image on screen to the
// new image, over our own renderers (platform/gui/effects), paced by `transtep` and `trandelay`.
//
// Description of an effect (the data of a `tran` resource), big-endian:
//   0  4  effect type: the four-character code of its renderer
//   4  2  reverse flag (i16): 0 = the first source is the image on screen and the second the
//         new image; non-zero = the two swapped
//   6  4  parameter length N (u32)
//  10  N  parameters: a flattened atom container (platform/core/atomcontainer.h) holding the
//         effect's parameter atoms, a 'what' atom naming the effect among them
// A description shorter than 10 bytes, or whose 10 + N bytes do not fit, runs no effect.
//
// Limits of our own: an effect has at most kEffectMaxFrames frames and lasts at most
// kEffectMaxNanoseconds (the period is shortened to fit), because it blocks the event loop.
#pragma once

#include "platform/core/atomcontainer.h"
#include "platform/gui/draw/gworld.h"
#include "platform/gui/effects/effectrenderers.h"

constexpr SInt32 kEffectMaxFrames = 4000;
constexpr SInt64 kEffectMaxNanoseconds = 30'000'000'000;
constexpr SInt64 kEffectDefaultPeriod = 4'166'666;  // 1/240 second, when `trandelay` is 0
constexpr size_t kEffectHeaderSize = 10;

enum : SInt16 { transitionprepare = 0, transitionrun = 1 };

// What the visual-effect driver hands over for one named effect.
struct TransitionRequest {
  PixMapHandle windowpix;     // the window's image, its port current
  PixMapHandle offscreenpix;  // the new image, its bounds moved onto the window's coordinates
  Rect rect;                  // the effect area in window coordinates
  SInt16 speed;
  SInt16 step;  // transitionprepare, or transitionrun (set up, run and release)
};

// The working record of one effect run; zeroed ({}) when the driver starts. The renderer and the
// merged description take the place of the platform's decompression sequence, image
// descriptions and time base.
struct EffectSequence {
  OSType effectType;
  EffectRenderer renderer;  // of the description's 'what' atom, null until set up
  AtomList effectDesc;      // 'what', 'src ' 1 ('srcA'), 'src ' 2 ('srcB'), then the parameters
  SInt32 frame;
  GWorldPtr worldA, worldB;
  GWorldPtr worldDest;  // partial effects render here and are copied to the window
  PixMapHandle pixA, pixB, pixDest;
  SInt32 frameCount;
  UInt32 paramLength;
  Handle params;  // the N parameter bytes until the set-up merges them
  Rect rect;      // the effect area in the sources' own coordinates
  SInt16 running;
  SInt16 partial;  // the effect area is not the whole window port
  SInt16 reverse;
};

// Called after every frame is flushed (and by the driver after every plain copy, with 0 of 0):
// the window's port, the frame and the frame count. Tests watch the frames through it.
using EffectFrameObserver = void (*)(GrafPtr window, SInt32 frame, SInt32 count);
void SetEffectFrameObserver(EffectFrameObserver observer);
void NotifyEffectFrame(GrafPtr window, SInt32 frame, SInt32 count);

// Prepares (step transitionprepare) or sets up, runs and releases (transitionrun) one effect.
void RunTransition(const TransitionRequest* request, Handle description, EffectSequence* seq);
// Splits a description: 0, or paramErr (-50) for one whose sizes do not fit (type 0 and nothing
// else then). *params gets a new handle of the N parameter bytes, null for N = 0 or when memory
// is short (the effect then runs with its defaults). Nothing happens for a null description.
OSErr unFlattenEffectInfo(Handle description, OSType* effectType, SInt16* reverse, UInt32* paramLength,
                          Handle* params);
// 0, or the error of the first step that failed (memory, malformed parameters, unknown type).
OSErr SetUpEffectSequence(const TransitionRequest* request, EffectSequence* seq);
// Produces every frame while `running` is set, paced and flushed.
void ProcessEffect(const TransitionRequest* request, EffectSequence* seq);
// Produces one frame: the renderer's result.
OSErr RunEffect(SInt32 frame, const TransitionRequest* request, EffectSequence* seq);
// Releases everything the set-up made (each reference nulled, null ones skipped); 0.
OSErr Stop(EffectSequence* seq);

// (speed + 1) × `transtep`, in 0 ... kEffectMaxFrames.
SInt32 effectframecount(SInt16 speed, SInt32 transtep);
// The least time per frame in nanoseconds: `trandelay` ticks of 1/60 s (negative as 0), 1/240 s
// for 0; shortened so that frameCount frames fit in kEffectMaxNanoseconds.
SInt64 effectperiod(SInt32 trandelay, SInt32 frameCount);
