// Helpers of the fuzz entries: live-handle balance, input slicing, drag formats and forks in memory.
#include "tests/fuzz/fuzzsupport.h"

#include <algorithm>
#include <memory>

#include "platform/core/memory.h"
#include "platform/core/resourcefile.h"
#include "shell/globals.h"
#include "shell/windowkinds.h"
#include "store/objectrecords.h"
#include "tests/support/dragdriver.h"
#include "tests/support/tempdir.h"

// Supports the fuzz entries by comparing handle counts around a scope, cutting input from the
// front, and building handles, forks, card lists and drags from the pieces. Running out of input
// is no error: reads shrink to what is left, so any byte string drives an entry to its end.
handlebalance::handlebalance() : before_(LiveHandleCount()) {}
handlebalance::~handlebalance() { fuzzcheck(LiveHandleCount() == before_); }

UInt8 fuzzinput::byte() {
  const auto b = take(1);
  return b.empty() ? 0 : b[0];
}

UInt16 fuzzinput::word() { return UInt16(byte() << 8 | byte()); }

std::span<const UInt8> fuzzinput::take(std::size_t count) {
  // Clamped to what remains; the result is a view of the caller's data, not a copy.
  const auto taken = bytes_.first(std::min(count, bytes_.size()));
  bytes_ = bytes_.subspan(taken.size());
  return taken;
}

Handle handleof(std::span<const UInt8> bytes) {
  Handle h = NewHandle(Size(bytes.size()));
  fuzzcheck(h != nullptr);
  // An empty span may have a null pointer, so nothing is copied from it.
  if (!bytes.empty()) BlockMove(bytes.data(), *h, Size(bytes.size()));
  return h;
}

std::vector<UInt8> handlebytes(Handle h) {
  const auto* p = reinterpret_cast<const UInt8*>(*h);
  return {p, p + GetHandleSize(h)};
}

const std::string& fuzzfolder() {
  static const TempDir folder;
  return folder.path();
}

namespace {
// Owns its bytes and hands out copies; writes are refused.
class memoryfork final : public ResourceStorage {
 public:
  explicit memoryfork(std::string bytes) : bytes_(std::move(bytes)) {}
  bool readAll(std::string* bytes) override {
    *bytes = bytes_;
    return true;
  }
  bool writeAll(std::string_view) override { return false; }
  bool writable() const override { return false; }

 private:
  std::string bytes_;
};
}  // namespace

short openfork(std::string bytes) { return OpenResStorage(std::make_unique<memoryfork>(std::move(bytes)), fsRdPerm); }

Handle paintcardlist(Rect r, Handle image, SInt16 colour) {
  globalrecord& g = mainglobals;
  g.lockmessages = 1;
  g.lockcursor = 1;
  g.paintindex = -1;
  g.allowemptypaint = 1;
  // Resets the whole entry, so the card list has to be assigned after this.
  g.current = wind{};
  Handle cards = NewHandleClear(sizeof(spot));
  spot& s = recordsof<spot>(cards)[0];
  s.type = stylebitmap;
  s.flags = 1;
  s.id = 1;
  s.rect = r;
  // Stores the handle itself, so the list and the caller share one image.
  s.data = image;
  s.textfont = colour;
  // The global and the returned value are the same handle, not two lists.
  g.current.cardspots = cards;
  return cards;
}

foreigndrag fuzzdragformats(fuzzinput& input, int pieces) {
  foreigndrag drag;
  for (int i = 0; i < pieces; ++i) {
    const std::size_t typelength = input.byte();
    const std::string type(textof(input.take(typelength)));
    const std::size_t length = input.word();
    // Taken before the type is tested, so a piece without a type still uses up its bytes: type
    // length 0 and 2 data bytes advance the input by 5, where the next piece starts.
    const auto bytes = input.take(length);
    if (!type.empty()) drag.formats.emplace_back(type, std::string(textof(bytes)));
  }
  return drag;
}
