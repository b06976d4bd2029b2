// Value tips as small labels raised over their window's content, and the number conventions of
// the system's locale.
#include "platform/gui/valuetip.h"

#include <QLabel>
#include <QLocale>
#include <QWidget>

#include <algorithm>
#include <string_view>

#include "platform/core/macroman.h"
#include "platform/gui/application.h"
#include "platform/gui/windowrecord.h"

struct OpaqueValueTip {
  QLabel* label;
};

ValueTipRef NewValueTip(WindowRef window, SInt16 width, SInt16 height) {
  if (!guiondisplay() || !IsValidWindowPtr(window) || window->widget == nullptr) return nullptr;
  auto* label = new QLabel(window->widget);
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  label->setAlignment(Qt::AlignCenter);
  // The notification brush.
  label->setStyleSheet(QStringLiteral("QLabel { background-color: #ffffdc; color: #000000; border: none; }"));
  label->setFixedSize(std::max<int>(width, 1), std::max<int>(height, 4));
  QFont font = label->font();
  font.setPixelSize(std::max<int>(height - 3, 1));
  label->setFont(font);
  label->hide();
  return new OpaqueValueTip{label};
}

void MoveValueTip(ValueTipRef tip, Point global) {
  if (!tip) return;
  QWidget* parent = tip->label->parentWidget();
  QPoint at = parent->mapFromGlobal(QPoint(global.h, global.v));
  at.setX(std::max(std::min(at.x(), parent->width() - tip->label->width()), 0));
  tip->label->move(at);
  tip->label->raise();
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
