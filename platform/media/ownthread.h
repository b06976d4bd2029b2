// A thread of the media layer's own, where objects live and work is queued to them. The thread and
// what lives on it last as long as the process: nothing of it is torn down by another thread at exit.
#pragma once

#include <QObject>
#include <QThread>

#include <functional>

class ownthread {
 public:
  explicit ownthread(const char* name);
  // Runs the work on the thread and waits for it to end.
  void run(const std::function<void()>& work);

 private:
  QThread thread_;
  QObject home_;  // lives on the thread: work is queued to it
};
