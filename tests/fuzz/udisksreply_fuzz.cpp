// Fuzz entry of the UDisks2 reader: the objects UDisks2 manages and its answers to Unmount and
// Eject, of whatever shape the bytes choose, served over a private peer connection to the real
// reader. Ejecting answers only its own codes, and says busy exactly when it answers -47.
//
// The bytes are read in turn as choices: the shape of the object list (the right one, string
// keys, a flat map, no argument, two), then per object its path, interfaces (each its name, then
// its properties), property names and values of many D-Bus types (a mount point list of the right type or not, with or without its
// NUL), then the answer to each later call (done, busy, refused, failed, or an unexpected reply).
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusServer>
#include <QDBusVirtualObject>
#include <QThread>
#include <QVariantMap>

#include <atomic>
#include <mutex>
#include <vector>

#include "platform/core/files/filetypes.h"
#include "platform/ipc/volumeeject.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzsupport.h"
#include "tests/support/guiapplication.h"

namespace {

using Interfaces = QMap<QString, QVariantMap>;
using Objects = QMap<QDBusObjectPath, Interfaces>;
using NamedObjects = QMap<QString, Interfaces>;

constexpr char kRoot[] = "/media/fuzz";

// The input being served; the reader's calls are synchronous, so one call reads it at a time.
struct servedinput {
  std::mutex lock;
  std::vector<std::uint8_t> bytes;
  std::size_t at = 0;
  std::uint8_t pick(std::uint8_t choices) {
    const std::uint8_t b = at < bytes.size() ? bytes[at++] : 0;
    return std::uint8_t(b % choices);
  }
};
servedinput served;

QByteArray mountpoint() {
  switch (served.pick(4)) {
    case 0: return QByteArray(kRoot) + '\0';
    case 1: return QByteArray(kRoot);
    case 2: return QByteArray();
    default: return QByteArray("/elsewhere") + '\0';
  }
}
QString objectpath() { return QStringLiteral("/org/freedesktop/UDisks2/o%1").arg(served.pick(4)); }
QString propertyname() {
  static const char* const kNames[] = {"MountPoints", "Drive", "Ejectable", "Size"};
  return QString::fromLatin1(kNames[served.pick(4)]);
}
QString interfacename() {
  static const char* const kNames[] = {"org.freedesktop.UDisks2.Filesystem", "org.freedesktop.UDisks2.Block",
                                       "org.freedesktop.UDisks2.Drive", "org.freedesktop.UDisks2.Loop"};
  return QString::fromLatin1(kNames[served.pick(4)]);
}

QVariant propertyvalue(int depth) {
  switch (served.pick(10)) {
    case 0: return QVariant::fromValue(QList<QByteArray>{mountpoint(), mountpoint()});  // aay
    case 1: return mountpoint();                                                         // ay
    case 2: return QString::fromLatin1(mountpoint());                                    // s
    case 3: return QVariant::fromValue(QDBusObjectPath(objectpath()));                   // o
    case 4: return bool(served.pick(2));                                                 // b
    case 5: return int(served.pick(255));                                                // i
    case 6: return QStringList{QString::fromLatin1(mountpoint())};                       // as
    case 7: return QVariant::fromValue(QList<int>{served.pick(9), served.pick(9)});      // ai
    case 8: return QVariantList{QVariant(mountpoint()), QVariant(int(served.pick(9)))};  // av
    default: {
      QVariantMap nested;  // a{sv}
      if (depth < 3) {
        const QString name = propertyname();
        nested.insert(name, propertyvalue(depth + 1));
      }
      return nested;
    }
  }
}

Interfaces interfaces() {
  Interfaces all;
  for (int i = served.pick(4); i > 0; --i) {
    QVariantMap properties;
    const QString name = interfacename();
    for (int j = served.pick(4); j > 0; --j) {
      const QString property = propertyname();
      properties.insert(property, propertyvalue(0));
    }
    all.insert(name, properties);
  }
  return all;
}

QDBusMessage managedobjects(const QDBusMessage& call) {
  const int count = served.pick(4);
  switch (served.pick(5)) {
    case 0: {
      Objects objects;
      for (int i = 0; i < count; ++i) {
        const QDBusObjectPath path(objectpath());
        objects.insert(path, interfaces());
      }
      return call.createReply(QVariant::fromValue(objects));
    }
    case 1: {
      NamedObjects objects;
      for (int i = 0; i < count; ++i) {
        const QString path = objectpath();
        objects.insert(path, interfaces());
      }
      return call.createReply(QVariant::fromValue(objects));
    }
    case 2: {
      QVariantMap flat;
      for (int i = 0; i < count; ++i) {
        const QString path = objectpath();
        flat.insert(path, propertyvalue(0));
      }
      return call.createReply(QVariant(flat));
    }
    case 3: return call.createReply();
    default: return call.createReply(QVariantList{QVariant(int(count)), QVariant(QString::fromLatin1(kRoot))});
  }
}

QDBusMessage answer(const QDBusMessage& call) {
  switch (served.pick(5)) {
    case 0: return call.createReply();
    case 1: return call.createErrorReply(QStringLiteral("org.freedesktop.UDisks2.Error.DeviceBusy"), QStringLiteral("busy"));
    case 2: return call.createErrorReply(QStringLiteral("org.freedesktop.UDisks2.Error.NotAuthorized"), QString());
    case 3: return call.createErrorReply(QStringLiteral("org.freedesktop.UDisks2.Error.Failed"), QString());
    default: return call.createReply(QVariant(int(served.pick(9))));
  }
}

class udisks : public QDBusVirtualObject {
 public:
  QString introspect(const QString&) const override { return {}; }
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    std::lock_guard<std::mutex> held(served.lock);
    connection.send(message.member() == QLatin1String("GetManagedObjects") ? managedobjects(message) : answer(message));
    return true;
  }
};

