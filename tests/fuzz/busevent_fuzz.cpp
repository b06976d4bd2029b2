// Fuzz entry of events from other programs over the bus: a Send call with a class, an id and
// parameters and attributes of whatever shape the bytes choose, served over a private peer
// connection to the real events object, which turns the call's values into an event's
// descriptors; a handler answers with the event's parameters, which go back as values. Every call
// is answered; a class or id that is not four characters is refused; every answered value of a
// plain kind (text, integers, a real, a truth value, and lists and records of them) comes back
// as it was sent, under its key, and no key comes back that was not sent.
//
// The bytes are read in turn as choices: the class and the id (four characters or not), then the
// parameters and attributes: a count, then per entry a key (four characters or not) and a value
// of many D-Bus types (lists, records and typed descriptors nest).
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusServer>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QVariant>

#include <cstdint>
#include <optional>

#include "platform/core/appleevents/eventmanager.h"
#include "platform/gui/events.h"
#include "platform/ipc/busdescriptor.h"
#include "platform/ipc/eventbus.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzsupport.h"
#include "tests/support/guiapplication.h"

namespace {

const QString kPath = QStringLiteral("/org/kestravox/Events");

// One of `count` choices, from the input's next byte (the first once it has run out).
std::uint8_t pick(fuzzinput& in, std::uint8_t count) { return std::uint8_t(in.byte() % count); }

QString code(fuzzinput& in) {
  static const char* const kCodes[] = {"----", "utxt", "list", "reco", "furl", "long", "abc", "fiver", "", "\xe9t\xe9s"};
  return QString::fromLatin1(kCodes[pick(in, 10)]);
}

QVariantMap entries(fuzzinput& in, int depth);

QVariant value(fuzzinput& in, int depth) {
  switch (pick(in, depth < 3 ? 11 : 7)) {
    case 0: return QString::fromUtf8(QByteArray(1 + pick(in, 3), char('a' + pick(in, 26))) + "\xe2\x82\xac");
    case 1: return int(std::int8_t(pick(in, 255)) * 70000);
    case 2: return QVariant::fromValue(short(pick(in, 255) - 128));
    case 3: return double(pick(in, 255)) / 8;
    case 4: return bool(pick(in, 2));
    case 5: return QVariant::fromValue(uint(pick(in, 255)));                 // u: no descriptor
    case 6: return QVariant::fromValue(QByteArray(pick(in, 5), char(pick(in, 255))));  // ay: none either
    case 7: {
      QVariantList list;
      for (int i = pick(in, 4); i > 0; --i) list.append(value(in, depth + 1));
      return list;
    }
    case 8: return entries(in, depth + 1);
    case 9: {
      QVariant contents = pick(in, 2) ? QVariant(QByteArray(pick(in, 9), char(pick(in, 255))))
                                     : QVariant(QString::fromLatin1("text"));
      return QVariant::fromValue(busdescriptor{code(in), QDBusVariant(contents)});
    }
    default: return QVariant::fromValue(QDBusVariant(value(in, depth + 1)));
  }
}

QVariantMap entries(fuzzinput& in, int depth) {
  QVariantMap map;
  for (int i = pick(in, 5); i > 0; --i) {
    const QString key = code(in);
    map.insert(key, value(in, depth));
  }
  return map;
}

bool isplain(const QVariant& v) {
  const int id = v.metaType().id();
  return id == QMetaType::QString || id == QMetaType::Int || id == QMetaType::Short || id == QMetaType::Double ||
         id == QMetaType::Bool;
}

// A value read back from a reply's D-Bus argument, lists and records opened.
QVariant opened(const QVariant& v) {
  if (v.canConvert<QDBusVariant>() && v.metaType() == QMetaType::fromType<QDBusVariant>())
    return opened(v.value<QDBusVariant>().variant());
  if (!v.canConvert<QDBusArgument>() || v.metaType() != QMetaType::fromType<QDBusArgument>()) return v;
  const QDBusArgument arg = v.value<QDBusArgument>();
  if (arg.currentType() == QDBusArgument::MapType) {
    QVariantMap map;
    arg >> map;
    for (auto it = map.begin(); it != map.end(); ++it) *it = opened(*it);
    return map;
  }
  if (arg.currentType() == QDBusArgument::ArrayType) {
    QVariantList list;
    arg >> list;
    for (QVariant& item : list) item = opened(item);
    return list;
  }
  return v;
}

// What was sent comes back where it is plain: the same value, or the same kind holding the same.
// A variant sent inside a variant is none of the kinds an event holds.
void checkanswered(const QVariant& was, const QVariant& back) {
  const QVariant is = opened(back);
  if (isplain(was)) {
    fuzzcheck(was == is);
  } else if (was.metaType().id() == QMetaType::QVariantList && is.metaType().id() == QMetaType::QVariantList) {
    const QVariantList a = was.toList(), b = is.toList();
    fuzzcheck(b.size() <= a.size());
    bool allplain = true;
    for (const QVariant& item : a) allplain = allplain && isplain(item);
    if (allplain) {
      fuzzcheck(a.size() == b.size());
      for (qsizetype i = 0; i < a.size(); ++i) checkanswered(a[i], b[i]);
    }
  } else if (was.metaType().id() == QMetaType::QVariantMap) {
    fuzzcheck(is.metaType().id() == QMetaType::QVariantMap);
    const QVariantMap a = was.toMap(), b = is.toMap();
    for (auto it = b.constBegin(); it != b.constEnd(); ++it) {
      fuzzcheck(a.contains(it.key()));
      checkanswered(a.value(it.key()), it.value());
    }
  }
}

bool fourcharacters(const QString& text) { return text.toLatin1().size() == 4 && text.size() == 4; }

// The handler of every event: the reply holds the event's parameters.
OSErr echo(const AppleEvent* event, AppleEvent* reply, SRefCon) {
  long count = 0;
  AECountItems(event, &count);
  for (long i = 1; i <= count; ++i) {
    AEKeyword key = 0;
    AEDesc item{typeNull, nullptr};
    if (AEGetNthDesc(event, i, typeWildCard, &key, &item) == noErr) AEPutParamDesc(reply, key, &item);
    AEDisposeDesc(&item);
  }
  return noErr;
}

// The engine's side is served over the server's end of a private connection; the sender is the
// other end, in the same thread.
struct peers {
  QDBusServer server{QStringLiteral("unix:tmpdir=/tmp")};
  std::optional<QDBusConnection> sender;
};

peers& connected() {
  static peers* made = [] {
    EnsureGuiApplication();
    qDBusRegisterMetaType<busdescriptor>();
    auto* p = new peers;  // lives for the process
    QObject::connect(&p->server, &QDBusServer::newConnection,
                     [](const QDBusConnection& engine) { fuzzcheck(EventBusServeOver(engine)); });
    p->sender = QDBusConnection::connectToPeer(p->server.address(), QStringLiteral("buseventfuzz"));
    fuzzcheck(AEInstallEventHandler(typeWildCard, typeWildCard, echo, 0, false) == noErr);
    return p;
  }();
  return *made;
}

}  // namespace

