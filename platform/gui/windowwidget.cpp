// The toolkit side of a window: its top-level widget, its look, its place on screen and the
// picture it shows.
#include "platform/gui/windowwidget.h"

#include "platform/core/macroman.h"
#include "platform/core/draw/region.h"
#include "platform/core/draw/regiondata.h"
#include "platform/gui/dragevents.h"
#include "platform/gui/application.h"
#include "platform/gui/applicationswitch.h"
#include "platform/gui/displayloss.h"
#include "platform/gui/eventsource.h"
#include "platform/gui/inputmethodwidget.h"
#include "platform/gui/menubar.h"
#include "platform/gui/menus.h"
#include "platform/gui/theme/brushes.h"
#include "platform/gui/windowrecord.h"
#include "platform/gui/x11connection.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMenuBar>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QRegion>
#include <QShowEvent>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <tuple>
#include <utility>

namespace {

// Frames by definition id (see windows.h).
enum class Frame { titled, frameless, utility };

Frame frameOf(SInt16 procID) {
  if ((procID >= 1 && procID <= 3) || (procID >= 1040 && procID <= 1055)) return Frame::frameless;
  if (procID >= 1056 && procID <= 1087) return Frame::utility;
  return Frame::titled;
}

bool isToolClass(WindowClass c) {
  return c == kFloatingWindowClass || c == kToolbarWindowClass || c == kUtilityWindowClass;
}

// One handling of an event may ask for several windows in turn (the layering gives the focus to
// one, the highlighting to another). Every change of the toolkit's active window comes back as
// activate events, so passing each request on would never settle: only the last one reaches the
// toolkit, on its next turn, and none for the window already active.
WindowRef pendingActivation = nullptr;

QRect qrect(const Rect& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

// The bar in a window never acts on a click itself: the click reaches the engine as a mouse-down
// in the menu bar, which may send "menuBarClick" before any menu opens.
class BarClicks : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject*, QEvent* event) override {
    const QEvent::Type t = event->type();
    return t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease || t == QEvent::MouseButtonDblClick;
  }
};

