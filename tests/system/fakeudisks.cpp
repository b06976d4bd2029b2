// A stand-in for UDisks2 on the bus DBUS_SYSTEM_BUS_ADDRESS names: one block device with its file
// system mounted at the folder given, on an ejectable drive. Its file system answers Unmount with
// DeviceBusy when the mode is "busy". It writes "ready" once it serves and each call it takes
// ("unmount", "eject") on standard output.
//
// Usage: fakeudisks <mount folder> ok|busy
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QVariantMap>

#include <cstdio>

namespace {

using Interfaces = QMap<QString, QVariantMap>;
using Objects = QMap<QDBusObjectPath, Interfaces>;

const QString kRoot = QStringLiteral("/org/freedesktop/UDisks2");
const QString kBlockPath = QStringLiteral("/org/freedesktop/UDisks2/block_devices/fake");
const QString kDrivePath = QStringLiteral("/org/freedesktop/UDisks2/drives/fake");

// One object answers for the root, the block device and the drive, telling them apart by the path
// of each message. The mode is fixed when it is built, and a successful Unmount changes nothing in
// what GetManagedObjects reports afterwards.
class udisks : public QDBusVirtualObject {
 public:
  udisks(QByteArray mountpoint, bool busy) : mountpoint_(std::move(mountpoint)), busy_(busy) {}
  QString introspect(const QString&) const override { return {}; }
  // A call is matched by member and path together, so Unmount sent to the drive's path is not
  // taken; the interface name is not compared. Returning true tells Qt the message was dealt with,
  // while false makes Qt answer the caller with an error.
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    const QString member = message.member();
    if (member == QLatin1String("GetManagedObjects") && message.path() == kRoot) {
      connection.send(message.createReply(QVariant::fromValue(objects())));
    } else if (member == QLatin1String("Unmount") && message.path() == kBlockPath) {
      // A refused Unmount prints nothing, so "unmount" on the output stands for one that was
      // granted. The word is flushed before the reply is sent, so it is already there when the
      // caller gets its answer.
      if (busy_) {
        connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.UDisks2.Error.DeviceBusy"),
                                                 QStringLiteral("target is busy")));
      } else {
        say("unmount");
        connection.send(message.createReply());
      }
    } else if (member == QLatin1String("Eject") && message.path() == kDrivePath) {
      say("eject");
      connection.send(message.createReply());
    } else {
      return false;
    }
    return true;
  }

 private:
  static void say(const char* line) {
    std::printf("%s\n", line);
    // Standard output is fully buffered when it goes to a pipe, so without the flush a waiting
    // reader would not see the line in time.
    std::fflush(stdout);
  }
  Objects objects() const {
    QVariantMap filesystem;
    // UDisks2 gives mount points as byte arrays that end in a NUL, hence the byte added to the
    // folder's path.
    filesystem.insert(QStringLiteral("MountPoints"), QVariant::fromValue(QList<QByteArray>{mountpoint_ + '\0'}));
    QVariantMap block;
    // This property leads a client from the block device to the drive, where it finds Ejectable
    // and sends Eject. It must be an object path and not a plain string to have the right D-Bus
    // type.
    block.insert(QStringLiteral("Drive"), QVariant::fromValue(QDBusObjectPath(kDrivePath)));
    QVariantMap drive;
    drive.insert(QStringLiteral("Ejectable"), true);
    Objects all;
    all.insert(QDBusObjectPath(kBlockPath), Interfaces{{QStringLiteral("org.freedesktop.UDisks2.Block"), block},
                                                       {QStringLiteral("org.freedesktop.UDisks2.Filesystem"), filesystem}});
    all.insert(QDBusObjectPath(kDrivePath), Interfaces{{QStringLiteral("org.freedesktop.UDisks2.Drive"), drive}});
    return all;
  }
  QByteArray mountpoint_;
  bool busy_;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 3) return 2;
  // Qt can marshal these nested containers only once they are registered, so this comes before any
  // call can reach objects().
  qDBusRegisterMetaType<QList<QByteArray>>();
  qDBusRegisterMetaType<Interfaces>();
  qDBusRegisterMetaType<Objects>();
  QDBusConnection bus = QDBusConnection::systemBus();
  udisks service{QByteArray(argv[1]), QByteArray(argv[2]) == "busy"};
  // The object is registered before the service name, so a client that sees the name appear
  // already finds something behind it. SubPath routes the block device and drive paths, which lie
  // below the root, to the same object.
  if (!bus.registerVirtualObject(kRoot, &service, QDBusConnection::SubPath) ||
      !bus.registerService(QStringLiteral("org.freedesktop.UDisks2")))
    return 1;
  std::printf("ready\n");
  std::fflush(stdout);
  return app.exec();
}
