// The sound recording dialog on a display: Record, Stop, Save and Cancel over the sound input.
#include "platform/media/recorddialog.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>
#include <ctime>
#include <iomanip>
#include <locale>
#include <sstream>

#include "platform/media/soundinput.h"

namespace {

constexpr int kCancelled = -128;
constexpr int kNoInput = -1;

// With KV_DIALOG_TRACE set, the global rectangle of every button on standard error, for checks
// that click them: "dialog item <n>: <left>,<top>,<right>,<bottom>", stamped as diagnostics are.
void tracebuttons(const std::initializer_list<QPushButton*>& buttons) {
  // An empty value counts as unset.
  if (qEnvironmentVariableIsEmpty("KV_DIALOG_TRACE")) return;
  int item = 0;
  for (QPushButton* b : buttons) {
    // Right and bottom are origin plus size, just past the button: one 80 wide at x 100 prints 100
    // and 180.
    const QPoint topleft = b->mapToGlobal(QPoint(0, 0));
    std::ostringstream line;
    const std::time_t now = std::time(nullptr);
    // Under another global locale a coordinate could gain digit grouping, 1,920 for 1920, and
    // upset the comma-separated fields.
    line.imbue(std::locale::classic());
    line << std::put_time(std::localtime(&now), "%b %e %H:%M:%S ") << "dialog item " << ++item << ": "
         << topleft.x() << "," << topleft.y() << "," << topleft.x() + b->width() << "," << topleft.y() + b->height()
         << "\n";
    std::fputs(line.str().c_str(), stderr);
  }
  std::fflush(stderr);
}

}  // namespace

// Returns 0 with the take in *samples, kNoInput without showing the dialog when recording can't
// start, or kCancelled; *samples is written only on 0. The button handlers capture these locals by
// reference, which holds because exec() keeps this frame alive until the dialog ends.
int recorddialog(const std::string& name, int left, int top, int rate, std::string* samples) {
  QDialog dialog;
  dialog.setWindowTitle(QStringLiteral("Record"));
  dialog.setObjectName(QStringLiteral("recordsound"));
  auto* layout = new QVBoxLayout(&dialog);
  auto* label = new QLabel(QStringLiteral("Recording \"%1\"").arg(QString::fromStdString(name)), &dialog);
  layout->addWidget(label);
  auto* buttons = new QHBoxLayout;
  auto* record = new QPushButton(QStringLiteral("Record"), &dialog);
  auto* stop = new QPushButton(QStringLiteral("Stop"), &dialog);
  auto* save = new QPushButton(QStringLiteral("Save"), &dialog);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), &dialog);
  for (QPushButton* b : {record, stop, save, cancel}) {
    // Buttons in a dialog are auto-default otherwise, and Enter would press one.
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  layout->addLayout(buttons);
  stop->setEnabled(false);
  save->setEnabled(false);
  std::string taken;
  bool recording = false;
  auto startrecording = [&] {
    // A failed restart leaves the buttons and taken as they were, so the previous take can still
    // be saved.
    recording = recordstart(rate);
    if (!recording) return;
    record->setEnabled(false);
    stop->setEnabled(true);
    // Save stays off until Stop has filled taken.
    save->setEnabled(false);
    label->setText(QStringLiteral("Recording \"%1\"…").arg(QString::fromStdString(name)));
  };
  auto stoprecording = [&] {
    if (!recording) return;
    taken = recordstop();
    recording = false;
    record->setEnabled(true);
    stop->setEnabled(false);
    save->setEnabled(true);
    // One byte a sample, so bytes over rate are seconds: 33075 bytes at 22050 show as 1.5.
    label->setText(QStringLiteral("Recorded \"%1\": %2 s").arg(QString::fromStdString(name)).arg(double(taken.size()) / rate, 0, 'f', 1));
  };
  QObject::connect(record, &QPushButton::clicked, &dialog, startrecording);
  QObject::connect(stop, &QPushButton::clicked, &dialog, stoprecording);
  QObject::connect(save, &QPushButton::clicked, &dialog, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
  dialog.move(left, top);
  // Recording starts with the dialog, as the person asked for it by the command.
  startrecording();
  if (!recording) return kNoInput;
  // Fires inside exec()'s event loop, once the window is up and the buttons have their places.
  QTimer::singleShot(300, &dialog, [=] { tracebuttons({record, stop, save, cancel}); });
  const int answer = dialog.exec();
  // Cancel or closing the window can come mid-recording; without this the input would go on
  // recording after the return.
  if (recording) taken = recordstop();
  if (answer != QDialog::Accepted) return kCancelled;
  *samples = std::move(taken);
  return 0;
}
