// Events between programs over the session bus (QtDBus).
#include "platform/ipc/eventbus.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QVariant>

#include <unistd.h>

#include <climits>
#include <cstring>
#include <optional>

#include "platform/core/appleevents/eventmanager.h"
#include "platform/core/processlist.h"
#include "platform/gui/events.h"
#include "platform/gui/processes.h"
#include "platform/ipc/busdescriptor.h"

namespace {

const QString kPath = QStringLiteral("/org/kestravox/Events");
const QString kInterface = QStringLiteral("org.kestravox.Events1");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

// The p is there because a part of a well-known bus name may not begin with a digit. Process 4321
// gets org.kestravox.Program.p4321.
QString servicename(UInt32 pid) { return QStringLiteral("org.kestravox.Program.p%1").arg(pid); }

// The high byte comes first, so 0x6C6F6E67 becomes "long". Latin-1 maps each byte to one
// character, and the explicit length keeps zero bytes, so textcode can turn the text back into the
// same number.
QString codetext(UInt32 code) {
  const char c[4] = {char(code >> 24), char(code >> 16), char(code >> 8), char(code)};
  return QString::fromLatin1(c, 4);
}

// False, with *code untouched, unless the text comes to four bytes. Each byte goes through UInt8
// first: a plain char such as 0xA9 may be negative, and its sign bits would then overwrite the
// higher bytes.
bool textcode(const QString& text, UInt32* code) {
  const QByteArray bytes = text.toLatin1();
  if (bytes.size() != 4) return false;
  *code = UInt32(UInt8(bytes[0])) << 24 | UInt32(UInt8(bytes[1])) << 16 | UInt32(UInt8(bytes[2])) << 8 | UInt8(bytes[3]);
  return true;
}

// Declared ahead because todesc and fromargument call each other for nested values; depth counts
// the containers already entered.
OSErr todesc(const QVariant& value, AEDesc* out, int depth = 0);

// Reads one container out of arg, which works as a cursor: each element has to be extracted, even
// one that is then dropped, or the next read would start in the wrong place. An element that
// cannot be converted is left out and the rest are kept.
OSErr fromargument(const QDBusArgument& arg, AEDesc* out, int depth) {
  switch (arg.currentType()) {
    case QDBusArgument::ArrayType: {
      if (AECreateList(nullptr, 0, false, out) != noErr) return memFullErr;
      arg.beginArray();
      while (!arg.atEnd()) {
        QDBusVariant item;
        arg >> item;
        // Starts as a null descriptor, so that it can be disposed below even when todesc made
        // nothing.
        AEDesc d{typeNull, nullptr};
        if (todesc(item.variant(), &d, depth + 1) == noErr) AEPutDesc(out, 0, &d);
        AEDisposeDesc(&d);
      }
      arg.endArray();
      return noErr;
    }
    case QDBusArgument::MapType: {
      if (AECreateList(nullptr, 0, true, out) != noErr) return memFullErr;
      arg.beginMap();
      while (!arg.atEnd()) {
        QString key;
        QDBusVariant item;
        arg.beginMapEntry();
        arg >> key >> item;
        arg.endMapEntry();
        UInt32 code = 0;
        AEDesc d{typeNull, nullptr};
        // Key and value have both been read by now, so an entry whose key is not four characters
        // can be dropped without disturbing the next one.
        if (textcode(key, &code) && todesc(item.variant(), &d, depth + 1) == noErr) AEPutKeyDesc(out, code, &d);
        AEDisposeDesc(&d);
      }
      arg.endMap();
      return noErr;
    }
    case QDBusArgument::StructureType: {
      QString type;
      QDBusVariant item;
      arg.beginStructure();
      arg >> type >> item;
      arg.endStructure();
      UInt32 code = 0;
      if (!textcode(type, &code)) return errAEWrongDataType;
      const QVariant v = item.variant();
      const QByteArray bytes = v.metaType().id() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
      return AECreateDesc(code, bytes.constData(), Size(bytes.size()), out);
    }
    default: return errAEWrongDataType;
  }
}

OSErr todesc(const QVariant& value, AEDesc* out, int depth) {
  // Bounds the recursion, since the sender decides how deeply its values are nested. Depths 0 to
  // 16 are converted; a value at depth 17 is refused, and the container around it simply lacks
  // that item.
  if (depth > 16) return errAEWrongDataType;
  switch (value.metaType().id()) {
    case QMetaType::QString: {
      const QString s = value.toString();
      // The size is in bytes, two for each UTF-16 unit and no terminator: "abc" gives 6.
      return AECreateDesc(typeUnicodeText, s.utf16(), Size(s.size() * 2), out);
    }
    case QMetaType::Int: {
      const SInt32 v = value.toInt();
      return AECreateDesc(typeSInt32, &v, sizeof v, out);
    }
    case QMetaType::Short: {
      const SInt16 v = SInt16(value.toInt());
      return AECreateDesc(typeSInt16, &v, sizeof v, out);
    }
    case QMetaType::Double: {
      const double v = value.toDouble();
      return AECreateDesc(typeIEEE64BitFloatingPoint, &v, sizeof v, out);
    }
    case QMetaType::Bool: {
      const UInt8 v = value.toBool();
      return AECreateDesc(typeBoolean, &v, sizeof v, out);
    }
    default: break;
  }
  // Containers arrive as a QDBusArgument still to be read. A type with no case above that is not
  // one either is refused, and putmap and fromargument then leave it out.
  if (value.canConvert<QDBusArgument>()) return fromargument(value.value<QDBusArgument>(), out, depth);
  return errAEWrongDataType;
}

QVariant tovariant(const AEDesc& desc, int depth = 0);

// Walks a list, a record or an event's parameters. With record set the result is a map keyed by
// the four-character codes, where a later item replaces an earlier one with the same key;
// otherwise it is a list in the original order.
QVariant listvariant(const AEDesc& desc, bool record, int depth) {
  long count = 0;
  AECountItems(&desc, &count);
  QVariantList list;
  QVariantMap map;
  // Descriptor items are numbered from 1, so the count itself is the last valid index.
  for (long i = 1; i <= count; ++i) {
    AEKeyword key = 0;
    AEDesc item{typeNull, nullptr};
    if (AEGetNthDesc(&desc, i, typeWildCard, &key, &item) != noErr) continue;
    const QVariant v = tovariant(item, depth + 1);
    if (record) map.insert(codetext(key), v);
    else list.append(v);  // a QVariantList goes as av: each item one variant
    AEDisposeDesc(&item);
  }
  return record ? QVariant(map) : QVariant(list);
}

QVariant tovariant(const AEDesc& desc, int depth) {
  const DescType type = desc.descriptorType;
  // Containers at depths 0 to 15 are opened. One at depth 16 is not, and goes on to the last case
  // as a type code with bytes, which ends the recursion.
  if (depth < 16 && (type == typeAEList || type == typeAERecord || type == typeAppleEvent))
    return listvariant(desc, type != typeAEList, depth);
  AEDesc text{typeNull, nullptr};
  if (type == typeChar || type == typeUnicodeText || type == typeUTF8Text) {
    QString s;
    // Text that cannot be coerced gives an empty string, so its key still appears in the map.
    if (AECoerceDesc(&desc, typeUnicodeText, &text) == noErr) {
      std::u16string units(std::size_t(AEGetDescDataSize(&text) / 2), u'\0');
      AEGetDescData(&text, units.data(), Size(units.size() * 2));
      s = QString::fromUtf16(units.data(), qsizetype(units.size()));
    }
    AEDisposeDesc(&text);
    return s;
  }
  std::string bytes(std::size_t(AEGetDescDataSize(&desc)), '\0');
  AEGetDescData(&desc, bytes.data(), Size(bytes.size()));
  // Copies into a value of the argument's own type, because the bytes need not be aligned for it.
  // The smaller of the two sizes limits the copy.
  auto as = [&](auto v) { std::memcpy(&v, bytes.data(), std::min(bytes.size(), sizeof v)); return v; };
  // Each numeric case asks for the exact size as well as the type. A typeSInt32 descriptor of 3
  // bytes matches none of them and travels below as its code and its 3 bytes, so nothing is padded
  // or cut.
  if (type == typeSInt16 && bytes.size() == 2) return QVariant::fromValue(short(as(SInt16(0))));
  if (type == typeSInt32 && bytes.size() == 4) return QVariant(int(as(SInt32(0))));
  if (type == typeIEEE64BitFloatingPoint && bytes.size() == 8) return QVariant(as(0.0));
  if (type == typeBoolean && bytes.size() == 1) return QVariant(bytes[0] != 0);
  const QByteArray data(bytes.data(), qsizetype(bytes.size()));
  // QtDBus can marshal this struct only after qDBusRegisterMetaType has run, which EventBusConnect
  // and EventBusServeOver both see to.
  return QVariant::fromValue(busdescriptor{codetext(type), QDBusVariant(QVariant(data))});
}

// Treats the event as a record whatever its descriptor type. It serves both directions: the reply
// sent back by handleMessage and the parameters sent out by sendoverbus.
QVariantMap replymap(const AppleEvent& reply) { return listvariant(reply, true, 0).toMap(); }

// The reverse of replymap: fills the event's attributes or its parameters from a received map.
// Entries with a bad key or an unconvertible value are skipped without an error.
void putmap(AppleEvent* event, const QVariantMap& map, bool attributes) {
  for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
    UInt32 key = 0;
    AEDesc d{typeNull, nullptr};
    if (textcode(it.key(), &key) && todesc(it.value(), &d) == noErr) {
      if (attributes) AEPutAttributeDesc(event, key, &d);
      else AEPutParamDesc(event, key, &d);
    }
    AEDisposeDesc(&d);
  }
}

