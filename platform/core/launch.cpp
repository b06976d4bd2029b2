// Detached program start over QProcess.
#include "platform/core/launch.h"

#include <QProcess>
#include <QString>

bool LaunchDetached(const std::string& program) {
  if (program.empty()) return false;
  return QProcess::startDetached(QString::fromStdString(program), {});
}