// The content of a window: paints the picture last flushed, and hands the window system's close,
// zoom, collapse, activation, moves and sizes to the window layer.
class WindowWidget : public QWidget {
 public:
  explicit WindowWidget(WindowRef window) : window_(window) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled, InputMethodWanted());
    picture_ = QImage(window->content.right - window->content.left, window->content.bottom - window->content.top,
                      QImage::Format_RGB32);
    picture_.fill(Qt::white);
  }

  QImage& picture() { return picture_; }
  // What the X server was last told to fill the unpainted window with: the native window and the
  // brush's colour (none: the screen's white), so a show with the same colour asks it nothing.
  struct BackFill {
    WId native = 0;
    std::optional<std::tuple<UInt16, UInt16, UInt16>> colour;
    bool operator==(const BackFill&) const = default;
  };
  BackFill& backFill() { return backFill_; }
  // Where the picture starts: below the menu bar when there is one.
  int top() const { return top_; }
  void setTop(int top) { top_ = top; }
  QMenuBar* bar(bool make) {
    if (!bar_ && make) {
      bar_ = new QMenuBar(this);
      bar_->setNativeMenuBar(false);
      bar_->installEventFilter(new BarClicks(bar_));
      for (QAction* title : ToolkitMenuBar()->actions()) bar_->addAction(title);
    }
    return bar_;
  }
  // The window is gone: the widget only waits to be deleted.
  void detach() { window_ = nullptr; }
  // Minimises or restores the widget without reporting it as the user's collapse.
  void collapse(bool collapsed) {
    applying_ = true;
    setWindowState(collapsed ? (windowState() | Qt::WindowMinimized) : (windowState() & ~Qt::WindowMinimized));
    applying_ = false;
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    const QRect shown(0, top_, picture_.width(), picture_.height());
    for (const QRect& r : event->region())
      if (const QRect target = r & shown; !target.isEmpty()) painter.drawImage(target, picture_, target.translated(0, -top_));
  }

  // Input methods compose into the active document's record, which answers where its caret is.
  void inputMethodEvent(QInputMethodEvent* event) override {
    TakeInputMethodEvent(event);
    event->accept();
  }
  // The window system's keys pass the window's watch first; an input method's own come here only.
  void keyPressEvent(QKeyEvent* event) override { TakeForwardedKey(event); }
  void keyReleaseEvent(QKeyEvent* event) override { TakeForwardedKey(event); }
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override {
    const QVariant answer = AnswerInputMethodQuery(this, query);
    return answer.isValid() ? answer : QWidget::inputMethodQuery(query);
  }

  void closeEvent(QCloseEvent* event) override {
    // The engine decides whether a window closes: the request becomes a click on the close box.
    event->ignore();
    if (window_) PostWindowGesture(window_, inGoAway);
  }

  void changeEvent(QEvent* event) override {
    QWidget::changeEvent(event);
    if (!window_) return;
    if (event->type() == QEvent::ActivationChange) {
      NoteWindowActivation(window_, isActiveWindow());
    } else if (event->type() == QEvent::WindowStateChange) {
      const auto old = static_cast<QWindowStateChangeEvent*>(event)->oldState();
      if ((windowState() & Qt::WindowMinimized) != (old & Qt::WindowMinimized)) {
        // The window layer's own collapse is no gesture of the user's.
        if (!applying_) NoteWindowCollapse(window_, windowState() & Qt::WindowMinimized);
      } else if ((windowState() & Qt::WindowMaximized) != (old & Qt::WindowMaximized)) {
        // Maximising and restoring are the engine's zoom, passed on as a zoom-box click. The
        // state stays as the window system set it, so that its restore comes back here too;
        // the engine places the window, and the window system's own moves and sizes on the way
        // are no gesture of the user's.
        zooming_ = true;
        PostWindowGesture(window_, windowState() & Qt::WindowMaximized ? inZoomOut : inZoomIn);
      }
    }
  }

  void showEvent(QShowEvent* event) override {
    QWidget::showEvent(event);
    awaitingPlacement_ = true;
    askedAtShow_ = geometry();
  }

  void moveEvent(QMoveEvent* event) override {
    QWidget::moveEvent(event);
    if (window_ && event->spontaneous()) placed();
  }

  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    if (window_ && event->spontaneous()) placed();
  }

 public:
  // The engine placed the window: a zoom on the way has been taken.
  void placedByEngine() { zooming_ = false; }
  // The engine asks for the size: one it replaces while the window is hidden may still come back
  // in the window manager's first report.
  void sizeAsked(const QSize& asked) {
    if (!isVisible() && asked != size()) sizeBeforeShow_ = size();
  }
  // Where the content stands now, below the menu bar, in global coordinates.
  Rect shownContent() const {
    const QRect g = geometry();
    return Rect{SInt16(g.top() + top_), SInt16(g.left()), SInt16(g.bottom() + 1), SInt16(g.right() + 1)};
  }

 private:
  void placed() {
    if (zooming_) return;
    // The window manager's first report after mapping may put the window's frame where its
    // content was asked to go, or give the size the window had before the engine sized it while
    // hidden (the about box is made one line tall and sized to its texts): that is no move or resize
    // of the user's, and the engine asks for its place again.
    const bool first = std::exchange(awaitingPlacement_, false);
    const QSize stale = std::exchange(sizeBeforeShow_, QSize());
    if (first && (tookAskedPlaceForFrame() || (size() == stale && size() != askedAtShow_.size()))) {
      ApplyWindowGeometry(window_);
      return;
    }
    const Rect r = shownContent();
    NoteWindowPlaced(window_, r.left, r.top, r.right - r.left, r.bottom - r.top);
  }

  bool tookAskedPlaceForFrame() const {
    const QPoint frame = frameGeometry().topLeft();
    return frame != geometry().topLeft() && frame == askedAtShow_.topLeft();
  }

  WindowRef window_;
  QImage picture_;
  int top_ = 0;
  QMenuBar* bar_ = nullptr;  // a child: goes with the widget
  bool zooming_ = false;  // the window system maximised or restored the window: the engine's zoom is due
  bool awaitingPlacement_ = false;  // shown, and the window manager has not yet said where it put it
  QRect askedAtShow_;  // where and how large the widget was asked to be as it was shown
  QSize sizeBeforeShow_;  // the size the engine replaced while the widget was hidden
  bool applying_ = false;  // the window layer changes the state itself
  BackFill backFill_;
};

WindowWidget* widgetOf(WindowRef window) { return static_cast<WindowWidget*>(window->widget); }

