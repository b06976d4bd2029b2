// Texts as the engine holds them (lines ended by CR) and as the calendar files hold them (LF,
// which iCalendar writes as "\n"): every text property goes through these on its way in and out.
#pragma once

#include <QByteArray>
#include <QString>

// The engine's text as the store keeps it, in UTF-8.
QByteArray storetext(const QString& text);
// The store's text as the engine takes it; null gives an empty text.
QString enginetext(const char* text);
