// The loader behind the stub's trampolines: opens the GUI layer beside this library once and
// points every trampoline's slot at the routine of the same name.
#include "platform/guiload/guiload.h"

#include "platform/core/headlessscreen.h"
#include "platform/gui/application.h"
#include "platform/gui/screens.h"

#include <dlfcn.h>
#include <errno.h>  // program_invocation_short_name

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

// Written by the trampoline generator: one slot per routine, and their names one after the other,
// each ended by a NUL.
extern "C" void* kvguislots[];
extern "C" const char kvguinames[];
extern "C" const unsigned kvguicount;
// Called by a trampoline whose slot still points at the resolver.
extern "C" __attribute__((visibility("hidden"))) void kvguiload();

namespace {

enum class layerstate { out, loading, in };

// Held while the layer comes in; guards the registered start.
std::mutex loading;
// In only once the registered start has made the application: until then no other thread is let in.
std::atomic<layerstate> state{layerstate::out};
// The thread bringing the layer in, while it does.
std::atomic<std::thread::id> loader{};
void (*pendingstart)() = nullptr;
std::thread::id startthread;
// Decided when the headless start is registered: its application will have the headless screen.
std::atomic<bool> headlessscreenahead{false};

// The layer's own routines behind the answers given here.
bool (*layerondisplay)() = nullptr;
Rect (*layerscreenbounds)() = nullptr;

// A program that cannot have its GUI layer cannot go on: it says why and ends, without running
// exit handlers that could call into the layer again.
[[noreturn]] void fail(const std::string& what) {
  std::fflush(nullptr);
  std::fprintf(stderr, "%s: cannot load the GUI layer: %s\n", program_invocation_short_name, what.c_str());
  std::_Exit(1);
}

std::string layerpath() {
  Dl_info self{};
  if (dladdr(reinterpret_cast<void*>(&kvguiload), &self) == 0 || self.dli_fname == nullptr)
    fail("the stub library's own path is unknown");
  const std::string stub = self.dli_fname;
  const size_t slash = stub.rfind('/');
  return (slash == std::string::npos ? std::string() : stub.substr(0, slash + 1)) + KV_GUI_LIBRARY;
}

// Opens the layer and fills the slots. The routines answered here are looked up by this library's
// own names for them, so that their list is written once (CMakeLists.txt).
void load() {
  const std::string path = layerpath();
  void* layer = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
  if (layer == nullptr) fail(dlerror());
  auto routine = [&](const char* symbol) {
    void* found = dlsym(layer, symbol);
    if (found == nullptr) fail(path + " has no " + symbol);
    return found;
  };
  auto counterpart = [&](void* own) {
    Dl_info named{};
    if (dladdr(own, &named) == 0 || named.dli_sname == nullptr) fail("a routine answered by the stub has no name");
    return routine(named.dli_sname);
  };
  const char* name = kvguinames;
  for (unsigned i = 0; i < kvguicount; ++i, name += std::strlen(name) + 1) kvguislots[i] = routine(name);
  layerondisplay = reinterpret_cast<bool (*)()>(counterpart(reinterpret_cast<void*>(&guiondisplay)));
  layerscreenbounds = reinterpret_cast<Rect (*)()>(counterpart(reinterpret_cast<void*>(&GetMainScreenBounds)));
}

// Whether this thread may call the layer: it is in, or this thread is bringing it in and has its
// routines (the start runs there).
bool layerready() {
  if (state.load(std::memory_order_acquire) == layerstate::in) return true;
  return loader.load(std::memory_order_relaxed) == std::this_thread::get_id() && layerscreenbounds != nullptr;
}

}  // namespace

void kvguiload() {
  if (state.load(std::memory_order_acquire) == layerstate::in) return;
  const std::thread::id self = std::this_thread::get_id();
  // The layer opening calls back into a routine not yet in: waiting on ourselves would never end.
  if (loader.load(std::memory_order_relaxed) == self) fail("loaded again while loading");
  const std::lock_guard held(loading);
  if (state.load(std::memory_order_relaxed) == layerstate::in) return;
  // The application must be made first, and on the thread that asked for it.
  if (pendingstart != nullptr && self != startthread)
    fail("called first from a thread other than the one that registered the application's start");
  loader.store(self, std::memory_order_relaxed);
  state.store(layerstate::loading, std::memory_order_relaxed);
  load();
  // Taken before the call, so that a start that comes back here runs once.
  if (void (*start)() = std::exchange(pendingstart, nullptr)) start();
  state.store(layerstate::in, std::memory_order_release);
  loader.store(std::thread::id(), std::memory_order_relaxed);
}

void whenheadlessguiloaded(void (*start)()) {
  if (!layerready()) {
    const std::lock_guard held(loading);
    if (state.load(std::memory_order_relaxed) != layerstate::in) {
      pendingstart = start;
      startthread = std::this_thread::get_id();
      headlessscreenahead.store(!headlessscreensgiven(), std::memory_order_release);
      return;
    }
  }
  start();
}

// Answers that are fixed while the layer is out, so that asking them does not bring it in: without
// the layer no application runs, so none shows on a display; and the headless application a
// registered start makes will have the headless screen, unless the environment described others
// when the start was registered.
bool guiondisplay() { return layerready() && layerondisplay(); }

Rect GetMainScreenBounds() {
  if (!layerready()) {
    if (headlessscreenahead.load(std::memory_order_acquire)) return Rect{0, 0, kHeadlessScreenHeight, kHeadlessScreenWidth};
    kvguiload();
  }
  return layerscreenbounds();
}
