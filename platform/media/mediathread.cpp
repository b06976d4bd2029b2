// The media layer's own thread, where its streams, devices and players live.
#include "platform/media/mediathread.h"

#include "platform/media/ownthread.h"

namespace {

ownthread& shared() {
  static ownthread* one = new ownthread("media");
  return *one;
}

}  // namespace

void onmediathread(const std::function<void()>& work) { shared().run(work); }
