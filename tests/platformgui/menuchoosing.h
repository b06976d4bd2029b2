// Stands for the user in front of a modal toolkit menu.
#pragma once

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPoint>
#include <QString>
#include <QTest>
#include <QTimer>

// Chooses item `choose` (0: none) of the popup as soon as the modal menu runs, noting which item
// is under the global point `under`.
inline void whenMenuOpens(int choose, QPoint under = {}, QString* underText = nullptr) {
  QTimer::singleShot(0, [=] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    if (underText)
      if (QAction* at = menu->actionAt(menu->mapFromGlobal(under))) *underText = at->text();
    if (!choose) {
      menu->close();
      return;
    }
    menu->setActiveAction(menu->actions()[choose - 1]);
    QTest::keyClick(menu, Qt::Key_Return);  // as the user chooses
  });
}
