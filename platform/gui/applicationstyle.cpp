// The application's style: the toolkit's own, with the menu bars' extension icons made on demand.
#include "platform/gui/applicationstyle.h"

#include <QGuiApplication>
#include <QIcon>
#include <QIconEngine>
#include <QPainter>
#include <QPaintDevice>
#include <QPointer>
#include <QProxyStyle>
#include <QWidget>

#include <optional>

namespace {

// Answers every question with the icon the style gives, asked for on the first question.
class DeferredIcon final : public QIconEngine {
 public:
  DeferredIcon(QStyle* style, QStyle::StandardPixmap which, const QWidget* widget)
      : style_(style), which_(which), widget_(widget) {}

  // The rect is already the icon's own size placed: painting the icon into it would place it again.
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : qApp->devicePixelRatio();
    painter->drawPixmap(rect, icon().pixmap(rect.size(), ratio, mode, state));
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return icon().actualSize(size, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return icon().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    return icon().pixmap(size, scale, mode, state);
  }
  void addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state) override {
    icon().addPixmap(pixmap, mode, state);
  }
  void addFile(const QString& fileName, const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    icon().addFile(fileName, size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override { return icon().availableSizes(mode, state); }
  QString iconName() override { return icon().name(); }
  bool isNull() override { return icon().isNull(); }
  QIconEngine* clone() const override { return new DeferredIcon(*this); }

 private:
  QIcon& icon() {
    // A style or widget gone before the first question gives no icon, or the icon of no widget.
    if (!made_) made_ = style_ ? style_->standardIcon(which_, nullptr, widget_) : QIcon();
    return *made_;
  }

  QPointer<QStyle> style_;
  QStyle::StandardPixmap which_;
  QPointer<const QWidget> widget_;
  std::optional<QIcon> made_;
};

class ApplicationStyle final : public QProxyStyle {
 public:
  // Named as the style it stands for, as the default application style is.
  ApplicationStyle() { setObjectName(baseStyle()->objectName()); }

  QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override {
    if (option == nullptr && (which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton))
      return QIcon(new DeferredIcon(baseStyle(), which, widget));
    return QProxyStyle::standardIcon(which, option, widget);
  }
};

}  // namespace

QStyle* NewApplicationStyle() { return new ApplicationStyle; }
