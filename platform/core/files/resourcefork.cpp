// Resource forks kept in sidecars, opened through the Resource Manager.
#include "platform/core/files/resourcefork.h"

#include "platform/core/files/appledouble.h"
#include "platform/core/files/forks.h"
#include "platform/core/files/items.h"
#include "platform/core/resourceformat.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>

namespace {

class SidecarStorage final : public ResourceStorage {
 public:
  explicit SidecarStorage(std::string file) : file_(std::move(file)) {}

  bool readAll(std::string* bytes) override {
    auto sidecar = ReadSidecar(file_);
    if (!sidecar) return false;
    const std::string* fork = FindEntry(*sidecar, kAppleDoubleResourceFork);
    if (fork == nullptr) return false;
    *bytes = *fork;
    return true;
  }

  bool writeAll(std::string_view bytes) override {
    if (!writable()) return false;
    AppleDouble sidecar = ReadSidecar(file_).value_or(AppleDouble{});
    SetEntry(&sidecar, kAppleDoubleResourceFork, std::string(bytes));
    return WriteSidecar(file_, sidecar);
  }

  bool writable() const override {
    struct stat st {};
    return stat(file_.c_str(), &st) == 0 && !IsLocked(st) && !VolumeIsReadOnly(file_);
  }

  std::string identity() const override {
    char buffer[PATH_MAX];
    return std::string("sidecar:") + (realpath(file_.c_str(), buffer) != nullptr ? buffer : file_.c_str());
  }

 private:
  std::string file_;
};

bool isResourceForkName(UniCharCount length, const UniChar* name) {
  HFSUniStr255 resourceName;
  FSGetResourceForkName(&resourceName);
  if (length != resourceName.length || name == nullptr) return false;
  for (UniCharCount i = 0; i < length; ++i)
    if (name[i] != resourceName.unicode[i]) return false;
  return true;
}

}  // namespace

std::unique_ptr<ResourceStorage> SidecarResourceStorage(const std::string& posixFile) {
  return std::make_unique<SidecarStorage>(posixFile);
}

bool HasResourceFork(const std::string& posixFile) {
  auto sidecar = ReadSidecar(posixFile);
  return sidecar && FindEntry(*sidecar, kAppleDoubleResourceFork) != nullptr;
}

OSErr FSOpenResourceFile(const FSRef* ref, UniCharCount forkNameLength, const UniChar* forkName, SInt8 permissions,
                         SInt16* refNum) {
  if (refNum == nullptr) return paramErr;
  std::string path;
  if (OSErr err = PathOfRef(ref, &path); err != noErr) return err;
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return OSErrFromErrno(errno);
  if (S_ISDIR(st.st_mode)) return notAFileErr;
  std::unique_ptr<ResourceStorage> storage;
  if (forkNameLength == 0) {
    storage = ResourceStorageForPath(path);
  } else if (isResourceForkName(forkNameLength, forkName)) {
    if (!HasResourceFork(path)) return errFSForkNotFound;
    storage = SidecarResourceStorage(path);
  } else {
    return errFSForkNotFound;
  }
  bool wantsWrite = permissions == fsWrPerm || permissions == fsRdWrPerm;
  if (wantsWrite && !storage->writable()) return IsLocked(st) ? permErr : vLckdErr;
  short number = OpenResStorage(std::move(storage), permissions);
  if (number == -1) return ResError() != noErr ? ResError() : OSErr(ioErr);
  *refNum = number;
  return noErr;
}

OSErr FSCreateResourceFork(const FSRef* ref) {
  std::string path;
  if (OSErr err = PathOfRef(ref, &path); err != noErr) return err;
  if (HasResourceFork(path)) return dupFNErr;
  auto storage = SidecarResourceStorage(path);
  if (!storage->writable()) return permErr;
  std::string fork;
  if (OSErr err = BuildResourceFork({}, 0, {}, &fork); err != noErr) return err;
  return storage->writeAll(fork) ? noErr : ioErr;
}
