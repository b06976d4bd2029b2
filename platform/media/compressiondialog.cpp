// The movie compression dialog on a display: codec, quality and frames a second.
#include "platform/media/compressiondialog.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSlider>
#include <QSpinBox>

#include "platform/media/mediaplatform.h"

// Runs modally and blocks until it is closed. The three pointers must be valid: they give the
// starting values and are written only after OK.
bool compressiondialog(std::uint32_t* codec, int* quality, double* framerate) {
  QDialog dialog;
  dialog.setWindowTitle(QStringLiteral("Compression Settings"));
  dialog.setObjectName(QStringLiteral("moviecompression"));
  auto* form = new QFormLayout(&dialog);
  auto* codecs = new QComboBox(&dialog);
  // Each entry carries its codec as data, which is what is read back after OK, not the label.
  codecs->addItem(QStringLiteral("Animation"), QVariant::fromValue(kCodecRle));
  codecs->addItem(QStringLiteral("PNG"), QVariant::fromValue(kCodecPng));
  // The index follows the order above. A codec other than PNG shows as Animation, and OK then
  // stores kCodecRle.
  codecs->setCurrentIndex(*codec == kCodecPng ? 1 : 0);
  form->addRow(QStringLiteral("Compressor:"), codecs);
  auto* qualities = new QSlider(Qt::Horizontal, &dialog);
  // The range must come first: a slider starts with 0 to 99 and would cut a quality of 512 down to
  // 99.
  qualities->setRange(0, 1023);
  qualities->setValue(*quality);
  form->addRow(QStringLiteral("Quality:"), qualities);
  auto* rates = new QSpinBox(&dialog);
  rates->setRange(1, 60);
  // The fraction is dropped and the range applied, so 29.97 shows as 29 and 0.5 as 1.
  rates->setValue(int(*framerate));
  form->addRow(QStringLiteral("Frames per second:"), rates);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  form->addRow(buttons);
  if (dialog.exec() != QDialog::Accepted) return false;
  *codec = codecs->currentData().value<std::uint32_t>();
  *quality = qualities->value();
  *framerate = rates->value();
  return true;
}
