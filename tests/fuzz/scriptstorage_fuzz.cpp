// Fuzz entry of the stored-script reader ('scpt' resources): any bytes asked their storage type and
// loaded into a component of that type. Only the engine's own form has a type; a load succeeds
// exactly for the form of the component's own type; the source of a loaded script stores and
// loads again to the same source; and every script loaded is released with its component.
#include <algorithm>
#include <string>

#include "platform/core/bigendian.h"
#include "platform/core/components.h"
#include "platform/core/memory.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzsupport.h"

namespace {

std::string bytesof(const AEDesc& d) {
  std::string bytes(size_t(AEGetDescDataSize(&d)), '\0');
  AEGetDescData(&d, bytes.data(), Size(bytes.size()));
  return bytes;
}

}  // namespace

int fuzzscriptstorage(const std::uint8_t* data, std::size_t size) {
  handlebalance balance;
  Handle stored = NewHandle(Size(size));
  fuzzcheck(stored != nullptr);
  std::copy(data, data + size, *stored);
  DescType type = 0;
  const OSAError typed = OSAGetStorageType(stored, &type);
  fuzzcheck(typed == noErr ? size >= 8 && getbe32(data) == kStoredScriptTag : typed == errOSABadStorageType);
  DisposeHandle(stored);
  // The first installed component, when there is one (the replay's Resources hold the rows).
  ComponentInstance instance = OpenComponent(FindNextComponent(nullptr, nullptr));
  if (instance == nullptr) return 0;
  ComponentDescription own{};
  GetComponentInfo(FindNextComponent(nullptr, nullptr), &own, nullptr, nullptr, nullptr);
  AEDesc desc{};
  fuzzcheck(AECreateDesc(typeOSAGenericStorage, data, Size(size), &desc) == noErr);
  OSAID id = kOSANullScript;
  const OSAError loaded = OSALoad(instance, &desc, 0, &id);
  fuzzcheck((loaded == noErr) == (typed == noErr && type == own.componentSubType));
  if (loaded == noErr) {
    AEDesc source{}, again{};
    fuzzcheck(OSAGetSource(instance, id, typeChar, &source) == noErr);
    fuzzcheck(OSAStore(instance, id, typeOSAGenericStorage, 0, &again) == noErr);
    OSAID second = kOSANullScript;
    fuzzcheck(OSALoad(instance, &again, 0, &second) == noErr);
    AEDesc sourceagain{};
    fuzzcheck(OSAGetSource(instance, second, typeChar, &sourceagain) == noErr);
    fuzzcheck(bytesof(source) == bytesof(sourceagain));
    AEDisposeDesc(&source);
    AEDisposeDesc(&again);
    AEDisposeDesc(&sourceagain);
  }
  AEDisposeDesc(&desc);
  fuzzcheck(CloseComponent(instance) == noErr);
  return 0;
}
