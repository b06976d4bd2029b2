// Tests of reading files whole and replacing them whole.
#include "platform/core/files/wholefile.h"

#include "tests/support/tempdir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Each test works in its own TempDir and judges results by what the file system holds: bytes read
// back, permission bits, and the number of folder entries, which exposes a leftover temporary.
std::size_t entriesIn(const std::string& folder) {
  return std::size_t(std::distance(std::filesystem::directory_iterator(folder), {}));
}

// A failed stat gives 0, which cannot pass for an expected mode such as 0640; the mask drops the
// file type bits.
mode_t modeOf(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

TEST(WholeFile, ReadAppendsEveryBlockAndAMissingFileSaysSo) {
  TempDir folder;
  const std::string path = folder.file("big");
  const std::string content(40000, 'k');  // more than one read block
  // The unnamed stream closes at the end of this statement, so the bytes are written before the
  // read.
  std::ofstream(path, std::ios::binary) << content;
  std::string bytes = "kept:";
  ASSERT_TRUE(ReadWholeFile(path, &bytes));
  EXPECT_EQ(bytes, "kept:" + content);

  // Cleared so that ENOENT below cannot be left over from an earlier call.
  errno = 0;
  EXPECT_FALSE(ReadWholeFile(folder.file("missing"), &bytes));
  EXPECT_EQ(errno, ENOENT);
}

TEST(WholeFile, ReplacingWritesTheBytesWithTheModeAndLeavesNoTemporary) {
  TempDir folder;
  const std::string path = folder.file("target");
  std::ofstream(path) << "old contents, longer than the new";
  ::chmod(path.c_str(), 0640);
  ASSERT_EQ(ReplacementMode(path), mode_t(0640));
  ASSERT_TRUE(ReplaceWholeFile(path, path + ".XXXXXX", "new", ReplacementMode(path)));
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(path, &bytes));
  EXPECT_EQ(bytes, "new");
  EXPECT_EQ(modeOf(path), mode_t(0640));
  EXPECT_EQ(entriesIn(folder.path()), 1u);
}

TEST(WholeFile, AFailedReplaceLeavesNothingBehind) {
  TempDir folder;
  const std::string path = folder.file("target");
  std::filesystem::create_directory(path);  // a folder cannot be renamed over by a file
  EXPECT_FALSE(ReplaceWholeFile(path, folder.file("new.XXXXXX"), "bytes", 0644));
  EXPECT_TRUE(std::filesystem::is_directory(path));
  // The one entry is the target directory itself.
  EXPECT_EQ(entriesIn(folder.path()), 1u);
  EXPECT_FALSE(ReplaceWholeFile(folder.file("no/such/file"), folder.file("no/such/file.XXXXXX"), "bytes", 0644));
}

TEST(WholeFile, ANewFileGetsTheModeTheUmaskAllows) {
  TempDir folder;
  // The umask belongs to the whole process, so it is put back below; 0666 without 027 gives 0640.
  const mode_t mask = ::umask(027);
  EXPECT_EQ(ReplacementMode(folder.file("new")), mode_t(0640));
  ::umask(mask);
}

}  // namespace
