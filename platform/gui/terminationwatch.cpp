// The toolkit's modal loops end when a signal asks the program to end.
#include "platform/gui/terminationwatch.h"

#include <QObject>
#include <QTimer>

#include "platform/core/termination.h"

namespace {
constexpr int kPollMilliseconds = 100;
}  // namespace

void WatchForTermination(QTimer& watch, QObject* context, std::function<void()> end) {
  QObject::connect(&watch, &QTimer::timeout, context, [&watch, end = std::move(end)] {
    if (TerminationSignal() == 0) return;
    watch.stop();
    end();
  });
  watch.start(kPollMilliseconds);
}
