// Attributes of system windows changed under another class.
#include "shell/windowattributes.h"

// Changes attributes while a window briefly wears another class; the forms below that take a class
// all end in this function. The window's own class must be read before the switch, as it could not
// be found afterwards.
void changeattributeunder(WindowRef window, WindowClass under, WindowAttributes set, WindowAttributes clear) {
  WindowClass own = kDocumentWindowClass;
  GetWindowClass(window, &own);
  HIWindowChangeClass(window, under);
  ChangeWindowAttributes(window, set, clear);
  HIWindowChangeClass(window, own);
}

void changeattributeunder(WindowRef window, WindowClass under, WindowAttributes attribute, bool on) {
  changeattributeunder(window, under, on ? attribute : 0, on ? 0 : attribute);
}

namespace {

// The change runs once either way. The flag is the caller's word and is not read from the window,
// so passing true for a window without a side title bar would leave it with one.
template <class Change>
void besidesidetitle(WindowRef window, bool sidetitle, Change change) {
  if (sidetitle) changeattributeunder(window, kFloatingWindowClass, kWindowSideTitlebarAttribute, false);
  change();
  if (sidetitle) changeattributeunder(window, kFloatingWindowClass, kWindowSideTitlebarAttribute, true);
}

}  // namespace

void changebesidesidetitle(WindowRef window, WindowAttributes attribute, bool on, bool sidetitle) {
  besidesidetitle(window, sidetitle, [&] { changeattribute(window, attribute, on); });
}

void changebesidesidetitle(WindowRef window, WindowClass under, WindowAttributes attribute, bool on, bool sidetitle) {
  besidesidetitle(window, sidetitle, [&] { changeattributeunder(window, under, attribute, on); });
}
