// The printing status window over Qt widgets.
#include "platform/gui/print/printstatus.h"

#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>

#include <memory>

#include "platform/gui/windowwidget.h"

namespace {

class statuswindow : public QDialog {
 public:
  explicit statuswindow(const QString& job) {
    setWindowTitle(QStringLiteral("Printing"));
    setObjectName(QStringLiteral("printstatus"));
    setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Printing \u201C%1\u201D").arg(job), this));
    page_ = new QLabel(this);
    layout->addWidget(page_);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    layout->addWidget(cancel, 0, Qt::AlignRight);
    connect(cancel, &QPushButton::clicked, this, [this] { cancelled = true; });
  }

  void showpage(UInt32 page) { page_->setText(QStringLiteral("Page %1").arg(page)); }

  bool cancelled = false;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const bool period = event->key() == Qt::Key_Period && (event->modifiers() & Qt::ControlModifier);
    if (event->key() == Qt::Key_Escape || period) {
      cancelled = true;
      return;
    }
    QDialog::keyPressEvent(event);
  }
  // The window goes with the document, not with a close request.
  void reject() override { cancelled = true; }

 private:
  QLabel* page_ = nullptr;
};

std::unique_ptr<statuswindow>& shown() {
  static std::unique_ptr<statuswindow> window;
  return window;
}

}  // namespace

void openprintstatus(std::string_view jobname) {
  shown() = std::make_unique<statuswindow>(QString::fromUtf8(jobname.data(), qsizetype(jobname.size())));
  // It belongs to the card window, so the window manager keeps it above that window.
  if (QWidget* owner = DialogOwnerWidget(nullptr); owner && owner->windowHandle()) {
    shown()->winId();
    shown()->windowHandle()->setTransientParent(owner->windowHandle());
  }
  shown()->show();
  shown()->raise();
  shown()->activateWindow();
  // Drawn before the first page prints, which may take a while.
  ShowWidgetAtOnce(shown().get());
  QCoreApplication::processEvents();
}

bool printstatuspage(UInt32 page) {
  statuswindow* window = shown().get();
  if (window == nullptr) return false;
  window->showpage(page);
  QCoreApplication::processEvents();
  return window->cancelled;
}

void closeprintstatus() { shown().reset(); }
