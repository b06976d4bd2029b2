// Loading external code from memory through a sealed memory file.
#include "externals/libraryimage.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "externals/imagecheck.h"
#include "media/regionblocks.h"
#include "platform/core/draw/region.h"
#include "platform/core/memory.h"

namespace {

// Turns a library's bytes into a callable entry point. openlibrary has the bytes checked, copies
// them to a sealed memory file, loads that through its /proc/self/fd path and lets bindlibrary
// look up the library's symbols and hand it the host table. That table's functions are how the
// library reaches the engine's handles and regions. closelibrary undoes all this and also cleans
// up when opening fails halfway.
constexpr short kNoMemory = 37;
constexpr short kNotLinked = 232;
constexpr short kNoMain = 233;
constexpr short kMainWithoutAddress = 234;

kvx_handle hostnewhandle(long size) { return NewHandle(Size(size)); }
void hostdisposehandle(kvx_handle h) {
  if (IsHandleValid(h)) DisposeHandle(h);
}
long hostgethandlesize(kvx_handle h) { return IsHandleValid(h) ? long(GetHandleSize(h)) : 0; }
int hostsethandlesize(kvx_handle h, long size) {
  if (!IsHandleValid(h) || size < 0) return paramErr;
  SetHandleSize(h, Size(size));
  return MemError();
}
int hosthandleisvalid(kvx_handle h) { return IsHandleValid(h) ? 1 : 0; }

// Made here, kept by the movie layer's registry of region blocks.
int32_t hostnewregionblock(const kvx_rect* rects, int32_t count) {
  // No rectangles means no region is made, and 0 is returned in place of a block number.
  if (rects == nullptr || count <= 0) return 0;
  RgnHandle region = NewRgn();
  RgnHandle one = NewRgn();
  for (int32_t i = 0; i < count; ++i) {
    const Rect r{rects[i].top, rects[i].left, rects[i].bottom, rects[i].right};
    RectRgn(one, &r);
    UnionRgn(region, one, region);
  }
  DisposeRgn(one);
  return addregionblock(region);
}

constexpr kvx_host kHost = {KVX_ABI_VERSION,   sizeof(kvx_host),  hostnewhandle,    hostdisposehandle,
                            hostgethandlesize, hostsethandlesize, hosthandleisvalid, hostnewregionblock};

std::string descriptorpath(int descriptor) { return "/proc/self/fd/" + std::to_string(descriptor); }

bool writeall(int descriptor, const unsigned char* bytes, std::size_t size) {
  // A write may take only part of the bytes, so the loop moves on by what was written. An
  // interrupted call is retried, while a result of 0 counts as failure, or the loop could spin
  // forever.
  while (size > 0) {
    const ssize_t written = ::write(descriptor, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes += written;
    size -= std::size_t(written);
  }
  return true;
}

// A memory file holding the bytes, sealed so that nothing can change them once checked.
int sealedcopy(const unsigned char* bytes, std::size_t size, const char* name) {
  const int descriptor = ::memfd_create(name, MFD_CLOEXEC | MFD_ALLOW_SEALING);
  if (descriptor < 0) return -1;
  // The bytes must be in before the seals go on, since F_SEAL_WRITE refuses later writes.
  if (!writeall(descriptor, bytes, size) ||
      ::fcntl(descriptor, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) != 0) {
    ::close(descriptor);
    return -1;
  }
  return descriptor;
}

// The symbol's address, and whether the library defines it at all.
void* findsymbol(void* module, const char* name, bool* defined) {
  ::dlerror();
  // A defined symbol may itself have a null address, so null alone does not mean missing; dlerror
  // decides, and was called beforehand to clear any older error.
  void* address = ::dlsym(module, name);
  *defined = address != nullptr || ::dlerror() == nullptr;
  return address;
}

// The version is compared before anything else in the library is used, and its host pointer is
// written only after every lookup has succeeded.
short bindlibrary(libraryimage* image) {
  bool defined = false;
  const auto* version = static_cast<const int32_t*>(findsymbol(image->module, "kvx_abi_version", &defined));
  if (version == nullptr || *version != KVX_ABI_VERSION) return kNotLinked;
  auto** host = static_cast<const kvx_host**>(findsymbol(image->module, "kvx_host", &defined));
  if (host == nullptr) return kNotLinked;
  void* main = findsymbol(image->module, "kvx_main", &defined);
  if (!defined) return kNoMain;
  if (main == nullptr) return kMainWithoutAddress;
  *host = &kHost;
  image->entry = reinterpret_cast<externalentry>(main);
  return 0;
}

}  // namespace

// The image is reset without being closed, so it must not hold an open library on entry.
short openlibrary(const unsigned char* bytes, std::size_t size, const char* name, libraryimage* image) {
  *image = libraryimage{};
  if (const short err = imagecheck(bytes, size); err != 0) return err;
  image->descriptor = sealedcopy(bytes, size, name);
  if (image->descriptor < 0) return kNoMemory;
  // RTLD_NOW makes an unresolved function fail here rather than at its first call; RTLD_LOCAL
  // keeps the library's symbols from serving libraries loaded later.
  image->module = ::dlopen(descriptorpath(image->descriptor).c_str(), RTLD_NOW | RTLD_LOCAL);
  if (image->module == nullptr) {
    closelibrary(image);
    return kNotLinked;
  }
  if (const short err = bindlibrary(image); err != 0) {
    closelibrary(image);
    return err;
  }
  return 0;
}

void closelibrary(libraryimage* image) {
  if (image->module != nullptr) ::dlclose(image->module);
  image->module = nullptr;
  image->entry = nullptr;
  if (image->descriptor < 0) return;
  const std::string path = descriptorpath(image->descriptor);
  // RTLD_NOLOAD yields a handle only if the library is still resident, and that handle counts as a
  // reference, so it is given back below.
  if (void* still = ::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD)) {
    // Something else holds the library: keep its file, so that its number is never reused.
    ::dlclose(still);
    return;
  }
  ::close(image->descriptor);
  image->descriptor = -1;
}
