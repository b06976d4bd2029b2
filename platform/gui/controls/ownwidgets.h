// The small theme widgets the toolkit has no counterpart for: relevance bars, little arrows,
// chasing arrows and popup arrows, painted with the toolkit's style, and the bevel button whose
// title lies where the engine places it. Inside the platform layer only.
#pragma once

#include <QToolButton>
#include <QWidget>

// A bar filled to the share of its value within its range.
class RelevanceBar : public QWidget {
 public:
  using QWidget::QWidget;
  void setShare(int value, int minimum, int maximum);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  double share_ = 0;
};

// Up and down arrows stacked, the lower or upper one pressed by the highlighted part.
class LittleArrows : public QWidget {
 public:
  using QWidget::QWidget;
  void setPressed(int part) { pressed_ = part; update(); }
  QSize sizeHint() const override { return {13, 23}; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  int pressed_ = 0;
};

// A ring of arrows that turns one step per frame while animating.
class ChasingArrows : public QWidget {
 public:
  using QWidget::QWidget;
  QSize sizeHint() const override { return {16, 16}; }

 protected:
  void paintEvent(QPaintEvent*) override;
};

// A small filled triangle pointing east, west, north or south (0-3).
class PopupArrow : public QWidget {
 public:
  using QWidget::QWidget;
  void setOrientation(int orientation) { orientation_ = orientation; update(); }
  QSize sizeHint() const override { return {7, 7}; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  int orientation_ = 0;
};

// The toolkit's tool button with its title drawn in a box of ours, aligned there (the toolkit's
// own centres it).
class BevelButton : public QToolButton {
 public:
  using QToolButton::QToolButton;
  void setTitleBox(const QRect& box, Qt::Alignment alignment);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QRect box_;
  Qt::Alignment alignment_ = Qt::AlignCenter;
};