struct busstate {
  std::string programname;
  bool running = false;
};
busstate& state() {
  static busstate s;
  return s;
}

class eventsobject : public QDBusVirtualObject {
 public:
  QString introspect(const QString&) const override {
    return QStringLiteral(
        "<interface name=\"org.kestravox.Events1\"><method name=\"Send\"><arg direction=\"in\" type=\"s\"/>"
        "<arg direction=\"in\" type=\"s\"/><arg direction=\"in\" type=\"a{sv}\"/><arg direction=\"in\" type=\"a{sv}\"/>"
        "<arg direction=\"in\" type=\"u\"/><arg direction=\"out\" type=\"a{sv}\"/></method>"
        "<property name=\"ProgramName\" type=\"s\" access=\"read\"/></interface>");
  }

  // True means that an answer was sent or will be; false leaves the message to QtDBus. The
  // arguments of Send are, in order, class, id, parameters, attributes and timeout.
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    // Answers the property read that busname makes from another process.
    if (message.interface() == kProperties && message.member() == QLatin1String("Get")) {
      connection.send(message.createReply(QVariant::fromValue(QDBusVariant(QString::fromStdString(state().programname)))));
      return true;
    }
    if (message.member() != QLatin1String("Send") || message.arguments().size() != 5) return false;
    const QVariantList args = message.arguments();
    UInt32 eventclass = 0, id = 0;
    if (!textcode(args[0].toString(), &eventclass) || !textcode(args[1].toString(), &id)) {
      connection.send(message.createErrorReply(QDBusError::InvalidArgs, QStringLiteral("class and id are four characters")));
      return true;
    }
    // A peer connection has no bus to name the caller's process.
    const UInt32 caller[2] = {0, connection.interface() ? connection.interface()->servicePid(message.service()).value() : 0u};
    AEAddressDesc address{typeNull, nullptr};
    AECreateDesc(typeProcessSerialNumber, caller, sizeof caller, &address);
    AppleEvent event{typeNull, nullptr};
    AECreateAppleEvent(eventclass, id, &address, 0, 0, &event);
    AEDisposeDesc(&address);
    putmap(&event, qdbus_cast<QVariantMap>(args[3]), true);
    putmap(&event, qdbus_cast<QVariantMap>(args[2]), false);
    // These two attributes are put after the caller's map, so they replace entries with the same
    // keys in it.
    const SInt16 source = kAELocalProcess;
    AEPutAttributePtr(&event, keyEventSourceAttr, typeSInt16, &source, sizeof source);
    AEPutAttributePtr(&event, keyOriginalAddressAttr, typeProcessSerialNumber, caller, sizeof caller);
    // Keeps QtDBus from answering when this method returns. The event only goes into the queue
    // here, and the reply is sent by the callback once the event has been handled.
    message.setDelayedReply(true);
    // The callback runs after this method has returned, so it holds its own copies of the call and
    // the connection.
    const QDBusMessage call = message;
    const std::uintptr_t number = AEReceiveEvent(event, [call, connection](const AppleEvent& reply) {
      connection.send(call.createReply(QVariant(replymap(reply))));
    });
    AEDisposeDesc(&event);
    // The queued event carries only the number under which AEReceiveEvent filed the Apple event.
    // If there is no number, or the post fails, no handler will run, so the caller gets an error
    // now instead of waiting for its timeout.
    if (number == 0 || PostEvent(kHighLevelEvent, number) != noErr)
      connection.send(message.createErrorReply(QDBusError::Failed, QStringLiteral("the event could not be queued")));
    return true;
  }
};

