// The media layer's own thread, where its streams, devices and players live.
#include "platform/media/mediathread.h"

#include <QObject>
#include <QThread>
#include <QTimer>

namespace {

struct mediathread {
  QThread thread;
  QObject home;  // lives on the thread: work is queued to it
  mediathread() {
    thread.setObjectName("media");
    home.moveToThread(&thread);
    thread.start();
  }
};

mediathread& shared() {
  static mediathread* one = new mediathread;
  return *one;
}

}  // namespace

void onmediathread(const std::function<void()>& work) {
  mediathread& media = shared();
  if (QThread::currentThread() == &media.thread) {
    work();
    return;
  }
  QMetaObject::invokeMethod(&media.home, work, Qt::BlockingQueuedConnection);
}

void everyonmediathread(int milliseconds, const std::function<void()>& work) {
  onmediathread([milliseconds, work] {
    auto* timer = new QTimer(&shared().home);
    QObject::connect(timer, &QTimer::timeout, timer, work);
    timer->start(milliseconds);
  });
}
