// The serial devices of the machine through the toolkit's port list, sorted by the kind of their
// device name.
#include "platform/gui/serialdevices.h"

#include <QSerialPortInfo>

namespace {

bool iskind(const QString& name, serialkind kind) {
  if (kind == serialkind::modem) return name.startsWith(QLatin1String("ttyACM"));
  return name.startsWith(QLatin1String("ttyS")) || name.startsWith(QLatin1String("ttyUSB")) ||
         name.startsWith(QLatin1String("ttyAMA"));
}

}  // namespace

std::vector<std::string> SerialDevicePaths(serialkind kind) {
  std::vector<std::string> paths;
  for (const QSerialPortInfo& port : QSerialPortInfo::availablePorts())
    if (iskind(port.portName(), kind)) paths.push_back(port.systemLocation().toStdString());
  return paths;
}
