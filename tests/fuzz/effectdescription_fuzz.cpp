// Fuzz entry of effect descriptions: any bytes as a `tran` resource's data, split, their
// parameter container read and written back, and the effect run over a small window.
//
// Built as a libFuzzer target with -DKV_FUZZ=ON under clang; the render suite also drives it with
// the engine's own descriptions, mutated. A broken invariant traps, so both report it as a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/atomcontainer.h"
#include "platform/core/memory.h"
#include "render/effectsequence.h"
#include "shell/globals.h"
#include "tests/render/effectharness.h"

namespace {

void check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const long handles = LiveHandleCount();
  {
    // A container read back from its own flattened form is the same container.
    AtomList atoms;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (UnflattenAtomContainer(bytes, &atoms) == 0) {
      AtomList again;
      check(UnflattenAtomContainer(FlattenAtomContainer(atoms), &again) == 0);
      check(FlattenAtomContainer(again) == FlattenAtomContainer(atoms));
    }
  }
  Handle description = NewHandle(Size(size));
  if (!description) return 0;
  if (size > 0) BlockMove(data, *description, Size(size));
  {
    EffectHarness h(8, 4, 8, 4);
    mainglobals.transtep = 1;
    SetPort(h.window);
    // The first byte picks the speed and the rectangle: whole window or a part of it.
    const SInt16 speed = size > 0 ? SInt16(data[0] & 3) : 0;
    const Rect rect = size > 1 && (data[1] & 1) ? Rect{1, 2, 3, 7} : Rect{0, 0, 4, 8};
    TransitionRequest request{GetPortPixMap(h.window), GetGWorldPixMap(h.offscreen), rect, speed, transitionprepare};
    EffectSequence seq{};
    RunTransition(&request, description, &seq);
    check(seq.frameCount == effectframecount(speed, 1));
    check(seq.paramLength == 0 || seq.paramLength + kEffectHeaderSize <= size);
    request.step = transitionrun;
    RunTransition(&request, description, &seq);
    check(seq.worldA == nullptr && seq.worldB == nullptr && seq.worldDest == nullptr && seq.params == nullptr);
    check(h.frames.size() <= size_t(seq.frameCount));
  }
  DisposeHandle(description);
  check(LiveHandleCount() == handles);
  return 0;
}