// The transport that EventBusConnect installs. It turns an event into a Send call to the process
// in its address and translates bus errors into the toolbox's codes.
OSErr sendoverbus(const AppleEvent& event, AppleEvent* reply, AESendMode mode, SInt32 ticks, AEIdleProcPtr) {
  UInt32 psn[2] = {0, 0};
  if (AEGetAttributePtr(&event, keyAddressAttr, typeProcessSerialNumber, nullptr, psn, sizeof psn, nullptr) != noErr)
    return destPortErr;  // an application URL: no event protocol between machines here
  UInt32 eventclass = 0, id = 0;
  AEGetAttributePtr(&event, keyEventClassAttr, typeType, nullptr, &eventclass, 4, nullptr);
  AEGetAttributePtr(&event, keyEventIDAttr, typeType, nullptr, &id, 4, nullptr);
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return connectionInvalid;
  QDBusMessage call = QDBusMessage::createMethodCall(servicename(psn[1]), kPath, kInterface, QStringLiteral("Send"));
  // A program that is not running must come back as ServiceUnknown, and so as procNotFound, rather
  // than have the bus try to start it.
  call.setAutoStartService(false);
  // A tick is a sixtieth of a second, so 120 ticks give 2000 ms; a result below 1 becomes 1.
  const int ms = ticks == kNoTimeOut ? INT_MAX : std::max(1, int(ticks * 1000 / 60));
  call << codetext(eventclass) << codetext(id) << replymap(event) << QVariantMap() << uint(ticks < 0 ? 0 : ticks);
  // Only kAEWaitReply blocks. For the other modes noErr means that the message was handed to the
  // bus, not that the event was handled.
  if ((mode & 0x0F) != kAEWaitReply) return bus.send(call) ? OSErr(noErr) : OSErr(connectionInvalid);
  const QDBusMessage answer = bus.call(call, QDBus::Block, ms);
  if (answer.type() == QDBusMessage::ErrorMessage) {
    const QString name = answer.errorName();
    if (name == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown")) return procNotFound;
    if (name == QLatin1String("org.freedesktop.DBus.Error.NoReply") ||
        name == QLatin1String("org.freedesktop.DBus.Error.Timeout"))
      return errAETimeout;
    return connectionInvalid;
  }
  if (reply == nullptr) return noErr;
  if (AECreateAppleEvent(kAEAnswerClass, kAEAnswerID, nullptr, 0, 0, reply) != noErr) return memFullErr;
  if (!answer.arguments().isEmpty()) putmap(reply, qdbus_cast<QVariantMap>(answer.arguments().first()), false);
  return noErr;
}

// No value means that the process has no name on the bus; an empty string means that it has one
// but gave no usable answer within a second.
std::optional<std::string> busname(UInt32 pid) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected() || !bus.interface()->isServiceRegistered(servicename(pid)).value()) return std::nullopt;
  QDBusMessage get = QDBusMessage::createMethodCall(servicename(pid), kPath, kProperties, QStringLiteral("Get"));
  get << kInterface << QStringLiteral("ProgramName");
  const QDBusMessage answer = bus.call(get, QDBus::Block, 1000);
  if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().isEmpty()) return std::string();
  // The value of a property comes wrapped in a variant of its own, hence the two steps to reach
  // the string.
  return qdbus_cast<QDBusVariant>(answer.arguments().first()).variant().toString().toStdString();
}

