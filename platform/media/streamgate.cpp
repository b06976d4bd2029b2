#include "platform/media/streamgate.h"

#include <glib-object.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

struct streamgate {
  std::mutex lock;
  std::condition_variable opened;
  bool held = false;
  std::thread::id holder;
};

// Lives as long as the process: pipeline threads may still pass it at exit.
streamgate& gate = *new streamgate;

// Runs before any handler of an element's new pad, on the thread that found the stream.
gboolean waitforsource(GSignalInvocationHint*, guint, const GValue*, gpointer) {
  std::unique_lock guard(gate.lock);
  gate.opened.wait(guard, [] { return !gate.held || gate.holder == std::this_thread::get_id(); });
  return TRUE;  // stays in place for the next stream
}

// The toolkit's player has loaded the pipeline library (and its element type) once one exists.
void watchnewpads() {
  static bool watching = false;
  if (watching) return;
  const GType element = g_type_from_name("GstElement");
  const guint padadded = element != 0 ? g_signal_lookup("pad-added", element) : 0;
  if (padadded == 0) return;
  g_signal_add_emission_hook(padadded, 0, waitforsource, nullptr, nullptr);
  watching = true;
}

// The gate is held for its lifetime: a work that throws opens it too.
class heldgate {
 public:
  heldgate() {
    std::lock_guard guard(gate.lock);
    gate.held = true;
    gate.holder = std::this_thread::get_id();
  }
  ~heldgate() {
    {
      std::lock_guard guard(gate.lock);
      gate.held = false;
    }
    gate.opened.notify_all();
  }
  heldgate(const heldgate&) = delete;
  heldgate& operator=(const heldgate&) = delete;
};

}  // namespace

void withnewstreamsheld(const std::function<void()>& work) {
  watchnewpads();
  const heldgate held;
  work();
}
