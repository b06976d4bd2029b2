// The small theme widgets of our own, painted with the toolkit's style and palette.
#include "platform/gui/controls/ownwidgets.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOption>
#include <QStylePainter>

#include <algorithm>

// Paints the small widgets from the state their setters keep. A setter stores its value and asks
// for a repaint, and the paint methods work out their shapes from the current size and palette
// each time.
void RelevanceBar::setShare(int value, int minimum, int maximum) {
  // Clamping first keeps the share within 0 to 1, and an empty or reversed range gives 0. A value
  // of 30 in 10 to 50 gives 20 / 40 = 0.5.
  share_ = maximum > minimum ? double(std::clamp(value, minimum, maximum) - minimum) / (maximum - minimum) : 0;
  update();
}

void RelevanceBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // One pixel less each way, since a one-pixel outline reaches one past its rectangle's size.
  const QRect frame = rect().adjusted(0, 0, -1, -1);
  p.setPen(palette().color(QPalette::Mid));
  p.setBrush(palette().color(QPalette::Base));
  p.drawRect(frame);
  QRect filled = frame.adjusted(1, 1, 0, 0);
  // In a widget 100 wide the frame is 99 and its inside 98, so a share of 0.5 fills 49 pixels.
  filled.setWidth(int(filled.width() * share_));
  p.fillRect(filled, palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Highlight));
}

void LittleArrows::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const int half = height() / 2;
  // The lower half takes the odd pixel: a height of 23 splits into 11 and 12.
  const QRect halves[2] = {QRect(0, 0, width(), half), QRect(0, half, width(), height() - half)};
  const QStyle::PrimitiveElement arrows[2] = {QStyle::PE_IndicatorSpinUp, QStyle::PE_IndicatorSpinDown};
  for (int i = 0; i < 2; ++i) {
    QStyleOptionButton frame;
    frame.initFrom(this);
    frame.rect = halves[i];
    // Part 20 sinks the upper half and 21 the lower; other parts sink neither.
    if (pressed_ == 20 + i) frame.state |= QStyle::State_Sunken;
    style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &frame, &p, this);
    QStyleOption arrow;
    arrow.initFrom(this);
    arrow.rect = halves[i].adjusted(2, 2, -2, -2);
    style()->drawPrimitive(arrows[i], &arrow, &p, this);
  }
}

void ChasingArrows::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const int side = std::min(width(), height()) - 2;
  const QRectF ring((width() - side) / 2.0, (height() - side) / 2.0, side, side);
  p.setPen(QPen(palette().color(QPalette::WindowText), std::max(1.5, side / 8.0)));
  // Qt counts arc angles in sixteenths of a degree: the arcs run from 30 to 150 and from 210 to
  // 330 degrees, with gaps of 60 between.
  p.drawArc(ring, 30 * 16, 120 * 16);
  p.drawArc(ring, 210 * 16, 120 * 16);
}

void PopupArrow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = rect();
  QPainterPath path;
  switch (orientation_) {
    case 1:  // west
      path.moveTo(r.right(), r.top()), path.lineTo(r.right(), r.bottom()), path.lineTo(r.left(), r.center().y());
      break;
    case 2:  // north
      path.moveTo(r.left(), r.bottom()), path.lineTo(r.right(), r.bottom()), path.lineTo(r.center().x(), r.top());
      break;
    case 3:  // south
      path.moveTo(r.left(), r.top()), path.lineTo(r.right(), r.top()), path.lineTo(r.center().x(), r.bottom());
      break;
    default:  // east
      path.moveTo(r.left(), r.top()), path.lineTo(r.left(), r.bottom()), path.lineTo(r.right(), r.center().y());
  }
  path.closeSubpath();
  p.fillPath(path, palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
}

void BevelButton::setTitleBox(const QRect& box, Qt::Alignment alignment) {
  if (box == box_ && alignment == alignment_) return;
  box_ = box, alignment_ = alignment;
  update();
}

void BevelButton::paintEvent(QPaintEvent*) {
  QStylePainter p(this);
  QStyleOptionToolButton option;
  initStyleOption(&option);
  // Emptied in the option alone: the style draws a button without a title, and the button's own
  // text is then drawn once, in the box.
  option.text.clear();
  p.drawComplexControl(QStyle::CC_ToolButton, option);
  const QRect box = box_.isNull() ? rect() : box_;
  p.drawItemText(box, int(alignment_ | Qt::TextShowMnemonic), palette(), isEnabled(), text(), QPalette::ButtonText);
}
