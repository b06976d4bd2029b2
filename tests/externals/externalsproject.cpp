// The project of the externals' tests.
#include "tests/externals/externalsproject.h"

#include "externals/codelife.h"
#include "externals/projectcode.h"
#include "externals/routinetable.h"
#include "externals/xcall.h"
#include "platform/core/files/catalog.h"
#include "platform/core/files/wholefile.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "shell/globals.h"
#include "store/objectcache.h"
#include "store/projectroutes.h"
#include "tests/support/scripttesting.h"

// Sets up, opens and closes the project that the externals' tests share through their base class,
// and supplies the bytes of built example libraries. SetUp installs the opening and closing hooks
// and finds the folder's volume and node; a test then calls write and open, in that order, on the
// same name. run and result both read mainglobals.resulttext, which SetUp makes and TearDown
// disposes.
std::string examplelibrary(const std::string& name) {
  std::string bytes;
  EXPECT_TRUE(ReadWholeFile(std::string(KV_EXTERNALS_DIR) + "/" + name + ".kvx/" + name + ".so", &bytes));
  return bytes;
}

void ExternalsProject::SetUp() {
  ASSERT_EQ(resetevaluatorstate(), 0);
  initcarbonprocs();
  initxcmdinfo();
  mainglobals.resulttext = NewHandle(0);
  projecthooks.openexternals = xinit;
  projecthooks.closeexternals = closeprojectcode;
  FSRef folder{};
  Boolean isfolder = false;
  ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(dir_.path().c_str()), &folder, &isfolder), noErr);
  volume_ = folder.volume;
  folder_ = SInt32(folder.node);
  SetPascal(name_, "Code");
}

void ExternalsProject::TearDown() {
  // The depth goes to 0 first, so that closing does not take an external to be still running. The
  // hooks are cleared only after close, while the closing hook can still be needed.
  mainglobals.xcalldepth = 0;
  close();
  killcondemnedaways();
  projecthooks.openexternals = nullptr;
  projecthooks.closeexternals = nullptr;
  DisposeHandle(mainglobals.resulttext);
  mainglobals.resulttext = nullptr;
}

void ExternalsProject::write(const fixtureproject& p, fixtureids* ids) {
  ASSERT_EQ(writefixtureproject(p, volume_, folder_, name_, ids), noErr);
}

void ExternalsProject::open() {
  project_ = reinterpret_cast<file*>(NewPtrClear(sizeof(file)));
  ASSERT_EQ(openvir(volume_, folder_, name_, project_), noErr);
  mainglobals.current.project = project_;
}

void ExternalsProject::close() {
  if (project_ == nullptr) return;
  mainglobals.current.project = nullptr;
  closevir(project_);
  project_ = nullptr;
}

std::string ExternalsProject::result() const {
  return std::string(*mainglobals.resulttext, size_t(GetHandleSize(mainglobals.resulttext)));
}

std::string ExternalsProject::run(std::string_view statement) {
  // Emptied first, so an external that leaves no answer does not seem to repeat an earlier one.
  SetHandleSize(mainglobals.resulttext, 0);
  tokenizedscript script(statement);
  short found = 0;
  EXPECT_EQ(xlookup(nullptr, script.token(0), script.chars(), nullptr, &found, nullptr), 0);
  return found != 0 ? result() : "not found";
}
