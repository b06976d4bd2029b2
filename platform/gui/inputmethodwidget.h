// What the windows' widgets take from and answer to the window system's input methods.
// Inside the platform layer only.
#pragma once

class QInputMethodEvent;
class QVariant;
class QWidget;

// Whether an active document takes input-method events now.
bool InputMethodWanted();
// One composition step of the input method, for the front active document.
void TakeInputMethodEvent(QInputMethodEvent* event);
// The answer to a Qt::InputMethodQuery for the widget; an invalid value leaves it to the widget.
QVariant AnswerInputMethodQuery(const QWidget* widget, int query);
