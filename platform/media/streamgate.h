// Holds back the streams that a toolkit media player's pipeline finds while the media thread is
// still setting the player's source.
//
// The toolkit links and starts a stream's output from the pipeline thread that found the stream,
// and setting a source ends with a flushing seek from the media thread: a stream found in between
// leaves each of the two threads waiting on a lock that the other holds, for good. Held at the
// moment it is found, until the source is set, a stream is linked only after that seek.
#pragma once

#include <functional>

// Runs the work (on the media thread); streams found by other threads meanwhile wait until it ends.
void withnewstreamsheld(const std::function<void()>& work);