// The peer standing in for UDisks2, answering in a thread of its own while the reader blocks.
class peerthread : public QThread {
 public:
  ~peerthread() override {
    quit();
    wait();
  }
  QString address() {
    while (!ready_.load()) QThread::yieldCurrentThread();
    return address_;
  }

 protected:
  void run() override {
    QDBusServer server(QStringLiteral("unix:tmpdir=/tmp"));
    udisks service;
    QObject::connect(&server, &QDBusServer::newConnection, [&service](const QDBusConnection& peer) {
      QDBusConnection(peer).registerVirtualObject(QStringLiteral("/"), &service, QDBusConnection::SubPath);
    });
    address_ = server.address();
    ready_.store(true);
    exec();
  }

 private:
  QString address_;
  std::atomic<bool> ready_{false};
};

const QDBusConnection& peer() {
  static const QDBusConnection connection = [] {
    EnsureGuiApplication();
    qDBusRegisterMetaType<QList<QByteArray>>();
    qDBusRegisterMetaType<Interfaces>();
    qDBusRegisterMetaType<Objects>();
    qDBusRegisterMetaType<NamedObjects>();
    static peerthread thread;
    thread.start();
    return QDBusConnection::connectToPeer(thread.address(), QStringLiteral("udisksfuzz"));
  }();
  return connection;
}

}  // namespace

int fuzzudisksreply(const std::uint8_t* data, std::size_t size) {
  const QDBusConnection& bus = peer();
  fuzzcheck(bus.isConnected());
  {
    std::lock_guard<std::mutex> held(served.lock);
    served.bytes.assign(data, data + size);
    served.at = 0;
  }
  bool busy = true;
  const OSErr err = EjectVolumeOver(bus, kRoot, &busy);
  fuzzcheck(err == noErr || err == fBsyErr || err == nsvErr || err == afpAccessDenied || err == ioErr);
  fuzzcheck(busy == (err == fBsyErr));
  return 0;
}
