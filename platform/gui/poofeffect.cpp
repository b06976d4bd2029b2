// The disappearing-item animation in a frameless window above everything else.
#include "platform/gui/poofeffect.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cmath>

namespace {

constexpr int32_t kPoof = 10;
constexpr int kStandardSize = 48;
constexpr int kFrames = 5;
constexpr int kFrameMilliseconds = 100;

class poofwindow final : public QWidget {
 public:
  explicit poofwindow(const QRect& frame)
      : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                             Qt::WindowTransparentForInput) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_DeleteOnClose);
    setGeometry(frame);
    connect(&ticks, &QTimer::timeout, this, [this] {
      if (++frame_ >= kFrames) {
        close();
        return;
      }
      update();
    });
    ticks.start(kFrameMilliseconds);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Five puffs around the centre that grow apart and fade frame by frame.
    const double progress = double(frame_ + 1) / kFrames;
    const double w = width(), h = height();
    const double radius = std::min(w, h) * (0.18 + 0.14 * progress);
    painter.setBrush(QColor(235, 235, 235, int(230 * (1.0 - progress * 0.8))));
    for (int puff = 0; puff < 5; ++puff) {
      const double angle = puff * 2.0 * M_PI / 5.0 + 0.3;
      const double reach = std::min(w, h) * 0.22 * progress;
      const QPointF centre(w / 2 + std::cos(angle) * reach, h / 2 + std::sin(angle) * reach);
      painter.drawEllipse(centre, radius, radius);
    }
  }

 private:
  QTimer ticks;
  int frame_ = 0;
};

QPointer<poofwindow> playing;

}  // namespace

void playanimationeffect(int32_t effect, float x, float y, float width, float height) {
  if (effect != kPoof || QGuiApplication::instance() == nullptr) return;
  QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const int w = width >= 1 ? int(width) : kStandardSize;
  const int h = height >= 1 ? int(height) : kStandardSize;
  const QRect bounds = screen->geometry();
  const int top = bounds.top() + bounds.height() - int(std::lround(y));
  const int left = bounds.left() + int(std::lround(x));
  if (playing) playing->close();
  playing = new poofwindow(QRect(left - w / 2, top - h / 2, w, h));
  playing->show();
}
