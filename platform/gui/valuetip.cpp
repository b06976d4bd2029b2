// Value tips as small frameless tool windows beside the mouse, and the number conventions of the
// system's locale.
#include "platform/gui/valuetip.h"

#include <QColor>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <algorithm>

#include "platform/core/macroman.h"
#include "platform/core/pstring.h"
#include "platform/gui/application.h"
#include "platform/gui/theme/brushes.h"
#include "platform/gui/windowrecord.h"

// The tip is a window of its own, so that it shows whole beside its window's edge; it goes with
// its owner's widget, should the window go first.
struct OpaqueValueTip {
  QPointer<QLabel> label;
};

ValueTipRef NewValueTip(WindowRef window, SInt16 width, SInt16 height) {
  if (!guiondisplay() || !IsValidWindowPtr(window) || window->widget == nullptr) return nullptr;
  // A frameless tool window placed by the engine alone: never focused, in no task bar, and left
  // out of the window manager's placement.
  auto* label = new QLabel(window->widget, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                                               Qt::X11BypassWindowManagerHint);
  label->setAttribute(Qt::WA_ShowWithoutActivating);
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  label->setAlignment(Qt::AlignCenter);
  RGBColor brush{};
  GetThemeBrushAsColor(kThemeBrushNotificationWindowBackground, 32, true, &brush);
  label->setStyleSheet(QStringLiteral("QLabel { background-color: %1; color: #000000; border: none; }")
                           .arg(QColor(brush.red >> 8, brush.green >> 8, brush.blue >> 8).name()));
  label->setFixedSize(std::max<int>(width, 1), std::max<int>(height, 4));
  QFont font = label->font();
  font.setPixelSize(std::max<int>(height - 3, 1));
  label->setFont(font);
  label->hide();
  return new OpaqueValueTip{label};
}

void MoveValueTip(ValueTipRef tip, Point global) {
  if (!tip || !tip->label) return;
  QPoint at(global.h, global.v);
  // A point beyond every screen's edge keeps the tip on its window's screen.
  const QScreen* screen = QGuiApplication::screenAt(at);
  if (screen == nullptr) screen = tip->label->screen();
  if (screen != nullptr) {
    const QRect area = screen->geometry();
    at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - tip->label->width())));
    at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - tip->label->height())));
  }
  tip->label->move(at);
  if (tip->label->isVisible()) return;
  tip->label->show();
  tip->label->raise();
}

void SetValueTipText(ValueTipRef tip, ConstStr255Param text) {
  if (!tip || !tip->label || !text) return;
  tip->label->setText(QString::fromStdU16String(MacRomanToUTF16(PascalView(text))));
}

Boolean IsValueTipVisible(ValueTipRef tip) { return tip && tip->label && tip->label->isVisible(); }

void HideValueTip(ValueTipRef tip) {
  if (tip && tip->label) tip->label->hide();
}

void DisposeValueTip(ValueTipRef tip) {
  if (!tip) return;
  if (tip->label) {
    tip->label->hide();
    tip->label->deleteLater();
  }
  delete tip;
}

UInt8 GetDecimalSeparator() {
  const QString point = QLocale::system().decimalPoint();
  const char16_t c = point.isEmpty() ? u'.' : point.at(0).unicode();
  return c > 0x20 && c < 0x7F ? UInt8(c) : UInt8('.');
}

Boolean IsMetricMeasurement() { return QLocale::system().measurementSystem() == QLocale::MetricSystem; }
