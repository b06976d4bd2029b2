// Attributes of system windows changed under another class.
#include "shell/windowattributes.h"

void changeattributeunder(WindowRef window, WindowClass under, WindowAttributes set, WindowAttributes clear) {
  WindowClass own = kDocumentWindowClass;
  GetWindowClass(window, &own);
  HIWindowChangeClass(window, under);
  ChangeWindowAttributes(window, set, clear);
  HIWindowChangeClass(window, own);
}

void changebesidesidetitle(WindowRef window, WindowClass under, WindowAttributes attribute, bool on, bool sidetitle) {
  if (sidetitle) changeattributeunder(window, kFloatingWindowClass, 0, kWindowSideTitlebarAttribute);
  changeattributeunder(window, under, on ? attribute : 0, on ? 0 : attribute);
  if (sidetitle) changeattributeunder(window, kFloatingWindowClass, kWindowSideTitlebarAttribute, 0);
}
