// Helpers of the fuzz entries: live-handle balance, input slicing, the GUI and a scratch folder.
#include "tests/fuzz/fuzzsupport.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/core/memory.h"
#include "platform/gui/application.h"

handlebalance::handlebalance() : before_(LiveHandleCount()) {}
handlebalance::~handlebalance() { fuzzcheck(LiveHandleCount() == before_); }

UInt8 fuzzinput::byte() {
  const auto b = take(1);
  return b.empty() ? 0 : b[0];
}

UInt16 fuzzinput::word() { return UInt16(byte() << 8 | byte()); }

std::span<const UInt8> fuzzinput::take(std::size_t count) {
  const auto taken = bytes_.first(std::min(count, bytes_.size()));
  bytes_ = bytes_.subspan(taken.size());
  return taken;
}

Handle handleof(std::span<const UInt8> bytes) {
  Handle h = NewHandle(Size(bytes.size()));
  fuzzcheck(h != nullptr);
  if (!bytes.empty()) BlockMove(bytes.data(), *h, Size(bytes.size()));
  return h;
}

std::vector<UInt8> handlebytes(Handle h) {
  const auto* p = reinterpret_cast<const UInt8*>(*h);
  return {p, p + GetHandleSize(h)};
}

void fuzzgui() {
  static int argc = 1;
  static char name[] = "kestravox_fuzz";
  static char* argv[] = {name, nullptr};
  static const bool started = [] {
    const bool ok = startgui(argc, argv, true);
    // Ends the application before the run's static objects go, which it still uses.
    if (ok) std::atexit(stopgui);
    return ok;
  }();
  fuzzcheck(started);
}

const std::string& fuzzfolder() {
  // Never destroyed: the exit handler that removes the folder runs after the statics have gone.
  static const std::string* folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "kvfuzz.XXXXXX").string();
    fuzzcheck(mkdtemp(pattern.data()) != nullptr);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(fuzzfolder(), ignored);
    });
    return new std::string(pattern);
  }();
  return *folder;
}
