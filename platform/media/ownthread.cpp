#include "platform/media/ownthread.h"

#include <QTimer>

ownthread::ownthread(const char* name) {
  thread_.setObjectName(name);
  home_.moveToThread(&thread_);
  thread_.start();
}

void ownthread::run(const std::function<void()>& work) {
  if (QThread::currentThread() == &thread_) {
    work();
    return;
  }
  QMetaObject::invokeMethod(&home_, work, Qt::BlockingQueuedConnection);
}

void ownthread::every(int milliseconds, const std::function<void()>& work) {
  run([this, milliseconds, work] {
    auto* timer = new QTimer(&home_);
    QObject::connect(timer, &QTimer::timeout, timer, work);
    timer->start(milliseconds);
  });
}