// The X server fills what the window has not painted yet in its theme brush's colour (white
// unless the engine gave it another), not black: the window shows so from the moment it maps,
// also while the engine is busy.
void fillUnpaintedWithBrush(WindowRef window) {
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr) return;
  WindowWidget::BackFill wanted{window->widget->winId(), std::nullopt};
  RGBColor colour;
  if (GetThemeBrushAsColor(GetThemeWindowBackground(window), 32, true, &colour))
    wanted.colour = std::tuple(colour.red, colour.green, colour.blue);
  WindowWidget::BackFill& given = widgetOf(window)->backFill();
  if (wanted == given) return;
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  uint32_t pixel = screen->white_pixel;
  if (wanted.colour)
    if (xcb_alloc_color_reply_t* reply = xcb_alloc_color_reply(
            connection, xcb_alloc_color(connection, screen->default_colormap, colour.red, colour.green, colour.blue),
            nullptr)) {
      pixel = reply->pixel;
      std::free(reply);
    }
  xcb_change_window_attributes(connection, xcb_window_t(wanted.native), XCB_CW_BACK_PIXEL, &pixel);
  given = wanted;
}

constexpr int kExposureMilliseconds = 1000;

// Dialogs and alerts (sheets have their parent already) and the about box belong to a window.
bool ownedwindow(WindowRef window) {
  const WindowClass c = window->windowClass;
  return c == kModalWindowClass || c == kMovableModalWindowClass || c == kAlertWindowClass ||
         c == kMovableAlertWindowClass || window->ownedByFront;
}

}  // namespace

// A window with a definition procedure takes the shape of its structure region (through the X
// shape extension on X11), asked anew whenever the window is shown, placed or drawn.
void ApplyWindowShape(WindowRef window) {
  if (!window->definition) return;
  RgnHandle structure = NewRgn();
  QRegion shape;
  if (structure && GetWindowRegion(window, kWindowStructureRgn, structure) == noErr) {
    const RegionData data = OffsetRegionData(ReadRegionData(structure), -window->content.left, -window->content.top);
    for (const RegionBand& band : data)
      for (std::size_t i = 0; i + 1 < band.xs.size(); i += 2)
        shape += QRect(band.xs[i], band.top, band.xs[i + 1] - band.xs[i], band.bottom - band.top);
  }
  if (structure) DisposeRgn(structure);
  QWidget* widget = window->widget;
  if (shape.isEmpty())
    widget->clearMask();
  else if (widget->mask() != shape)
    widget->setMask(shape);
}

void MakeWindowWidget(WindowRef window) {
  auto* widget = new WindowWidget(window);
  window->widget = widget;
  ApplyWindowLook(window);
  ApplyWindowTitle(window);
  ApplyWindowGeometry(window);
  widget->winId();  // the native window exists from the start, so its input can be watched
  fillUnpaintedWithBrush(window);
  WatchWindowInput(window);
  WatchWindowDrags(window);
}

void DestroyWindowWidget(WindowRef window) {
  // A window may go while one of its own events is being delivered: the widget goes afterwards.
  WindowWidget* widget = widgetOf(window);
  widget->detach();
  widget->hide();
  widget->deleteLater();
  window->widget = nullptr;
}

void ApplyWindowLook(WindowRef window) {
  QWidget* widget = window->widget;
  const WindowAttributes a = window->attributes;
  Qt::WindowFlags flags = Qt::Window;
  const WindowClass c = window->windowClass;
  if (isToolClass(c) || frameOf(window->procID) == Frame::utility) flags = Qt::Tool;
  else if (ownedwindow(window))
    flags = Qt::Dialog;
  else if (c == kSheetWindowClass || c == kSheetAlertWindowClass)
    flags = Qt::Sheet;
  flags |= Qt::CustomizeWindowHint;
  const bool frameless =
      window->definition || frameOf(window->procID) == Frame::frameless || (a & kWindowNoTitleBarAttribute);
  if (frameless) {
    // No buttons either: the toolkit gives a window with any button a frame.
    flags |= Qt::FramelessWindowHint;
  } else {
    flags |= Qt::WindowTitleHint;
    if (a & kWindowCloseBoxAttribute) flags |= Qt::WindowCloseButtonHint;
    if (a & kWindowFullZoomAttribute) flags |= Qt::WindowMaximizeButtonHint;
    if (a & kWindowCollapseBoxAttribute) flags |= Qt::WindowMinimizeButtonHint;
  }
  if (a & kWindowNoShadowAttribute) flags |= Qt::NoDropShadowWindowHint;
  // The toolkit puts a window staying at the bottom in the desktop's layer below the others.
  if (window->staysBehind) flags |= Qt::WindowStaysOnBottomHint;
  if (window->aboveAll) flags |= Qt::WindowStaysOnTopHint;
  if (!window->activates) flags |= Qt::WindowDoesNotAcceptFocus;
  widget->setAttribute(Qt::WA_ShowWithoutActivating, !window->activates);
  if (window->lookFlags != unsigned(flags)) {
    // The toolkit makes the native window anew, hidden: it gets back its input watch, its place
    // and size, its collapsed state, and when shown its place in the stacking order.
    window->lookFlags = unsigned(flags);
    if (widget->isVisible()) NoteWindowRemade();
    widget->setWindowFlags(flags);
    widget->winId();
    WatchWindowInput(window);
    ApplyWindowGeometry(window);
    if (window->collapsed) widgetOf(window)->collapse(true);
    if (window->visible) {
      widget->show();
      RestackWindowWidgets();
    }
  }
  ApplyWindowGeometry(window);
}

