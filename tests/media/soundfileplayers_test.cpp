// Sound-file players of the media layer made, started and closed in quick turns, as scripts that
// play files do: every call returns, whatever state the previous players' pipelines are in.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/media/mediaplatform.h"
#include "tests/support/guiapplication.h"
#include "tests/support/fixtureproject.h"
#include "tests/support/tempdir.h"

namespace {

TEST(SoundFilePlayers, OpenStartAndCloseInQuickTurnsAlwaysReturn) {
  EnsureGuiApplication();
  TempDir dir;
  const std::string tone = dir.file("tone.wav");
  std::ofstream(tone, std::ios::binary) << fixturewavbytes(440, 0.5);
  const mediaplatform* layer = media();
  ASSERT_NE(layer, nullptr);
  for (int round = 0; round < 25; ++round) {
    const int first = layer->fileopen(tone);
    ASSERT_NE(first, 0) << "round " << round;
    layer->filestart(first);
    // A second pipeline starts while the first plays, and a missing file fails beside them.
    const int second = layer->fileopen(tone);
    ASSERT_NE(second, 0) << "round " << round;
    layer->filestart(second);
    EXPECT_EQ(layer->fileopen(dir.file("missing.wav")), 0);
    // Closed while playing, one of them before it has been heard at all.
    layer->fileclose(second);
    layer->fileclose(first);
  }
}

}  // namespace
