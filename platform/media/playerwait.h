// Waiting on the media thread, its events served meanwhile: for a condition, or for a toolkit
// media player to have read its file.
#pragma once

#include <functional>

class QFile;
class QMediaPlayer;

// true once done() holds; false when the time ran out first.
bool waituntil(const std::function<bool()>& done, int milliseconds);
// Waits until the player has read the file or found it unreadable: true when it can play.
bool playerloaded(QMediaPlayer& media);
// Gives the player its file, read through `file` (which outlives the player) on this thread, and
// waits as playerloaded does. The toolkit adds and starts a stream's output from a pipeline thread
// as the stream appears; read here, the file's streams appear only once this thread is back in its
// event loop, so never while it is still starting the pipeline, which could deadlock the two.
bool playerloads(QMediaPlayer& media, QFile& file);
