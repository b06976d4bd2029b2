// Value tips as frameless tool-tip windows, and the number conventions of the system's locale.
#include "platform/gui/valuetip.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QScreen>

#include <algorithm>
#include <string_view>

#include "platform/core/macroman.h"
#include "platform/gui/application.h"

struct OpaqueValueTip {
  QLabel* label;
};

ValueTipRef NewValueTip(SInt16 width, SInt16 height) {
  if (!guiondisplay()) return nullptr;
  auto* label = new QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
  label->setAlignment(Qt::AlignCenter);
  label->setAutoFillBackground(true);
  QPalette palette = label->palette();
  palette.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xDC));  // the notification brush
  palette.setColor(QPalette::WindowText, Qt::black);
  label->setPalette(palette);
  label->setFixedSize(std::max<int>(width, 1), std::max<int>(height, 4));
  QFont font = label->font();
  font.setPixelSize(std::max<int>(height - 3, 1));
  label->setFont(font);
  return new OpaqueValueTip{label};
}

void MoveValueTip(ValueTipRef tip, Point global) {
  if (!tip) return;
  QPoint at(global.h, global.v);
  const QScreen* screen = QGuiApplication::screenAt(at);
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (screen) {
    const QRect desk = screen->geometry();
    at.setX(std::max(std::min(at.x(), desk.right() + 1 - tip->label->width()), desk.left()));
  }
  tip->label->move(at);
  if (!tip->label->isVisible()) tip->label->show();
}

void SetValueTipText(ValueTipRef tip, ConstStr255Param text) {
  if (!tip || !text) return;
  const std::string_view bytes(reinterpret_cast<const char*>(text + 1), text[0]);
  tip->label->setText(QString::fromStdU16String(MacRomanToUTF16(bytes)));
}

Boolean IsValueTipVisible(ValueTipRef tip) { return tip && tip->label->isVisible(); }

void HideValueTip(ValueTipRef tip) {
  if (tip) tip->label->hide();
}

void DisposeValueTip(ValueTipRef tip) {
  if (!tip) return;
  tip->label->hide();
  tip->label->deleteLater();
  delete tip;
}

UInt8 GetDecimalSeparator() {
  const QString point = QLocale::system().decimalPoint();
  const char16_t c = point.isEmpty() ? u'.' : point.at(0).unicode();
  return c > 0x20 && c < 0x7F ? UInt8(c) : UInt8('.');
}

Boolean IsMetricMeasurement() { return QLocale::system().measurementSystem() == QLocale::MetricSystem; }
