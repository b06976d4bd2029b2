// The stub of the GUI layer: answers it can give without the layer, the layer brought in by the
// first call of one of its routines, and a clear end when the layer cannot be had.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/core/headlessscreen.h"
#include "platform/gui/application.h"
#include "platform/gui/screens.h"
#include "platform/guiload/guiload.h"
#include "tests/support/guiapplication.h"
#include "tests/support/tempdir.h"

namespace {

bool layerloaded() {
  void* layer = dlopen(KV_GUI_LAYER, RTLD_LAZY | RTLD_NOLOAD);
  if (layer != nullptr) dlclose(layer);
  return layer != nullptr;
}

int starts = 0;

void expectheadlessscreen(const Rect& screen) {
  EXPECT_EQ(screen.top, 0);
  EXPECT_EQ(screen.left, 0);
  EXPECT_EQ(screen.bottom, kHeadlessScreenHeight);
  EXPECT_EQ(screen.right, kHeadlessScreenWidth);
}

// Run as a child of the test below: the layer comes in once per process, and stays.
TEST(GuiOnDemand, DISABLED_LoadsTheLayerAtTheFirstRoutineOfIt) {
  ASSERT_FALSE(layerloaded());
  whenheadlessguiloaded([] {
    ++starts;
    StartGuiApplication();
  });
  expectheadlessscreen(GetMainScreenBounds());
  EXPECT_FALSE(guiondisplay());
  EXPECT_FALSE(layerloaded());
  EXPECT_EQ(starts, 0);

  EXPECT_NE(GetMainDevice(), nullptr);  // the application's screen: the start ran first
  EXPECT_TRUE(layerloaded());
  EXPECT_EQ(starts, 1);
  expectheadlessscreen(GetMainScreenBounds());
  EXPECT_FALSE(guiondisplay());
  EXPECT_TRUE(StartGuiApplication());
  EXPECT_EQ(starts, 1);
}

// Run only as children of the tests below.
TEST(GuiOnDemand, DISABLED_CallsTheLayer) { GetMainDevice(); }

TEST(GuiOnDemand, DISABLED_CallsTheLayerFromAnotherThread) {
  whenheadlessguiloaded([] { StartGuiApplication(); });
  std::thread([] { GetMainDevice(); }).join();
}

struct childrun {
  int status;
  std::string errors;
};

// Runs one of the tests above in a child of this program, the environment settings before it; its
// output and errors are kept together.
childrun runchild(const std::string& test, const std::string& environment, const TempDir& folder) {
  const std::string errors = folder.path() + "/errors";
  const std::string command = environment + " '" + std::filesystem::read_symlink("/proc/self/exe").string() +
                              "' --gtest_also_run_disabled_tests --gtest_filter=GuiOnDemand." + test + " >'" + errors + "' 2>&1";
  const int status = std::system(command.c_str());
  std::ifstream in(errors);
  std::stringstream text;
  text << in.rdbuf();
  return {status, text.str()};
}

TEST(GuiOnDemand, AnswersWithoutTheLayerUntilARoutineOfItIsCalled) {
  TempDir folder;
  const childrun child = runchild("DISABLED_LoadsTheLayerAtTheFirstRoutineOfIt", "", folder);
  ASSERT_TRUE(WIFEXITED(child.status));
  EXPECT_EQ(WEXITSTATUS(child.status), 0) << child.errors;
  EXPECT_NE(child.errors.find("[  PASSED  ] 1 test."), std::string::npos) << child.errors;
}

TEST(GuiOnDemand, AProgramWithoutItsLayerSaysSoAndEnds) {
  TempDir folder;
  namespace fs = std::filesystem;
  // The stub alone, found first through the library path: no layer beside it.
  fs::copy_file(KV_GUI_STUB, fs::path(folder.path()) / fs::path(KV_GUI_STUB).filename());
  const childrun child = runchild("DISABLED_CallsTheLayer", "LD_LIBRARY_PATH='" + folder.path() + "'", folder);
  ASSERT_TRUE(WIFEXITED(child.status));
  EXPECT_EQ(WEXITSTATUS(child.status), 1);
  EXPECT_NE(child.errors.find("cannot load the GUI layer: " + folder.path()), std::string::npos) << child.errors;
}

// The application is made on the thread that registered its start, or not at all.
TEST(GuiOnDemand, ALoadFromAnotherThreadThanTheStartsSaysSoAndEnds) {
  TempDir folder;
  const childrun child = runchild("DISABLED_CallsTheLayerFromAnotherThread", "", folder);
  ASSERT_TRUE(WIFEXITED(child.status));
  EXPECT_EQ(WEXITSTATUS(child.status), 1);
  EXPECT_NE(child.errors.find("other than the one that registered the application's start"), std::string::npos)
      << child.errors;
}

}  // namespace
