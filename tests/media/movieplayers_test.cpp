// Movie players of the media layer made, played and closed in quick turns, as scripts that play
// movies do: every call returns, whatever state the other movies' pipelines are in.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/media/mediaplatform.h"
#include "tests/media/fixturemovie.h"
#include "tests/support/guiapplication.h"
#include "tests/support/tempdir.h"

namespace {

TEST(MoviePlayers, AMovieInAFolderWhoseNameHoldsASpaceIsWrittenAndOpens) {
  EnsureGuiApplication();
  TempDir dir;
  ASSERT_TRUE(std::filesystem::create_directory(dir.file("a folder")));
  const std::string movie = dir.file("a folder/red 1.mov");
  ASSERT_TRUE(writefixturemovie(movie));
  int error = 1;
  const int player = media()->movieopen(movie, &error);
  ASSERT_NE(player, 0) << "error " << error;
  media()->movieclose(player);
}

TEST(MoviePlayers, OpenPlayAndCloseInQuickTurnsAlwaysReturn) {
  EnsureGuiApplication();
  TempDir dir;
  const mediaplatform* layer = media();
  ASSERT_NE(layer, nullptr);
  const std::string movie = dir.file("red.mov");
  ASSERT_TRUE(writefixturemovie(movie));
  std::ofstream(dir.file("text.mov")) << "not a movie";
  for (int round = 0; round < 25; ++round) {
    int error = 1;
    const int first = layer->movieopen(movie, &error);
    ASSERT_NE(first, 0) << "round " << round << ", error " << error;
    layer->movieplay(first);
    // A second pipeline starts while the first plays, and files that hold no movie fail beside them.
    const int second = layer->movieopen(movie, &error);
    ASSERT_NE(second, 0) << "round " << round << ", error " << error;
    layer->movieplay(second);
    EXPECT_EQ(layer->movieopen(dir.file("missing.mov"), &error), 0);
    EXPECT_EQ(error, -43);
    EXPECT_EQ(layer->movieopen(dir.file("text.mov"), &error), 0);
    EXPECT_EQ(error, -2048);
    // Closed while playing, one of them before it has shown more than its first frame.
    layer->movieclose(second);
    layer->movieclose(first);
  }
}

}  // namespace
