// The windowing system's message box for the standard alert.
#include "platform/gui/alertbox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <QTimer>

#include "platform/gui/terminationwatch.h"

int ShowAlertBox(const std::string& title, const std::string& explanation, const std::vector<std::string>& buttons,
                 int defaultbutton, int cancelbutton) {
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return 0;
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) return 0;
  QMessageBox box;
  box.setIcon(QMessageBox::Warning);
  box.setText(QString::fromStdString(title));
  box.setInformativeText(QString::fromStdString(explanation));
  std::vector<QPushButton*> added;
  for (size_t i = 0; i < buttons.size(); ++i) {
    const int number = int(i) + 1;
    const auto role = number == cancelbutton ? QMessageBox::RejectRole : QMessageBox::AcceptRole;
    added.push_back(box.addButton(QString::fromStdString(buttons[i]), role));
  }
  if (defaultbutton >= 1 && defaultbutton <= int(added.size())) box.setDefaultButton(added[size_t(defaultbutton - 1)]);
  if (cancelbutton >= 1 && cancelbutton <= int(added.size())) box.setEscapeButton(added[size_t(cancelbutton - 1)]);
  // A signal that asks the program to end answers the box with its default button.
  QTimer watch;
  WatchForTermination(watch, &box, [&box] {
    if (QPushButton* chosen = box.defaultButton()) chosen->click();
  });
  // The alert takes the keys at once, so that Return and Escape answer it and typing goes nowhere else.
  box.show();
  box.raise();
  box.activateWindow();
  box.exec();
  for (size_t i = 0; i < added.size(); ++i)
    if (box.clickedButton() == added[i]) return int(i) + 1;
  return cancelbutton;
}