int fuzzbusevent(const std::uint8_t* data, std::size_t size) {
  peers& p = connected();
  fuzzcheck(p.sender->isConnected());
  fuzzinput in(data, size);
  const QString eventclass = code(in), id = code(in);
  const QVariantMap parameters = entries(in, 0), attributes = entries(in, 0);
  QDBusMessage call =
      QDBusMessage::createMethodCall(QString(), kPath, QStringLiteral("org.kestravox.Events1"), QStringLiteral("Send"));
  call << eventclass << id << parameters << attributes << uint(60);
  const QDBusPendingCall pending = p.sender->asyncCall(call);
  // The events object queues the event; its handler runs as the event loop would run it.
  QElapsedTimer waited;
  waited.start();
  while (!pending.isFinished()) {
    fuzzcheck(waited.elapsed() < 10000);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    AETakeReceivedNumbers([](std::uintptr_t number) { AEProcessReceivedEvent(number); });
  }
  FlushEvents(everyEvent, 0);
  const QDBusMessage answer = pending.reply();
  if (!fourcharacters(eventclass) || !fourcharacters(id)) {
    fuzzcheck(answer.type() == QDBusMessage::ErrorMessage);
    return 0;
  }
  fuzzcheck(answer.type() == QDBusMessage::ReplyMessage && answer.arguments().size() == 1);
  checkanswered(parameters, answer.arguments().first());
  return 0;
}
