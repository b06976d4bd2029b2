/*
 * Steps an index through a range: settlerun fixes start, direction and count once, then each
 * advancerun call returns the index to show and moves on.
 */
#include "media/films/filmsequence.h"

void settlerun(filmrun* run, bool descending) {
  if (run->first == run->last) run->palindrome = run->forever = false;
  if (run->palindrome) run->repeat = run->repeat > INT32_MAX / 2 ? INT32_MAX : run->repeat * 2;
  if (descending) {
    run->current = run->last;
    run->step = -1;
  } else {
    run->current = run->first;
    run->step = 1;
  }
}

filmstep advancerun(filmrun* run) {
  filmstep s{run->current, run->current <= run->first, false, false};
  run->current += run->step;
  if (run->current >= run->first && run->current <= run->last) return s;
  s.passend = true;
  if (!run->forever && --run->repeat <= 0) {
    s.stop = true;
  } else if (run->palindrome) {
    const bool down = run->step < 0;
    // The end frame is not shown twice: 0 to 3 goes 0 1 2 3 2 1 0 1.
    run->current = down ? run->first + 1 : run->last - 1;
    run->step = down ? 1 : -1;
  } else {
    run->current = run->step > 0 ? run->first : run->last;
  }
  return s;
}