void ApplyWindowCollapse(WindowRef window) { widgetOf(window)->collapse(window->collapsed); }

void ApplyWindowTitle(WindowRef window) {
  // A window without a title of its own (a dialog, the about box) goes by the program's name. The
  // modified mark of the window system goes where "[*]" stands.
  const QString title = window->title.empty() ? QGuiApplication::applicationDisplayName()
                                              : QString::fromStdString(MacRomanToUTF8(window->title));
  window->widget->setWindowTitle(title + "[*]");
  window->widget->setWindowModified(window->modified);
}

namespace {

// Made transient for the front document window before it maps, so that the window manager
// keeps it above that window. With none (an alert at start-up, while another program's window
// has the focus) it is kept above every window: the window manager would map it behind.
void giveowner(WindowRef window) {
  QWidget* owner = DialogOwnerWidget(window);
  if (owner == nullptr) {
    window->aboveAll = true;
    ApplyWindowLook(window);
    return;
  }
  QWindow* handle = window->widget->windowHandle();
  if (handle && owner->windowHandle()) handle->setTransientParent(owner->windowHandle());
}

}  // namespace

// A widget just shown is on the screen at once with what it holds, its bar included, though the
// engine may go on with long work before it next reads events: the window system's answers are
// read until it is exposed (input and other programs' messages wait), and the widget is painted.
void ShowWidgetAtOnce(QWidget* widget) {
  QWindow* handle = widget->windowHandle();
  if (!guiondisplay() || handle == nullptr || DisplayGone()) return;
  const QDeadlineTimer deadline(kExposureMilliseconds);
  constexpr auto kAnswersOnly = QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers;
  while (!handle->isExposed() && !deadline.hasExpired() && !DisplayGone()) {
    QCoreApplication::processEvents(kAnswersOnly);
    if (!handle->isExposed()) QThread::usleep(500);
  }
  if (handle->isExposed()) widget->repaint();
}

QWidget* DialogOwnerWidget(WindowRef except) {
  for (WindowRef w : WindowList())
    if (w != except && w->visible && w->windowClass == kDocumentWindowClass && !ownedwindow(w)) return w->widget;
  return nullptr;
}

void ApplyWindowVisibility(WindowRef window) {
  const bool showing = window->visible && !window->widget->isVisible();
  if (showing && ownedwindow(window)) giveowner(window);
  if (window->visible) ApplyWindowShape(window);
  if (showing) {
    // What the port holds shows as the window maps, also while screen updates are off: the window
    // has no earlier picture on the screen to keep.
    fillUnpaintedWithBrush(window);
    const QImage& picture = widgetOf(window)->picture();
    PresentWindowArea(window, RegionOfRect(Rect{0, 0, SInt16(picture.height()), SInt16(picture.width())}));
  }
  window->widget->setVisible(window->visible);
  if (window->visible) RestackWindowWidgets();
  if (showing) ShowWidgetAtOnce(window->widget);
}

QMenuBar* WindowMenuBar(WindowRef window) {
  // A window whose shape the engine gives has no room for the bar.
  const bool shows = window->showsMenuBar && window->windowClass == kDocumentWindowClass && !window->definition;
  QMenuBar* bar = widgetOf(window)->bar(shows);
  return shows ? bar : nullptr;
}

int WindowMenuBarHeight(WindowRef window) {
  QMenuBar* bar = WindowMenuBar(window);
  return bar && IsMenuBarVisible() ? bar->sizeHint().height() : 0;
}

