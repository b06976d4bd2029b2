// Waiting on the media thread, its events served meanwhile: for a condition, or for a toolkit
// media player to have read its file.
#pragma once

#include <functional>

class QMediaPlayer;

// true once done() holds; false when the time ran out first.
bool waituntil(const std::function<bool()>& done, int milliseconds);
// Waits until the player has read the file or found it unreadable: true when it can play.
bool playerloaded(QMediaPlayer& media);
