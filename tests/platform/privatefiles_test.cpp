// The run's private files: replaced whole, read back, and names that cannot leave the folder.
#include "platform/core/files/privatefiles.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PrivateFiles, WrittenFilesReadBackAndReplaceTheOldWhole) {
  ASSERT_TRUE(WritePrivateFile("scratch", std::string("one\0two", 7)));
  ASSERT_TRUE(WritePrivateFile("scratch", "three"));
  std::string bytes;
  ASSERT_TRUE(ReadPrivateFile("scratch", &bytes));
  EXPECT_EQ(bytes, "three");
  std::uint64_t free = 0;
  bool readonly = true;
  ASSERT_TRUE(PrivateVolumeSpace(&free, &readonly));
  EXPECT_GT(free, 0u);
  EXPECT_FALSE(readonly);
  DeletePrivateFile("scratch");
  EXPECT_FALSE(ReadPrivateFile("scratch", &bytes));
  DeletePrivateFile("scratch");  // a missing file is no error
}

TEST(PrivateFiles, NamesThatWouldLeaveTheFolderAreRefused) {
  std::string bytes;
  for (const char* name : {"", ".", "..", "../escape", "a/b"}) {
    EXPECT_FALSE(WritePrivateFile(name, "x")) << name;
    EXPECT_FALSE(ReadPrivateFile(name, &bytes)) << name;
  }
}

}  // namespace
