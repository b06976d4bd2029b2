// The GUI application object: one per run, on a display or headless.
#include "platform/gui/application.h"

#include "platform/core/bundle.h"
#include "platform/core/headlessscreen.h"
#include "platform/gui/applicationstyle.h"
#include "platform/gui/toolkitmessages.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QOpenGLContext>
#include <QPointingDevice>
#include <QTemporaryFile>

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

namespace {
std::unique_ptr<QApplication> application;

QByteArray headlessScreen() {
  return R"({"screens": [{"name": "headless", "x": 0, "y": 0, "width": )" + QByteArray::number(kHeadlessScreenWidth) +
         R"(, "height": )" + QByteArray::number(kHeadlessScreenHeight) +
         R"(, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
}

// The toolkit's font database ends by freeing the font library's current configuration, which
// asking for it loads first (every configuration file parsed, the font caches read) when nothing
// had: a run that drew no text would load it only to free it. Run after the windows are gone and
// before the font database ends, this makes an empty configuration current, freeing a loaded one
// now, so that the database frees the empty one and the library starts again with none current.
void handfontdatabaseanemptyconfiguration() {
  FcConfig* empty = FcConfigCreate();
  if (empty == nullptr) return;
  // Current holds its own reference.
  FcConfigSetCurrent(empty);
  FcConfigDestroy(empty);
}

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
  InstallToolkitMessageFilter();
  // Without a display the one screen is the headless screen; the offscreen platform reads it from
  // a file while the application starts.
  QTemporaryFile screens;
  const bool described = screens.open() && screens.write(headlessScreen()) > 0 && screens.flush();
  const QByteArray offscreen = described ? "offscreen:configfile=" + QFile::encodeName(screens.fileName()) : "offscreen";
  // Screens the environment already describes to the offscreen platform stand (tests of several).
  const bool screensgiven = headlessscreensgiven();
  if (headless && !screensgiven) qputenv("QT_QPA_PLATFORM", offscreen);
  // X11 when the display lets us in, else the same windows without a screen.
  else if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb;" + offscreen);
  application = std::make_unique<QApplication>(argc, argv);
  qAddPostRoutine(handfontdatabaseanemptyconfiguration);
  QApplication::setStyle(NewApplicationStyle());
  // Dialogs, the about box and the message box carry the bundle's name as their title, not the
  // process's.
  if (const std::optional<std::string> name = BundleInfoString("CFBundleName"); name && !name->empty())
    QGuiApplication::setApplicationDisplayName(QString::fromStdString(*name));
  // The toolkit makes some of its global stores on first use and frees them at exit in the reverse
  // order of their making; the application may end at exit too (stopgui registered with atexit),
  // closing the windows still open, which read the current context store and the device list, and
  // clearing the theme icons' cache. All made now, they outlive it.
  QOpenGLContext::currentContext();
  QPointingDevice::primaryPointingDevice();
  QIcon::fromTheme(QString());
  return true;
}

bool guiondisplay() {
  return QCoreApplication::instance() && QGuiApplication::platformName() != QLatin1String("offscreen");
}

bool guihasapplication() { return QCoreApplication::instance() != nullptr; }

void stopgui() { application.reset(); }
