// A process whose application outlives the toolkit's sound engine (it ends in an exit handler
// registered before the engine was made, as in the test programs) exits cleanly while the media
// layer's sound streams are open: each is ended on its own thread before the engine goes.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "platform/media/mediaplatform.h"
#include "tests/support/guiapplication.h"

namespace {

using namespace std::chrono_literals;

// The exit handlers registered before the media layer came in run after the toolkit's sound
// engine has gone: a slow one (the application's end, say) leaves the layer's threads time to
// reach it.
void slowexithandler() { std::this_thread::sleep_for(100ms); }

struct openstreams {
  const char* name;
  std::function<void(const mediaplatform*)> open;
};

// Speech on its channel heard back by the recognizer, which is then closed; the channel stays open.
void speechheard(const mediaplatform* layer) {
  pcmbuffer speech;
  ASSERT_EQ(layer->speak("go to next card", "", 0, 0, false, &speech), 0);
  layer->channelqueue(4, std::move(speech), nullptr, nullptr);
  ASSERT_TRUE(layer->recogopen());
  ASSERT_EQ(layer->recogsetphrases({"close all windows", "go to next card"}), 0);
  ASSERT_TRUE(layer->recogstart());
  std::this_thread::sleep_for(100ms);
  layer->recogstop();
  layer->recogclose();
}

void listening(const mediaplatform* layer) {
  ASSERT_TRUE(layer->recogopen());
  ASSERT_EQ(layer->recogsetphrases({"go to next card"}), 0);
  ASSERT_TRUE(layer->recogstart());
  std::this_thread::sleep_for(100ms);
}

void recording(const mediaplatform* layer) {
  ASSERT_TRUE(layer->recordstart(22254));
  std::this_thread::sleep_for(100ms);
}

void openthenexit(const openstreams& streams) {
  std::atexit(slowexithandler);
  EnsureGuiApplication();
  streams.open(media());
  std::exit(testing::Test::HasFailure() ? 3 : 0);
}

TEST(SoundExit, TheStreamsEndBeforeTheEngineWhenTheApplicationOutlivesIt) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EnsureGuiApplication();
  const mediaplatform* layer = media();
  ASSERT_NE(layer, nullptr);
  if (!layer->hasoutput() || !layer->hasinput()) GTEST_SKIP() << "no sound server: the suite runs under tests/media/withpulse";
  if (!layer->recogavailable()) GTEST_SKIP() << "no recognition model";
  const openstreams cases[] = {
      {"speech heard, recognizer closed", speechheard},
      {"recognizer listening", listening},
      {"recording", recording},
  };
  for (const openstreams& streams : cases)
    EXPECT_EXIT(openthenexit(streams), testing::ExitedWithCode(0), "") << streams.name;
}

}  // namespace
