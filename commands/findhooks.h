// What the card's other modules call of the find command, through an entry the find command fills;
// empty while it is not present (then no found text is ever highlighted, so none is cleared).
#pragma once

struct findservices {
  void (*clearfind)();  // removes the highlight of the text the last find found
};

inline findservices findhooks{};
