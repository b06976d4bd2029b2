// Modal windows and pop-up menus closed as soon as they show; deferred deletions carried out;
// the glyphs of dialog texts made before handles are counted.
#include "tests/fuzz/fuzztoolkit.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <string>

#include "platform/core/dialogtemplates.h"
#include "platform/gui/dialogs/dialogs.h"
#include "tests/support/guiapplication.h"

namespace {

// Closes a pop-up or modal window from the event loop it runs, once it shows: its exec returns
// with nothing chosen.
class dismissal : public QObject {
 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    auto* window = qobject_cast<QWidget*>(object);
    if (event->type() == QEvent::Show && window != nullptr && window->isWindow() &&
        (window->windowType() == Qt::Popup || window->isModal()))
      QTimer::singleShot(0, window, &QWidget::close);
    return false;
  }
};

}  // namespace

void dismissmodalwindows() {
  if (!StartGuiApplication()) return;
  static dismissal* installed = [] {
    auto* filter = new dismissal;  // lives for the process, as the application does
    qApp->installEventFilter(filter);
    return filter;
  }();
  (void)installed;
}

void deletedeferred() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

void warmdialogglyphs() {
  static bool warm = false;
  if (warm) return;
  warm = true;
  std::string every;
  for (int c = 32; c < 256; ++c) every.push_back(char(c));
  const Rect bounds{0, 0, 400, 600};
  DialogRef dialog = NewDialog(PackItemList({{kStaticTextDialogItem, {0, 0, 400, 600}, every, 0},
                                             {kEditTextDialogItem, {0, 0, 400, 600}, every, 0}}),
                               &bounds, nullptr, false, 5, false, 0);
  DrawDialog(dialog);
  DisposeDialog(dialog);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
