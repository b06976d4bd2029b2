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

// One test, in steps: the layer comes in once per process.
TEST(GuiOnDemand, AnswersWithoutTheLayerUntilARoutineOfItIsCalled) {
  ASSERT_FALSE(layerloaded());
  whenguiloaded([] {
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

// Run only as the child of the test below.
TEST(GuiOnDemand, DISABLED_CallsTheLayer) { GetMainDevice(); }

TEST(GuiOnDemand, AProgramWithoutItsLayerSaysSoAndEnds) {
  TempDir folder;
  namespace fs = std::filesystem;
  // The stub alone, found first through the library path: no layer beside it.
  fs::copy_file(KV_GUI_STUB, fs::path(folder.path()) / fs::path(KV_GUI_STUB).filename());
  const std::string errors = folder.path() + "/errors";
  const std::string command = "LD_LIBRARY_PATH='" + folder.path() + "' '" + fs::read_symlink("/proc/self/exe").string() +
                              "' --gtest_also_run_disabled_tests --gtest_filter=GuiOnDemand.DISABLED_CallsTheLayer >/dev/null 2>'" +
                              errors + "'";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  std::ifstream in(errors);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("cannot load the GUI layer: " + folder.path()), std::string::npos) << text.str();
}

}  // namespace
