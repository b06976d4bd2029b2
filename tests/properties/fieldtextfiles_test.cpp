// Where a file named for a field's text is found: the folders a bare name is looked for in, by
// how widely a reading looks, and the text file of a package folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/files/catalog.h"
#include "properties/fieldtextfiles.h"
#include "shell/globals.h"
#include "tests/support/tempdir.h"

namespace {

// Builds real folders in a temporary directory, points the default, application and documents
// folders of mainglobals at them, and checks which of them a lookup reaches. folderat turns a path
// into the volume and node pair those globals hold. The fixture keeps the former globals in saved_
// and puts them back afterwards, so the order of tests does not matter.
folderref folderat(const std::string& path) {
  std::filesystem::create_directories(path);
  FSRef ref{};
  Boolean isfolder = false;
  EXPECT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(path.c_str()), &ref, &isfolder), noErr);
  return folderref{ref.volume, SInt32(ref.node)};
}

class FieldTextFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    const folderref desk = folderat(dir_.file("desk")), app = folderat(dir_.file("app"));
    mainglobals.defaultvolume = desk.vref;
    mainglobals.defaultfolder = desk.dirid;
    mainglobals.appvref = app.vref;
    mainglobals.appdirid = app.dirid;
    mainglobals.documentsfolder = folderat(dir_.file("documents"));
    // With no current project, a lookup cannot depend on one left by an earlier test.
    mainglobals.current.project = nullptr;
  }
  void TearDown() override {
    mainglobals.defaultvolume = saved_.defaultvolume;
    mainglobals.defaultfolder = saved_.defaultfolder;
    mainglobals.appvref = saved_.appvref;
    mainglobals.appdirid = saved_.appdirid;
    mainglobals.documentsfolder = saved_.documents;
    mainglobals.current.project = saved_.project;
  }
  // The folder part of the name must exist already, since an ofstream creates files but not
  // directories.
  void write(const std::string& name) { std::ofstream(dir_.file(name)) << "x"; }

  TempDir dir_;
  // These initializers run when the fixture is constructed, before SetUp changes the globals, so
  // they hold the former values.
  struct {
    SInt16 defaultvolume = mainglobals.defaultvolume;
    SInt32 defaultfolder = mainglobals.defaultfolder;
    SInt16 appvref = mainglobals.appvref;
    SInt32 appdirid = mainglobals.appdirid;
    folderref documents = mainglobals.documentsfolder;
    file* project = mainglobals.current.project;
  } saved_;
};

TEST_F(FieldTextFiles, ABareNameIsLookedForInTheDefaultFolderAndWidelyInTheApplicationsAndDocuments) {
  struct row {
    const char* where;
    bool wide;
    short expected;
  };
  for (const row& r : {row{"desk", false, 0}, row{"app", false, 186}, row{"documents", false, 186},
                       row{"app", true, 0}, row{"documents", true, 0}}) {
    write(std::string(r.where) + "/notes.txt");
    fieldtextfile found;
    EXPECT_EQ(findfieldtextfile("notes.txt", r.wide, &found), r.expected) << r.where << " " << r.wide;
    // A path through folders that do not exist gets the same answer as its last part alone.
    EXPECT_EQ(findfieldtextfile("Nowhere:at all:notes.txt", r.wide, &found), r.expected) << r.where;
    // One folder at a time may hold the file: a copy left in desk would make the narrow app row
    // return 0 instead of 186.
    std::filesystem::remove(dir_.file(std::string(r.where) + "/notes.txt"));
  }
}

TEST_F(FieldTextFiles, APackageFolderGivesItsTextFileOr191) {
  std::filesystem::create_directories(dir_.file("desk/doc.rtfd"));
  fieldtextfile package, text;
  ASSERT_EQ(findfieldtextfile("doc.rtfd", false, &package), 0);
  EXPECT_TRUE(package.isfolder);
  EXPECT_EQ(packagetext(package, &text), 191);
  write("desk/doc.rtfd/TXT.rtf");
  ASSERT_EQ(packagetext(package, &text), 0);
  EXPECT_FALSE(text.isfolder);
  const FSSpec base = basespec(text);
  // The name is a Pascal string: byte 0 holds the length, here 7, and the characters start at byte
  // 1.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(base.name + 1), base.name[0]), "TXT.rtf");
  EXPECT_EQ(base.parID, SInt32(package.ref.node));
}

}  // namespace
