// The input window of compositions no document shows inline, and their confirmed text as keys.
#include "platform/gui/inputwindow.h"

#include "platform/core/clock.h"
#include "platform/gui/events.h"
#include "platform/gui/windowrecord.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QString>

#include <algorithm>

namespace {

// Shows a composition in one floating label, built on first use and then reused, and turns
// confirmed bytes into key events. The label does not accept focus, so typing stays with the
// window in front. The guarded pointer turns null if the label is destroyed, and the next call
// builds another.
QLabel* inputWindow() {
  static QPointer<QLabel> window;
  if (!window) {
    window = new QLabel;
    window->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    window->setMargin(4);
    window->setStyleSheet("QLabel { background: white; border: 1px solid gray; text-decoration: underline; }");
  }
  return window;
}

}  // namespace

void ShowInputWindowText(std::u16string_view composed) {
  if (qApp == nullptr) return;
  QLabel* window = inputWindow();
  if (composed.empty()) {
    window->hide();
    return;
  }
  window->setText(QString::fromUtf16(composed.data(), qsizetype(composed.size())));
  window->adjustSize();
  // Below the front window's content, where typing goes.
  const auto& list = WindowList();
  // The first visible window in the list counts as the front one; without any, the label is not
  // moved.
  const auto front = std::find_if(list.begin(), list.end(), [](WindowRef w) { return w->visible; });
  if (front != list.end()) window->move((*front)->content.left + 8, (*front)->content.bottom - window->height() - 8);
  window->show();
}

void TypeConfirmedBytes(std::string_view bytes) {
  Point mouse{};
  GetGlobalMouse(&mouse);
  // The cast to UInt8 keeps bytes above 0x7F from sign-extending into the higher bits of the
  // message.
  for (const char byte : bytes)
    PostEventRecord(EventRecord{keyDown, std::uintptr_t(UInt8(byte)), TickCount(), mouse, 0});
}
