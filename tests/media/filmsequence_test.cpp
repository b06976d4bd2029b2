// The frames a film run shows, in order (from 1), for the frame options that shape a run; and
// the grid a strip is cut into.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "media/films/filmlist.h"
#include "media/films/filmsequence.h"

namespace {

struct runcase {
  const char* what;
  filmrun run;
  bool descending;
  std::vector<SInt32> shown;  // from 1
};

std::vector<SInt32> framesof(filmrun run, bool descending, std::vector<bool>* passends = nullptr) {
  settlerun(&run, descending);
  std::vector<SInt32> shown;
  for (int guard = 0; guard < 100; ++guard) {
    const filmstep s = advancerun(&run);
    shown.push_back(s.index + 1);
    if (passends) passends->push_back(s.passend);
    if (s.stop) break;
  }
  return shown;
}

TEST(FilmSequence, FramesOfARun) {
  const std::vector<runcase> cases = {
      {"no frame option: frame 1 once", {}, false, {1}},
      {"1 to 5 palindrome repeat 2", {.first = 0, .last = 4, .repeat = 2, .palindrome = true}, false,
       {1, 2, 3, 4, 5, 4, 3, 2, 1, 2, 3, 4, 5, 4, 3, 2, 1}},
      {"1 to 5 descending", {.first = 0, .last = 4}, true, {5, 4, 3, 2, 1}},
      {"1 to 3 descending repeat 2", {.first = 0, .last = 2, .repeat = 2}, true, {3, 2, 1, 3, 2, 1}},
      {"2 to 4 repeat 3", {.first = 1, .last = 3, .repeat = 3}, false, {2, 3, 4, 2, 3, 4, 2, 3, 4}},
      {"one frame: palindrome and forever are off", {.first = 2, .last = 2, .forever = true, .palindrome = true}, false,
       {3}},
      {"repeat 0 still shows the run once", {.first = 0, .last = 1, .repeat = 0}, false, {1, 2}},
      {"two frames palindrome", {.first = 0, .last = 1, .palindrome = true}, false, {1, 2, 1}},
  };
  for (const runcase& c : cases) EXPECT_EQ(framesof(c.run, c.descending), c.shown) << c.what;
}

TEST(FilmSequence, ForeverRunsOnAndMarksEachPass) {
  std::vector<bool> passends;
  filmrun run{.first = 0, .last = 2, .forever = true};
  settlerun(&run, false);
  std::vector<SInt32> shown;
  for (int i = 0; i < 7; ++i) {
    const filmstep s = advancerun(&run);
    EXPECT_FALSE(s.stop);
    shown.push_back(s.index + 1);
    passends.push_back(s.passend);
  }
  EXPECT_EQ(shown, (std::vector<SInt32>{1, 2, 3, 1, 2, 3, 1}));
  EXPECT_EQ(passends, (std::vector<bool>{false, false, true, false, false, true, false}));
}

TEST(FilmSequence, AStripCutIntoFrames) {
  const filmentry grid = cutstrip(Rect{0, 0, 50, 100}, 10, 10);
  EXPECT_EQ(grid.columns, 10);
  EXPECT_EQ(grid.lastframe, 49);
  const Rect twelfth = framerect(grid, 11);
  EXPECT_EQ((std::vector<SInt16>{twelfth.left, twelfth.top, twelfth.right, twelfth.bottom}),
            (std::vector<SInt16>{10, 10, 20, 20}));
  // Without a size, and with one of 0 or less or beyond the strip, the strip is one frame.
  for (const auto& [width, height] : std::vector<std::pair<SInt16, SInt16>>{{0, 0}, {-5, -5}, {200, 80}}) {
    const filmentry whole = cutstrip(Rect{0, 0, 50, 100}, width, height);
    EXPECT_EQ(whole.width, 100);
    EXPECT_EQ(whole.height, 50);
    EXPECT_EQ(whole.columns, 1);
    EXPECT_EQ(whole.lastframe, 0);
  }
  // Frames that do not fill the strip's last column or row are not frames.
  const filmentry partial = cutstrip(Rect{0, 0, 25, 35}, 10, 10);
  EXPECT_EQ(partial.columns, 3);
  EXPECT_EQ(partial.lastframe, 5);
}

}  // namespace
