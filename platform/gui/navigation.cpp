// The system's choosers of files and folders over QFileDialog.
#include "platform/gui/navigation.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QStringList>
#include <QTimer>

#include <cstdio>

#include "platform/gui/beep.h"
#include "platform/gui/terminationwatch.h"
#include "platform/gui/windowwidget.h"

namespace {

NavDriver navdriver = nullptr;

// The chooser's own test over the items of Qt's dialog.
class itemtest : public QSortFilterProxyModel {
 public:
  explicit itemtest(const std::function<bool(const std::string&)>& shows) : shows_(shows) {}

 protected:
  bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (files == nullptr) return true;
    const QModelIndex item = files->index(row, 0, parent);
    const QString path = files->filePath(item);
    // Folders are always offered; a link is judged by the chooser, not by its target.
    const QFileInfo info(path);
    const bool shown = (info.isDir() && !info.isSymLink()) || shows_(path.toStdString());
    // Checks on a real display read what the dialog lists.
    if (!qEnvironmentVariableIsEmpty("KV_DIALOG_TRACE"))
      std::fprintf(stderr, "chooser item %s: %s\n", qPrintable(info.fileName()), shown ? "shown" : "hidden");
    return shown;
  }

 private:
  const std::function<bool(const std::string&)>& shows_;
};

QString utf8(const std::string& text) { return QString::fromStdString(text); }

void describe(QFileDialog& dialog, const NavChooser& chooser) {
  dialog.setWindowTitle(utf8(chooser.message));
  dialog.setLabelText(QFileDialog::LookIn, utf8(chooser.message));
  if (!chooser.startfolder.empty()) dialog.setDirectory(utf8(chooser.startfolder));
  switch (chooser.kind) {
    case NavChooserKind::file: dialog.setFileMode(QFileDialog::ExistingFile); break;
    case NavChooserKind::folder:
      dialog.setFileMode(QFileDialog::Directory);
      dialog.setOption(QFileDialog::ShowDirsOnly);
      break;
    case NavChooserKind::save:
      dialog.setFileMode(QFileDialog::AnyFile);
      dialog.setAcceptMode(QFileDialog::AcceptSave);
      // The engine asks about replacing a file itself when it writes one.
      dialog.setOption(QFileDialog::DontConfirmOverwrite);
      if (!chooser.proposedname.empty()) dialog.selectFile(utf8(chooser.proposedname));
      break;
  }
  if (chooser.kind != NavChooserKind::file) return;
  if (chooser.shows) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontResolveSymlinks);
  } else if (!chooser.namepatterns.empty()) {
    QStringList patterns;
    for (const std::string& p : chooser.namepatterns) patterns << utf8(p);
    dialog.setNameFilter(patterns.join(' '));
  }
}

// The driver's path typed into the name field of Qt's own dialog and confirmed, once it runs.
void drive(QFileDialog& dialog, const NavChooser& chooser, int attempt) {
  const std::string typed = navdriver(chooser, attempt);
  QTimer::singleShot(0, &dialog, [&dialog, typed] {
    if (typed.empty()) {
      dialog.reject();
      return;
    }
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (name == nullptr) {
      dialog.reject();
      return;
    }
    name->setText(QString::fromStdString(typed));
    QMetaObject::invokeMethod(&dialog, "accept", Qt::DirectConnection);
  });
}

}  // namespace

std::string RunNavChooser(const NavChooser& chooser) {
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return {};
  // The front document window's: the window manager keeps the chooser above it.
  QFileDialog dialog(DialogOwnerWidget(nullptr));
  describe(dialog, chooser);
  if (navdriver != nullptr) dialog.setOption(QFileDialog::DontUseNativeDialog);
  // The dialog takes the proxy as its own.
  if (chooser.kind == NavChooserKind::file && chooser.shows) dialog.setProxyModel(new itemtest(chooser.shows));
  if (chooser.topleft.h != -1 || chooser.topleft.v != -1) dialog.move(chooser.topleft.h, chooser.topleft.v);
  // A signal that asks the program to end cancels the chooser.
  QTimer watch;
  WatchForTermination(watch, &dialog, [&dialog] { dialog.reject(); });
  QTimer idle;
  if (chooser.whileup) {
    QObject::connect(&idle, &QTimer::timeout, &dialog, [&chooser] { chooser.whileup(); });
    idle.start(50);
  }
  for (int attempt = 0;; ++attempt) {
    if (navdriver != nullptr) drive(dialog, chooser, attempt);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    const std::string chosen = QDir::cleanPath(dialog.selectedFiles().front()).toStdString();
    if (chooser.kind != NavChooserKind::file || !chooser.shows || chooser.shows(chosen)) return chosen;
    SysBeep(1);
  }
}

void SetNavDriverForTesting(NavDriver driver) { navdriver = driver; }
