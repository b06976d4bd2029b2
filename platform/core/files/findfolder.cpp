// The engine's special folders, from the XDG user folders and the environment.
#include "platform/core/files/findfolder.h"

#include "platform/core/files/items.h"
#include "platform/core/files/nodes.h"
#include "platform/core/files/volumes.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QTextStream>

#include <cerrno>
#include <optional>

namespace {

struct userfolder {
  OSType type;
  const char* xdgkey;    // key in user-dirs.dirs, or null
  const char* fallback;  // folder under $HOME when the key is absent
};

constexpr OSType kMusicType = (OSType(0xB5) << 24) | (OSType('d') << 16) | (OSType('o') << 8) | OSType('c');

constexpr userfolder kUserFolders[] = {
    {fourcc("desk"), "XDG_DESKTOP_DIR", "Desktop"},     {fourcc("docs"), "XDG_DOCUMENTS_DIR", "Documents"},
    {kMusicType, "XDG_MUSIC_DIR", "Music"},             {fourcc("pdoc"), "XDG_PICTURES_DIR", "Pictures"},
    {fourcc("mdoc"), "XDG_VIDEOS_DIR", "Videos"},
};

QString home() { return QDir::homePath(); }

// The value of a key of user-dirs.dirs ("$HOME/Desktop" style, or an absolute path).
std::optional<QString> xdgvalue(const char* key) {
  QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (config.isEmpty()) config = home() + "/.config";
  QFile file(config + "/user-dirs.dirs");
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return std::nullopt;
  const QRegularExpression line(QString("^\\s*%1\\s*=\\s*\"([^\"]*)\"").arg(key));
  QTextStream in(&file);
  while (!in.atEnd()) {
    const auto match = line.match(in.readLine());
    if (!match.hasMatch()) continue;
    QString value = match.captured(1);
    if (value.startsWith("$HOME")) value = home() + value.mid(5);
    if (value.startsWith('/')) return QDir::cleanPath(value);
  }
  return std::nullopt;
}

std::optional<QString> folderpath(OSType type) {
  if (type == fourcc("temp") || type == fourcc("utmp")) {
    const QString tmp = qEnvironmentVariable("TMPDIR");
    return tmp.startsWith('/') ? QDir::cleanPath(tmp) : QString("/tmp");
  }
  if (type == fourcc("usrs")) return QDir::cleanPath(home() + "/..");
  for (const userfolder& folder : kUserFolders)
    if (folder.type == type) return xdgvalue(folder.xdgkey).value_or(home() + "/" + folder.fallback);
  return std::nullopt;
}

}  // namespace

OSErr FindFolder(SInt16, OSType folderType, Boolean createFolder, SInt16* foundVRefNum, SInt32* foundDirID) {
  if (foundVRefNum == nullptr || foundDirID == nullptr) return paramErr;
  const std::optional<QString> path = folderpath(folderType);
  if (!path) return fnfErr;
  if (!QDir(*path).exists()) {
    if (!createFolder) return fnfErr;
    errno = 0;
    if (!QDir().mkpath(*path)) return errno != 0 ? OSErrFromErrno(errno) : OSErr(ioErr);
  }
  const std::string posix = path->toStdString();
  const SInt16 volume = VolumeOfPosixPath(posix).vRefNum;
  const std::optional<UInt32> node = NodeIdForPath(volume, posix);
  if (!node) return fnfErr;
  *foundVRefNum = volume;
  *foundDirID = SInt32(*node);
  return noErr;
}
