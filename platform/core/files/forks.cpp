// Open forks over POSIX file descriptors, with the advisory lock of writers.
#include "platform/core/files/forks.h"

#include "platform/core/files/items.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>

namespace {

constexpr std::u16string_view kResourceForkName = u"RESOURCE_FORK";
constexpr SInt16 kFirstForkRefNum = 1;

struct OpenFork {
  int fd;
  bool writable;
  SInt64 mark;
  FSRef ref;
};

struct ForkTable {
  std::map<SInt16, OpenFork> forks;
  int failingReads = 0;
  OSErr failingReadError = noErr;
};

ForkTable& table() {
  static ForkTable t;
  return t;
}

OpenFork* findFork(SInt16 refNum) {
  auto found = table().forks.find(refNum);
  return found == table().forks.end() ? nullptr : &found->second;
}

bool newRefNum(SInt16* refNum) {
  for (SInt16 n = kFirstForkRefNum; n < INT16_MAX; ++n) {
    if (!table().forks.count(n)) {
      *refNum = n;
      return true;
    }
  }
  return false;
}

// The absolute position a mode and offset name, or -1 for a bad mode or a negative result.
SInt64 positionFor(const OpenFork& fork, UInt16 mode, SInt64 offset) {
  SInt64 base = 0;
  switch (mode & 0x3) {
    case fsAtMark: return fork.mark;
    case fsFromStart: base = 0; break;
    case fsFromMark: base = fork.mark; break;
    case fsFromLEOF: {
      struct stat st {};
      if (fstat(fork.fd, &st) != 0) return -1;
      base = st.st_size;
      break;
    }
  }
  SInt64 position = base + offset;
  return position < 0 ? -1 : position;
}

OSErr openData(const std::string& path, bool forWriting, int* fd) {
  *fd = open(path.c_str(), (forWriting ? O_RDWR : O_RDONLY) | O_CLOEXEC);
  if (*fd < 0) return OSErrFromErrno(errno);
  struct stat st {};
  if (fstat(*fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    close(*fd);
    return S_ISDIR(st.st_mode) ? OSErr(notAFileErr) : OSErr(ioErr);
  }
  if (forWriting && flock(*fd, LOCK_EX | LOCK_NB) != 0) {
    close(*fd);
    return errno == EWOULDBLOCK ? opWrErr : ioErr;
  }
  return noErr;
}

}  // namespace

OSErr FSGetDataForkName(HFSUniStr255* dataForkName) {
  if (dataForkName == nullptr) return paramErr;
  dataForkName->length = 0;
  return noErr;
}

OSErr FSGetResourceForkName(HFSUniStr255* resourceForkName) {
  if (resourceForkName == nullptr) return paramErr;
  resourceForkName->length = UInt16(kResourceForkName.size());
  for (size_t i = 0; i < kResourceForkName.size(); ++i) resourceForkName->unicode[i] = kResourceForkName[i];
  return noErr;
}

OSErr FSOpenFork(const FSRef* ref, UniCharCount forkNameLength, const UniChar* forkName, SInt8 permissions,
                 SInt16* forkRefNum) {
  if (forkRefNum == nullptr) return paramErr;
  if (forkNameLength != 0) return errFSForkNotFound;  // resource forks open through the Resource Manager
  (void)forkName;
  std::string path;
  if (OSErr err = PathOfRef(ref, &path); err != noErr) return err;
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return OSErrFromErrno(errno);
  if (S_ISDIR(st.st_mode)) return notAFileErr;
  bool wantsWrite = permissions == fsWrPermission || permissions == fsRdWrPermission;
  bool mayWrite = !IsLocked(st) && !VolumeIsReadOnly(path);
  if (wantsWrite && !mayWrite) return IsLocked(st) ? permErr : vLckdErr;
  SInt16 refNum;
  if (!newRefNum(&refNum)) return tmfoErr;
  int fd = -1;
  bool writable = wantsWrite || (permissions == fsCurPermission && mayWrite);
  OSErr err = openData(path, writable, &fd);
  // The current permission reads a file the system will not let us write (another user's); a file
  // another writer holds is busy for it too.
  if (err == permErr && permissions == fsCurPermission && writable) {
    writable = false;
    err = openData(path, false, &fd);
  }
  if (err != noErr) return err;
  table().forks[refNum] = OpenFork{fd, writable, 0, *ref};
  *forkRefNum = refNum;
  return noErr;
}

OSErr FSReadFork(SInt16 forkRefNum, UInt16 positionMode, SInt64 positionOffset, UInt32 requestCount, void* buffer,
                 UInt32* actualCount) {
  if (actualCount != nullptr) *actualCount = 0;
  OpenFork* fork = findFork(forkRefNum);
  if (fork == nullptr) return rfNumErr;
  if (buffer == nullptr && requestCount > 0) return paramErr;
  SInt64 position = positionFor(*fork, positionMode, positionOffset);
  if (position < 0) return posErr;
  auto& t = table();
  if (t.failingReads > 0) {
    --t.failingReads;
    return t.failingReadError;
  }
  UInt32 done = 0;
  while (done < requestCount) {
    ssize_t n = pread(fork->fd, static_cast<char*>(buffer) + done, requestCount - done, off_t(position + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      fork->mark = position + done;
      if (actualCount != nullptr) *actualCount = done;
      return ioErr;
    }
    if (n == 0) break;
    done += UInt32(n);
  }
  fork->mark = position + done;
  if (actualCount != nullptr) *actualCount = done;
  return done < requestCount ? eofErr : noErr;
}

OSErr FSWriteFork(SInt16 forkRefNum, UInt16 positionMode, SInt64 positionOffset, UInt32 requestCount,
                  const void* buffer, UInt32* actualCount) {
  if (actualCount != nullptr) *actualCount = 0;
  OpenFork* fork = findFork(forkRefNum);
  if (fork == nullptr) return rfNumErr;
  if (!fork->writable) return wrPermErr;
  if (buffer == nullptr && requestCount > 0) return paramErr;
  SInt64 position = positionFor(*fork, positionMode, positionOffset);
  if (position < 0) return posErr;
  UInt32 done = 0;
  OSErr err = noErr;
  while (done < requestCount) {
    ssize_t n = pwrite(fork->fd, static_cast<const char*>(buffer) + done, requestCount - done, off_t(position + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      err = OSErrFromErrno(errno);
      break;
    }
    done += UInt32(n);
  }
  fork->mark = position + done;
  if (actualCount != nullptr) *actualCount = done;
  return err;
}

OSErr FSGetForkPosition(SInt16 forkRefNum, SInt64* position) {
  OpenFork* fork = findFork(forkRefNum);
  if (fork == nullptr) return rfNumErr;
  if (position == nullptr) return paramErr;
  *position = fork->mark;
  return noErr;
}

OSErr FSSetForkPosition(SInt16 forkRefNum, UInt16 positionMode, SInt64 positionOffset) {
  OpenFork* fork = findFork(forkRefNum);
  if (fork == nullptr) return rfNumErr;
  SInt64 position = positionFor(*fork, positionMode, positionOffset);
  if (position < 0) return posErr;
  struct stat st {};
  if (fstat(fork->fd, &st) != 0) return ioErr;
  if (position > st.st_size) {
    fork->mark = st.st_size;
    return eofErr;
  }
  fork->mark = position;
  return noErr;
}

OSErr FSGetForkSize(SInt16 forkRefNum, SInt64* forkSize) {
  OpenFork* fork = findFork(forkRefNum);
  if (fork == nullptr) return rfNumErr;
  if (forkSize == nullptr) return paramErr;
  struct stat st {};
  if (fstat(fork->fd, &st) != 0) return ioErr;
  *forkSize = st.st_size;
  return noErr;
}

OSErr FSSetForkSize(SInt16 forkRefNum, UInt16 positionMode, SInt64 positionOffset) {
  OpenFork* fork = findFork(forkRefNum);
  if (fork == nullptr) return rfNumErr;
  if (!fork->writable) return wrPermErr;
  SInt64 size = positionFor(*fork, positionMode, positionOffset);
  if (size < 0) return posErr;
  if (ftruncate(fork->fd, off_t(size)) != 0) return OSErrFromErrno(errno);
  if (fork->mark > size) fork->mark = size;
  return noErr;
}

OSErr FSFlushFork(SInt16 forkRefNum) {
  OpenFork* fork = findFork(forkRefNum);
  if (fork == nullptr) return rfNumErr;
  if (fork->writable && fsync(fork->fd) != 0 && errno != EINVAL) return OSErrFromErrno(errno);
  return noErr;
}

OSErr FSCloseFork(SInt16 forkRefNum) {
  OpenFork* fork = findFork(forkRefNum);
  if (fork == nullptr) return rfNumErr;
  int result = close(fork->fd);  // also ends the writer's lock
  table().forks.erase(forkRefNum);
  return result == 0 ? noErr : ioErr;
}

OSErr FSGetForkCBInfo(SInt16 forkRefNum, FSRef* ref) {
  const OpenFork* fork = findFork(forkRefNum);
  if (fork == nullptr || ref == nullptr) return rfNumErr;
  *ref = fork->ref;
  return noErr;
}

OSErr FSRead(SInt16 refNum, long* count, void* buffer) {
  if (count == nullptr || *count < 0) return paramErr;
  UInt32 actual = 0;
  OSErr err = FSReadFork(refNum, fsAtMark, 0, UInt32(*count), buffer, &actual);
  *count = long(actual);
  return err;
}

OSErr FSWrite(SInt16 refNum, long* count, const void* buffer) {
  if (count == nullptr || *count < 0) return paramErr;
  UInt32 actual = 0;
  OSErr err = FSWriteFork(refNum, fsAtMark, 0, UInt32(*count), buffer, &actual);
  *count = long(actual);
  return err;
}

OSErr SetFPos(SInt16 refNum, SInt16 positionMode, long offset) {
  return FSSetForkPosition(refNum, UInt16(positionMode), offset);
}

OSErr GetEOF(SInt16 refNum, long* logicalEOF) {
  SInt64 size = 0;
  OSErr err = FSGetForkSize(refNum, &size);
  if (err != noErr) return err;
  if (size > 0x7FFFFFFF) return fileBoundsErr;
  *logicalEOF = long(size);
  return noErr;
}

OSErr FSClose(SInt16 refNum) { return FSCloseFork(refNum); }

bool ItemHasOpenFork(const FSRef* ref) {
  for (const auto& [number, fork] : table().forks)
    if (fork.ref.volume == ref->volume && fork.ref.node == ref->node) return true;
  return false;
}

void SimulateForkReadErrors(int count, OSErr error) {
  table().failingReads = count;
  table().failingReadError = error;
}
