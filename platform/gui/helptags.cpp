// Help tags over the toolkit's tool tips, moved to the side of the hot rectangle the caller asks.
#include "platform/gui/helptags.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QToolTip>
#include <QWidget>

#include <algorithm>

#include "platform/core/macroman.h"
#include "platform/core/pstring.h"
#include "platform/gui/application.h"

namespace {

bool displayed = true;
UInt32 delay = 800;

// The toolkit's tip window, found by the name it gives it.
QWidget* tipwidget() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String("qtooltip_label") && w->isVisible()) return w;
  return nullptr;
}

// Below the hot rectangle, right edges lined up, kept on the rectangle's screen.
void placetag(QWidget* tag, const QRect& hot) {
  QPoint at(hot.right() + 1 - tag->width(), hot.bottom() + 1);
  if (const QScreen* screen = QGuiApplication::screenAt(hot.center())) {
    const QRect area = screen->geometry();
    at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - tag->width())));
    if (at.y() + tag->height() > area.bottom() + 1) at.setY(hot.top() - tag->height());
  }
  tag->move(at);
}

}  // namespace

void HMSetHelpTagsDisplayed(Boolean on) {
  displayed = on;
  if (!on) HMHideTag();
}

Boolean HMAreHelpTagsDisplayed() { return displayed; }

void HMSetTagDelay(UInt32 milliseconds) { delay = milliseconds; }

UInt32 HMGetTagDelay() { return delay; }

void HMDisplayTag(const Rect& hot, ConstStr255Param text) {
  if (!displayed || !guiondisplay() || text == nullptr || text[0] == 0) return;
  const QRect area(hot.left, hot.top, hot.right - hot.left, hot.bottom - hot.top);
  QWidget* under = QApplication::widgetAt(area.center());
  const QString words = QString::fromStdU16String(MacRomanToUTF16(PascalView(text)));
  QToolTip::showText(area.bottomRight(), words, under, under ? QRect(under->mapFromGlobal(area.topLeft()), area.size()) : QRect());
  if (QWidget* tag = tipwidget()) placetag(tag, area);
}

void HMHideTag() {
  if (guiondisplay()) QToolTip::hideText();
}

Boolean HMIsTagShown() { return guiondisplay() && QToolTip::isVisible(); }