void ApplyWindowGeometry(WindowRef window) {
  WindowWidget* widget = widgetOf(window);
  const int barHeight = WindowMenuBarHeight(window);
  if (widget->top() != barHeight) {
    widget->setTop(barHeight);
    widget->update();
  }
  QRect r = qrect(window->content);
  r.setTop(r.top() - barHeight);
  if (QMenuBar* bar = widget->bar(false)) {
    bar->setGeometry(0, 0, r.width(), barHeight);
    bar->setVisible(barHeight > 0);
  }
  widget->placedByEngine();
  // A maximised window's place and size are the window system's: asking for others would make
  // it no longer maximised, and then its restore would never come.
  if (widget->isMaximized()) return;
  widget->sizeAsked(r.size());
  if (window->attributes & kWindowResizableAttribute) {
    // The window manager keeps the user's resizing within the engine's limits.
    const Rect& limits = window->resizeLimits;
    widget->setMinimumSize(limits.left, limits.top + barHeight);
    widget->setMaximumSize(limits.right, limits.bottom + barHeight);
  } else {
    widget->setFixedSize(r.size());
  }
  if (widget->geometry() != r) widget->setGeometry(r);
  ApplyWindowShape(window);
}

Boolean WindowSystemPlacement(WindowRef window, Rect* content) {
  const WindowWidget* widget = widgetOf(window);
  if (!widget || !widget->isMaximized()) return false;
  *content = widget->shownContent();
  return true;
}

void ApplyWindowAlpha(WindowRef window) {
  if (guiondisplay()) window->widget->setWindowOpacity(window->alpha);
}

void PresentWindowArea(WindowRef window, const RegionData& area) {
  WindowWidget* widget = widgetOf(window);
  QImage& picture = widget->picture();
  const PixMap& pm = **window->port->portPixMap;
  const int rowBytes = pm.rowBytes & kRowBytesMask;
  QRegion repaint;
  for (const RegionBand& band : area) {
    const int top = std::max(band.top, 0), bottom = std::min(band.bottom, picture.height());
    for (std::size_t i = 0; i + 1 < band.xs.size(); i += 2) {
      const int x0 = std::max(band.xs[i], 0), x1 = std::min(band.xs[i + 1], picture.width());
      if (x1 <= x0 || bottom <= top) continue;
      for (int v = top; v < bottom; ++v)
        std::memcpy(picture.scanLine(v) + x0 * 4, pm.baseAddr + long(v) * rowBytes + x0 * 4, std::size_t(x1 - x0) * 4);
      repaint += QRect(x0, top, x1 - x0, bottom - top);
    }
  }
  if (!repaint.isEmpty()) widget->update(repaint.translated(0, widget->top()));
  ApplyWindowShape(window);
}

void ResizeWindowPicture(WindowRef window) {
  WindowWidget* widget = widgetOf(window);
  QImage resized(window->content.right - window->content.left, window->content.bottom - window->content.top,
                 QImage::Format_RGB32);
  resized.fill(Qt::white);
  QPainter(&resized).drawImage(0, 0, widget->picture());
  widget->picture() = resized;
}

Rect WindowFrameWidths(WindowRef window) {
  const WindowWidget* widget = widgetOf(window);
  if (!widget->isVisible()) return Rect{SInt16(widget->top()), 0, 0, 0};
  const QRect frame = widget->frameGeometry(), content = widget->geometry();
  return Rect{SInt16(content.top() - frame.top() + widget->top()), SInt16(content.left() - frame.left()),
              SInt16(frame.bottom() - content.bottom()), SInt16(frame.right() - content.right())};
}

void RestackWindowWidgets() {
  // Raising from the back leaves the list's front window on top.
  if (!guiondisplay()) return;  // nothing is stacked without a display
  const auto& list = WindowList();
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if ((*it)->visible) (*it)->widget->raise();
}

void ActivateWindowWidget(WindowRef window) {
  if (!window->visible || !window->activates) return;
  const bool scheduled = pendingActivation != nullptr;
  pendingActivation = window;
  if (scheduled) return;
  QTimer::singleShot(0, QCoreApplication::instance(), [] {
    const WindowRef wanted = std::exchange(pendingActivation, nullptr);
    if (IsValidWindowPtr(wanted) && wanted->visible && !wanted->widget->isActiveWindow())
      wanted->widget->activateWindow();
  });
}

bool StartWindowSystemMove(WindowRef window) {
  QWindow* handle = window->widget->windowHandle();
  return handle != nullptr && handle->startSystemMove();
}
