// The GUI application object: one per run, on a display or headless.
#include "platform/gui/application.h"

#include <QApplication>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {
std::unique_ptr<QApplication> application;

bool hasEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}
}  // namespace

bool runsheadless(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--headless") == 0) return true;
  return !hasEnvironment("DISPLAY") && !hasEnvironment("WAYLAND_DISPLAY");
}

bool startgui(int& argc, char** argv, bool headless) {
  if (application) return true;
  if (headless) qputenv("QT_QPA_PLATFORM", "offscreen");
  else if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
  application = std::make_unique<QApplication>(argc, argv);
  return application != nullptr;
}

bool hasdisplay() {
  return QGuiApplication::instance() != nullptr && QGuiApplication::platformName() != QLatin1String("offscreen");
}

void stopgui() { application.reset(); }
