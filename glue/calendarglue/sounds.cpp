// Alarm sounds by name, found where freedesktop sound themes keep them: the
// "freedesktop" theme's "stereo" folder under each data folder, in the order of preference.
#include "glue/calendarglue/sounds.h"

#include <array>
#include <cstdlib>

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>

namespace {

// Maps a sound name to a theme file and a path or file URL back to a name. soundfile checks the
// name, then tries each extension in each folder that datafolders derives from the environment,
// and returns the first regular file.
constexpr std::array kSoundExtensions = {".oga", ".ogg", ".wav"};

QStringList datafolders() {
  const char* home = std::getenv("XDG_DATA_HOME");
  const char* others = std::getenv("XDG_DATA_DIRS");
  // A relative XDG_DATA_HOME is ignored like an unset one.
  QStringList folders{home != nullptr && *home == '/' ? QString::fromLocal8Bit(home)
                                                      : QDir::homePath() + QStringLiteral("/.local/share")};
  folders += (others != nullptr && *others != '\0' ? QString::fromLocal8Bit(others)
                                                   : QStringLiteral("/usr/local/share:/usr/share"))
                 .split(QLatin1Char(':'), Qt::SkipEmptyParts);
  return folders;
}

}  // namespace

QString soundfile(const QString& name) {
  // The name becomes part of a path, so separators and a leading dot are refused before it is
  // joined.
  if (name.isEmpty() || name.startsWith(QLatin1Char('.')) || name.contains(QLatin1Char('/')) ||
      name.contains(QChar(0))) {
    return {};
  }
  // Folder order outranks extension order: a .wav in the user's folder beats an .oga in a system
  // one.
  for (const QString& folder : datafolders()) {
    for (const char* extension : kSoundExtensions) {
      const QString file = folder + QStringLiteral("/sounds/freedesktop/stereo/") + name + QLatin1String(extension);
      if (QFileInfo(file).isFile()) return file;
    }
  }
  return {};
}

QString soundname(const QString& url) {
  const QUrl parsed(url);
  // Only the last extension goes: "a.b.oga" gives "a.b".
  return QFileInfo(parsed.isLocalFile() ? parsed.toLocalFile() : url).completeBaseName();
}
