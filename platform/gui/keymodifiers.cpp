// The keyboard's modifier keys as they are held now, from the window system.
#include "platform/gui/keymodifiers.h"

#include <QGuiApplication>

UInt32 GetCurrentKeyModifiers() {
  if (QGuiApplication::instance() == nullptr) return 0;
  const Qt::KeyboardModifiers held = QGuiApplication::queryKeyboardModifiers();
  UInt32 keys = 0;
  if (held & Qt::ControlModifier) keys |= cmdKey;
  if (held & Qt::ShiftModifier) keys |= shiftKey;
  if (held & Qt::AltModifier) keys |= optionKey;
  if (held & Qt::MetaModifier) keys |= controlKey;
  return keys;
}
