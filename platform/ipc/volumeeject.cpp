// Unmounting and ejecting a disk through UDisks2 over QtDBus.
#include "platform/ipc/volumeeject.h"

#include "platform/core/files/filetypes.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QVariantMap>

namespace {

// The limit for one call, not for the whole ejection, which makes one call to list the objects,
// one to unmount and one to eject, each blocking the caller.
constexpr int kTimeoutMs = 25000;
const QString kService = QStringLiteral("org.freedesktop.UDisks2");
const QString kFilesystem = QStringLiteral("org.freedesktop.UDisks2.Filesystem");
const QString kBlock = QStringLiteral("org.freedesktop.UDisks2.Block");
const QString kDrive = QStringLiteral("org.freedesktop.UDisks2.Drive");

// One object of UDisks2: its path, and for each interface name that interface's properties by
// name.
struct managedobject {
  QString path;
  QMap<QString, QVariantMap> interfaces;
};

// The shapes the reader takes. QDBusArgument extracts without checking what is there (an array of
// variants read as byte strings never advances), so a reply of another shape is passed over
// before anything is read from it.
const QString kManagedObjectsSignature = QStringLiteral("a{oa{sa{sv}}}");
const QString kMountPointsSignature = QStringLiteral("aay");

// The mount points of a file system: an array of byte strings, each with its terminating NUL.
QList<QByteArray> mountpoints(const QVariant& value) {
  QList<QByteArray> points;
  // A property that is absent arrives here as an invalid variant and gives an empty list, so the
  // object just does not match.
  if (value.userType() != qMetaTypeId<QDBusArgument>()) return points;
  const QDBusArgument array = value.value<QDBusArgument>();
  if (array.currentSignature() != kMountPointsSignature) return points;
  array.beginArray();
  while (!array.atEnd()) {
    QByteArray point;
    array >> point;
    // The terminator has to go before the comparison with the volume's root: "/media/disk" arrives
    // as 12 bytes and must be 11 to be equal.
    if (point.endsWith('\0')) point.chop(1);
    points << point;
  }
  array.endArray();
  return points;
}

// The objects of a GetManagedObjects reply (a{oa{sa{sv}}}); empty when it has another shape.
QList<managedobject> managedobjects(const QDBusMessage& reply) {
  QList<managedobject> objects;
  if (reply.signature() != kManagedObjectsSignature) return objects;
  // Const matters: the const overloads of QDBusArgument read, the others write. The signature
  // checked above also guarantees that there is a first argument.
  const QDBusArgument all = reply.arguments().front().value<QDBusArgument>();
  all.beginMap();
  while (!all.atEnd()) {
    managedobject object;
    QDBusObjectPath path;
    all.beginMapEntry();
    all >> path;
    object.path = path.path();
    // The inner map is read through the same cursor. It must be closed before its outer entry, or
    // the outer atEnd would still be asking about the inner map.
    all.beginMap();
    while (!all.atEnd()) {
      QString name;
      QVariantMap properties;
      all.beginMapEntry();
      all >> name >> properties;
      all.endMapEntry();
      object.interfaces.insert(name, properties);
    }
    all.endMap();
    all.endMapEntry();
    objects << object;
  }
  all.endMap();
  return objects;
}

// Errors and timeouts come back as an error message, so callers test the reply's type before using
// it.
QDBusMessage call(const QDBusConnection& bus, const QString& path, const QString& interface, const QString& method,
                  const QVariantList& arguments) {
  QDBusMessage message = QDBusMessage::createMethodCall(kService, path, interface, method);
  message.setArguments(arguments);
  return bus.call(message, QDBus::Block, kTimeoutMs);
}

// Separates a service that is absent or denies permission, reported as afpAccessDenied, from other
// failures, reported as ioErr. The prefix test also takes in the longer NotAuthorized names, such
// as NotAuthorizedDismissed.
bool refused(const QDBusMessage& reply) {
  const QString error = reply.errorName();
  return error == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") ||
         error == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner") ||
         error == QLatin1String("org.freedesktop.UDisks2.Error.NotAuthorized") ||
         error.startsWith(QLatin1String("org.freedesktop.UDisks2.Error.NotAuthorized"));
}

}  // namespace

OSErr EjectVolumeAt(const std::string& root, bool* busy) { return EjectVolumeOver(QDBusConnection::systemBus(), root, busy); }

OSErr EjectVolumeOver(const QDBusConnection& bus, const std::string& root, bool* busy) {
  // Cleared before any return, so the caller never sees an old value; it is set only in the
  // DeviceBusy case.
  if (busy != nullptr) *busy = false;
  if (!bus.isConnected()) return afpAccessDenied;
  const QDBusMessage reply = call(bus, QStringLiteral("/org/freedesktop/UDisks2"),
                                  QStringLiteral("org.freedesktop.DBus.ObjectManager"),
                                  QStringLiteral("GetManagedObjects"), {});
  if (reply.type() != QDBusMessage::ReplyMessage) return afpAccessDenied;
  const QList<managedobject> objects = managedobjects(reply);
  // Compared byte for byte with the mount points, so "/media/disk/" does not find "/media/disk".
  const QByteArray wanted = QByteArray::fromStdString(root);
  for (const managedobject& object : objects) {
    if (!object.interfaces.contains(kFilesystem)) continue;
    if (!mountpoints(object.interfaces.value(kFilesystem).value(QStringLiteral("MountPoints"))).contains(wanted)) continue;
    const QDBusMessage unmounted = call(bus, object.path, kFilesystem, QStringLiteral("Unmount"), {QVariantMap()});
    // A failed unmount ends the work here: the drive is never ejected while its file system is
    // still mounted.
    if (unmounted.type() != QDBusMessage::ReplyMessage) {
      if (unmounted.errorName() == QLatin1String("org.freedesktop.UDisks2.Error.DeviceBusy")) {
        if (busy != nullptr) *busy = true;
        return fBsyErr;
      }
      return refused(unmounted) ? OSErr(afpAccessDenied) : OSErr(ioErr);
    }
    // If the block names no drive, no object below matches and the unmount alone counts as
    // success.
    const QString drive =
        object.interfaces.value(kBlock).value(QStringLiteral("Drive")).value<QDBusObjectPath>().path();
    // Searches the list fetched before the unmount; it is not asked for again.
    for (const managedobject& other : objects) {
      if (other.path != drive || !other.interfaces.value(kDrive).value(QStringLiteral("Ejectable")).toBool()) continue;
      const QDBusMessage ejected = call(bus, drive, kDrive, QStringLiteral("Eject"), {QVariantMap()});
      // The file system is already unmounted at this point and stays so, even though an error is
      // returned.
      if (ejected.type() != QDBusMessage::ReplyMessage) return refused(ejected) ? OSErr(afpAccessDenied) : OSErr(ioErr);
    }
    return noErr;
  }
  // Also reached when the reply had another shape, since the list is then empty.
  return nsvErr;
}
