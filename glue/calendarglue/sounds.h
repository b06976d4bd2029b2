// Alarm sounds by name: the sounds of the desktop's freedesktop sound theme ("bell", "complete", ...).
#pragma once

#include <QString>

// The file of the theme's sound of that name; empty when the theme has none. A name that would
// reach outside the theme's folder names no sound.
QString soundfile(const QString& name);
// The name of the sound a file (or its URL) holds: its file name without the extension.
QString soundname(const QString& url);
