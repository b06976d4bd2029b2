// The toolkit's diagnostics: notes that tell a user nothing are dropped, real warnings reach
// standard error stamped as the engine's own lines.
#include "platform/gui/toolkitmessages.h"

#include "platform/gui/displayloss.h"

#include <gtest/gtest.h>

#include <QtGlobal>

#include <cstdlib>
#include <string>

namespace {

TEST(ToolkitMessages, OnlyRealWarningsReachStandardErrorStamped) {
  InstallToolkitMessageFilter();
  const struct {
    const char* message;
    bool kept;
  } cases[] = {
      {"This plugin does not support propagateSizeHints()", false},
      {"This plugin does not support raise()", false},
      {"QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-me'", false},
      {"QStandardPaths: wrong permissions on runtime directory /tmp/x, 0755 instead of 0700", true},
      {"QFont::setPointSize: Point size <= 0 (0), must be greater than 0", true},
  };
  for (const auto& c : cases) {
    testing::internal::CaptureStderr();
    qWarning("%s", c.message);
    const std::string written = testing::internal::GetCapturedStderr();
    // "%b %e %H:%M:%S " is 16 characters.
    EXPECT_EQ(written.size() > 16 ? written.substr(16) : written, c.kept ? std::string(c.message) + "\n" : "")
        << c.message;
  }
  qInstallMessageHandler(nullptr);
}

// Either wording of the X11 platform's report of a broken connection ends the process through the
// program's own way out (here, with no orderly quit set, at once with status 1), never through the
// toolkit's exit, whose teardown crashes; a look-alike is only printed.
TEST(ToolkitMessages, ABrokenDisplayConnectionEndsTheProgramItsOwnWay) {
  for (const char* message : {"The X11 connection broke (error 1). Did the X11 server die?",
                              "The X11 connection broke: I/O error (code 1)"}) {
    EXPECT_EXIT(
        {
          InstallToolkitMessageFilter();
          qWarning("%s", message);
          std::exit(7);
        },
        testing::ExitedWithCode(1), "")
        << message;
  }
  EXPECT_FALSE(DisplayLossMessage("the X11 connection broke"));
  EXPECT_FALSE(DisplayGone());
}

}  // namespace