// "org.kestravox.Instance." and the name's ASCII letters (a bus name allows few characters and
// at most 255 of them); empty when it has none.
constexpr qsizetype kLongestLetters = 200;
// Only letters count, so "Draw 2" and "Draw 3" share one name. The prefix has 23 characters, so a
// name is at most 223 long.
QString instancename(const std::string& programName) {
  QString letters;
  for (const char c : programName)
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) letters += QLatin1Char(c);
  return letters.isEmpty() ? QString() : QStringLiteral("org.kestravox.Instance.") + letters.left(kLongestLetters);
}

}  // namespace

// The bus is checked first, so that without one nothing is installed.
bool EventBusConnect() {
  if (!QDBusConnection::sessionBus().isConnected()) return false;
  qDBusRegisterMetaType<busdescriptor>();
  AESetTransport(sendoverbus);
  setbusprogramname(busname);
  return true;
}

// One static object serves every connection given here. It has to outlive them, since registering
// does not hand over ownership.
bool EventBusServeOver(QDBusConnection connection) {
  static eventsobject object;
  qDBusRegisterMetaType<busdescriptor>();
  return connection.registerVirtualObject(kPath, &object);
}

// The order matters: the program name is set before the object can be asked for it, and the object
// is registered before the process name is taken, so whoever finds the name also finds something
// that answers.
bool EventBusStart(const std::string& programName) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return false;
  state().programname = programName;
  if (!EventBusServeOver(bus) || !bus.registerService(servicename(UInt32(getpid())))) return false;
  // Taken only when free: an engine started with --new-instance beside a running one leaves the
  // later launches to that one.
  if (const QString instance = instancename(programName); !instance.isEmpty()) bus.registerService(instance);
  // Depends on the process name alone; failing to get the instance name does not change it.
  state().running = true;
  return EventBusConnect();
}

bool EventBusRunning() { return state().running; }

UInt32 EventBusInstanceOwner(const std::string& programName) {
  const QString instance = instancename(programName);
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (instance.isEmpty() || !bus.isConnected()) return 0;
  // A name without an owner makes the bus answer with an error, which leaves the reply invalid and
  // gives 0 below.
  const QDBusReply<uint> owner = bus.interface()->servicePid(instance);
  return owner.isValid() ? UInt32(owner.value()) : 0;
}
