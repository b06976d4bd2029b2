/*
 * Runs work on a dedicated thread by queueing it to an object living there, blocking the caller
 * meanwhile.
 */
#include "platform/media/ownthread.h"

ownthread::ownthread(const char* name) {
  thread_.setObjectName(name);
  home_.moveToThread(&thread_);
  thread_.start();
}

void ownthread::run(const std::function<void()>& work) {
  // A blocking queued call to the current thread would deadlock, so nested work runs directly.
  if (QThread::currentThread() == &thread_) {
    work();
    return;
  }
  QMetaObject::invokeMethod(&home_, work, Qt::BlockingQueuedConnection);
}
