// What the global properties call of the picture player: filled by the pictures layer when it
// starts; empty means no picture has been buffered, so there is no cache to empty.
#pragma once

struct pictureservices {
  void (*purgepictbuffer)();  // empties the picture buffer cache
};

inline pictureservices picturehooks{};
