// The loader behind the stub's trampolines: opens the GUI layer beside this library once and
// points every trampoline's slot at the routine of the same name.
#include "platform/guiload/guiload.h"

#include "platform/core/headlessscreen.h"
#include "platform/gui/application.h"
#include "platform/gui/screens.h"

#include <dlfcn.h>
#include <errno.h>  // program_invocation_short_name

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

// Written by the trampoline generator: one slot per routine, and their names one after the other,
// each ended by a NUL.
extern "C" void* kvguislots[];
extern "C" const char kvguinames[];
extern "C" const unsigned kvguicount;
// Called by a trampoline whose slot still points at the resolver.
extern "C" __attribute__((visibility("hidden"))) void kvguiload();

namespace {

std::once_flag loading;
bool loaded = false;
void (*pendingstart)() = nullptr;

// The layer's own routines behind the answers given here (named again in CMakeLists.txt, whose
// generator leaves them out of the trampolines).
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

void load() {
  const std::string path = layerpath();
  void* layer = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
  if (layer == nullptr) fail(dlerror());
  const char* name = kvguinames;
  auto routine = [&](const char* symbol) {
    void* found = dlsym(layer, symbol);
    if (found == nullptr) fail(path + " has no " + symbol);
    return found;
  };
  for (unsigned i = 0; i < kvguicount; ++i, name += std::strlen(name) + 1) kvguislots[i] = routine(name);
  layerondisplay = reinterpret_cast<bool (*)()>(routine("_Z12guiondisplayv"));
  layerscreenbounds = reinterpret_cast<Rect (*)()>(routine("_Z19GetMainScreenBoundsv"));
  loaded = true;
  // Taken before the call, so that a start that comes back here runs once.
  if (void (*start)() = pendingstart) {
    pendingstart = nullptr;
    start();
  }
}

}  // namespace

void kvguiload() { std::call_once(loading, load); }

void whenguiloaded(void (*start)()) {
  if (loaded) {
    start();
    return;
  }
  pendingstart = start;
}

// Answers that are fixed while the layer is out, so that asking them does not bring it in: without
// the layer no application runs, so none shows on a display; and the headless application a
// registered start makes will have the headless screen, unless the environment describes others.
bool guiondisplay() { return loaded && layerondisplay(); }

Rect GetMainScreenBounds() {
  if (!loaded && pendingstart != nullptr && !headlessscreensgiven())
    return Rect{0, 0, kHeadlessScreenHeight, kHeadlessScreenWidth};
  if (!loaded) kvguiload();
  return layerscreenbounds();
}
