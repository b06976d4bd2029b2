// Helpers of the system tests.
#include "tests/system/systemtestsupport.h"

#include "platform/core/files/hfspaths.h"
#include "platform/core/files/items.h"
#include "platform/core/files/volumes.h"
#include "platform/core/memory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

namespace {

std::string posixRelative(const std::string& relative) {
  std::string out;
  for (char c : relative) out += c == ':' ? '/' : c;
  return out;
}

}  // namespace

HFSTree::HFSTree() {
  SetMountPointsForTesting(std::vector<MountPoint>{});
  hfsroot_ = PosixPathToHFS(dir_.path()).value() + ":";
}

std::string HFSTree::hfs(const std::string& relative) const { return hfsroot_ + relative; }

std::string HFSTree::posix(const std::string& relative) const {
  return relative.empty() ? dir_.path() : dir_.path() + "/" + posixRelative(relative);
}

SInt32 HFSTree::folderid(const std::string& relative) const {
  FSRef ref;
  if (RefForPath(posix(relative), &ref) != noErr) return 0;
  return SInt32(ref.node);
}

void HFSTree::makefolder(const std::string& relative) const { ASSERT_EQ(mkdir(posix(relative).c_str(), 0755), 0); }

void HFSTree::makefile(const std::string& relative, const std::string& bytes) const {
  std::ofstream(posix(relative), std::ios::binary) << bytes;
}

Handle texthandle(const std::string& text) {
  Handle h = nullptr;
  EXPECT_EQ(PtrToHand(text.data(), &h, Size(text.size())), noErr);
  return h;
}

std::string textof(Handle h) { return h == nullptr ? "<null>" : std::string(*h, size_t(GetHandleSize(h))); }

std::string pascaltext(ConstStr255Param s) { return std::string(reinterpret_cast<const char*>(s) + 1, s[0]); }
