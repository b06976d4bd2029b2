// A project's code directory built as it opens, and the import of resources its fork lists.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "externals/codelife.h"
#include "externals/coderecords.h"
#include "externals/projectcode.h"
#include "externals/routinetable.h"
#include "externals/xcall.h"
#include "platform/core/files/catalog.h"
#include "platform/core/files/wholefile.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/core/resourcefile.h"
#include "shell/globals.h"
#include "store/objectcache.h"
#include "store/projectrecord.h"
#include "store/projectroutes.h"
#include "store/resourcebook.h"
#include "system/projectfile.h"
#include "tests/externals/externalsproject.h"
#include "tests/support/fixtureproject.h"
#include "tests/support/scripttesting.h"
#include "tests/support/tempdir.h"
#include "values/namekeys.h"

namespace fs = std::filesystem;

namespace {

// Tests write a fixture project to disk, open it, then compare three places: the code directory in
// memory, the project's store and the resource fork of its file.
class ProjectCode : public ExternalsProject {
 protected:
  // Only the write bits go, for owner, group and others. Reading stays allowed, so the project
  // still opens.
  void lock() {
    fs::permissions(dir_.path() + "/Code", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
  }

  // The records are copied out of the handle, so the result does not depend on the block staying
  // in place. The directory must exist: a project opened for a reference has a null codedir until
  // it is claimed, and this would dereference it.
  std::vector<XCodeRecord> directory() const {
    const auto* first = reinterpret_cast<const XCodeRecord*>(*project_->codedir);
    return {first, first + project_->codedircount};
  }
  std::string named(const XCodeRecord& record) const {
    Str255 name;
    EXPECT_EQ(namevir(project_, SInt32(record.storeid), name), noErr);
    return std::string(PascalView(name));
  }
  bool instore(OSType type, const char* name) {
    Str255 pname;
    SetPascal(pname, name);
    SInt32 id = 0;
    UInt32 key = 0;
    // The store is searched by type, name and the key derived from the name, so the key has to be
    // made first.
    getkey(pname, &key);
    return lowrez(project_, type, pname, key, &id, nullptr) != 0;
  }
  // The names of the resources of the type in the project file's own fork.
  std::vector<std::string> infork(OSType type) {
    // Count1Resources and Get1IndResource look only in the current resource file, so the fork is
    // made current for the count and the caller's file is put back afterwards. A fork that cannot
    // be opened gives an empty list, just like one without resources of the type.
    const short current = CurResFile();
    SInt16 fork = 0;
    std::vector<std::string> names;
    if (fspopenresfile(volume_, folder_, name_, fsRdPerm, &fork) != 0) return names;
    UseResFile(fork);
    for (short i = 1; i <= Count1Resources(type); ++i) {
      Handle h = Get1IndResource(type, i);
      short id = 0;
      ResType got = 0;
      Str255 name;
      GetResInfo(h, &id, &got, name);
      // The name is copied before CloseResFile, which releases the fork's resources. Indexes run
      // from 1, not 0.
      names.emplace_back(PascalView(name));
    }
    CloseResFile(fork);
    UseResFile(current);
    return names;
  }

};

// Five resources give three records. The fragment "echo" at 128 gives way to the library "ECHO" at
// 131, whose name differs only in case, and the PICT is no code although it is also called "echo".
// What remains keeps the order 129, 131, 132.
TEST_F(ProjectCode, TheDirectoryListsCodeInBookOrderWithLibrariesShadowingFragments) {
  fixtureproject p;
  addresource(p, fourcc("Xcmd"), 128, "echo", "a PowerPC fragment");
  addresource(p, fourcc("XFcn"), 129, "upper", examplelibrary("upper"));
  addresource(p, fourcc("PICT"), 130, "echo", "not code");
  addresource(p, fourcc("XCmd"), 131, "ECHO", examplelibrary("echo"));
  addresource(p, fourcc("Xrtn"), 132, "idle", "a fragment no library shadows");
  write(p);
  open();
  const std::vector<XCodeRecord> records = directory();
  ASSERT_EQ(records.size(), 3u);
  const struct {
    SInt8 kind;
    SInt8 calltype;
    const char* name;
  } expected[] = {{kCodeLibraryXfcn, kCallFunction, "upper"},
                  {kCodeLibraryXcmd, kCallCommand, "ECHO"},
                  {kCodeFragmentXrtn, kCallFunction, "idle"}};
  for (size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(records[i].kind, expected[i].kind) << i;
    EXPECT_EQ(records[i].calltype, expected[i].calltype) << i;
    EXPECT_EQ(named(records[i]), expected[i].name) << i;
    EXPECT_EQ(records[i].owner, project_);
    // Opening only lists the code; no record holds loaded code yet.
    EXPECT_EQ(records[i].code, nullptr);
  }
  EXPECT_EQ(run("echo 1,2"), "2:1,2");  // no load: the project's own code
  // A table built afresh is compared byte for byte with the one that opening the project left in
  // the globals.
  std::array<routine, kToolboxEntries> toolbox;
  buildtoolbox(&toolbox);
  ASSERT_NE(mainglobals.carbonprocsaddr, nullptr);
  EXPECT_EQ(std::memcmp(mainglobals.carbonprocsaddr, toolbox.data(), sizeof toolbox), 0);
}

// Shadowing takes out fragments only, so both libraries keep their records. The second holds the
// code of "upper" under the name "echo"; the answer "1:a", a count and the arguments, is that of
// the real echo.
TEST_F(ProjectCode, OfTwoLibrariesOfOneNameTheFirstInBookOrderRuns) {
  fixtureproject p;
  addresource(p, fourcc("XCmd"), 128, "echo", examplelibrary("echo"));
  addresource(p, fourcc("XCmd"), 129, "echo", examplelibrary("upper"));
  write(p);
  open();
  EXPECT_EQ(directory().size(), 2u);
  EXPECT_EQ(run("echo \"a\""), "1:a");
}

TEST_F(ProjectCode, TheToolboxTableIsBuiltOnceForTheRun) {
  write(fixtureproject{});
  open();
  // The address is kept across the close, as the table belongs to the run and not to the project.
  void* const table = mainglobals.carbonprocsaddr;
  close();
  open();
  EXPECT_EQ(mainglobals.carbonprocsaddr, table);
}

// A project with an import still to do: its flags are 1 | 4 = 5, its store holds an "echo" that is
// plain text and could not run, and its fork holds the list, STR# 998, with two libraries. A list
// entry is a four-character type followed directly by the name, as in "XCmdecho".
fixtureproject importing(std::vector<std::string> list) {
  fixtureproject p;
  p.flags = 1 | 4;  // the import flag and a script's flag
  addresource(p, fourcc("XCmd"), 128, "echo", "an older copy");
  p.forkresources = {{fourcc("STR#"), 998, "", fixturestringlist(list)},
                     {fourcc("XCmd"), 200, "echo", examplelibrary("echo")},
                     {fourcc("XCmd"), 201, "kept", examplelibrary("echo")}};
  return p;
}

TEST_F(ProjectCode, AWritableProjectImportsWhatItsForkListsOnce) {
  // Only the first entry can be imported. "XCmdmissing" and "PICTnone" name nothing in the fork
  // and "XCm" is shorter than a type; such entries are passed over without stopping the import.
  write(importing({"XCmdecho", "XCmdmissing", "XCm", "PICTnone"}));
  open();
  // Of 5, only the import bit 1 is cleared; the script's flag 4 has to survive.
  EXPECT_EQ(project_->header.projectflags, 4u);
  EXPECT_EQ(run("echo \"a\",\"b\""), "2:a,b");  // the imported code, not the older copy
  EXPECT_EQ(directory().size(), 1u);
  // What was imported leaves the fork, and the list goes with it. "kept" was not listed, so it
  // stays.
  EXPECT_EQ(infork(fourcc("XCmd")), std::vector<std::string>{"kept"});
  EXPECT_TRUE(infork(fourcc("STR#")).empty());
  close();
  open();  // the flag stays clear: nothing more is imported
  EXPECT_EQ(project_->header.projectflags, 4u);
  EXPECT_TRUE(instore(fourcc("XCmd"), "echo"));
  EXPECT_EQ(directory().size(), 1u);
}

// Without write access the import is put off whole: the flags stay at 5, and both libraries and
// the list remain in the fork for a later open.
TEST_F(ProjectCode, ALockedProjectImportsNothingAndKeepsItsFlag) {
  write(importing({"XCmdecho"}));
  lock();
  open();
  EXPECT_EQ(project_->header.projectflags, 5u);
  EXPECT_EQ(infork(fourcc("XCmd")).size(), 2u);
  EXPECT_EQ(infork(fourcc("STR#")).size(), 1u);
}

TEST_F(ProjectCode, AProjectOpenedForAReferenceListsAndImportsNothingUntilClaimed) {
  fixtureproject p = importing({"XCmdecho"});
  // A library in the store itself, so "not found" below comes from the missing directory and not
  // from a missing resource.
  addresource(p, fourcc("XCmd"), 129, "other", examplelibrary("echo"));
  write(p);
  project_ = reinterpret_cast<file*>(NewPtrClear(sizeof(file)));
  // Set before openvir, since the opening itself has to skip the directory and the import. The
  // fixture's open() is not used here, so the test also sets the current project.
  project_->referenceonly = 1;
  ASSERT_EQ(openvir(volume_, folder_, name_, project_), noErr);
  mainglobals.current.project = project_;
  EXPECT_EQ(project_->codedir, nullptr);
  EXPECT_EQ(run("other"), "not found");
  EXPECT_EQ(project_->header.projectflags, 5u);
  EXPECT_EQ(infork(fourcc("XCmd")).size(), 2u);
  // Claiming does what the opening left out: the flags go from 5 to 4, and the directory lists the
  // imported "echo" and "other".
  claimvir(project_);
  EXPECT_EQ(project_->referenceonly, 0);
  EXPECT_EQ(project_->header.projectflags, 4u);
  EXPECT_EQ(directory().size(), 2u);
  EXPECT_EQ(run("other 1"), "1:1");
}

TEST_F(ProjectCode, AFlaggedProjectWithoutAForkClearsItsFlag) {
  fixtureproject p;
  // The flag promises an import, but there is no fork to read a list from. It is cleared all the
  // same, and this is checked on the project as opened again, not on the record the first opening
  // left in memory.
  p.flags = 1;
  write(p);
  open();
  close();
  open();
  EXPECT_EQ(project_->header.projectflags, 0u);
}

}  // namespace
