// A descriptor of a type the bus has no value form for, as events between programs carry it:
// its type code and its bytes (or text), (sv) with an ay (or s) inside.
#pragma once

#include <QDBusArgument>
#include <QDBusVariant>
#include <QMetaType>
#include <QString>

struct busdescriptor {
  QString type;
  QDBusVariant value;
};

inline QDBusArgument& operator<<(QDBusArgument& arg, const busdescriptor& d) {
  arg.beginStructure();
  arg << d.type << d.value;
  arg.endStructure();
  return arg;
}

inline const QDBusArgument& operator>>(const QDBusArgument& arg, busdescriptor& d) {
  arg.beginStructure();
  arg >> d.type >> d.value;
  arg.endStructure();
  return arg;
}

Q_DECLARE_METATYPE(busdescriptor)
