// One word that says whether the statement runner's polls may find anything to do.
//
// Around every statement the runner polls the busy cursor, the sounds, the deferred flush and the
// user's abort, each behind a flag that its subsystem raises. Reading them all costs more than
// many a statement; this word lets the runner read one. Whoever raises one of those flags, or
// installs one of their hooks, raises the word after it; the runner lowers it before a poll and
// raises it again while any flag stays up, so a flag raised during the poll is not missed.
#pragma once

#include <atomic>

namespace pollattentionparts {
// Up at start, so that the first statement polls whatever was installed before it.
inline constinit std::atomic<int> word{1};
static_assert(std::atomic<int>::is_always_lock_free, "raised from signal handlers");
}  // namespace pollattentionparts

// After raising a polled flag or installing a polled hook. Safe from other threads and from
// signal handlers.
inline void raisepollattention() { pollattentionparts::word.store(1, std::memory_order_release); }
// Whether a poll may find something: false while every polled flag has stayed down.
[[gnu::always_inline]] inline bool pollattention() {
  return pollattentionparts::word.load(std::memory_order_relaxed) != 0;
}
// Lowers the word before a poll; the flags read after it include every one raised before.
inline void lowerpollattention() { pollattentionparts::word.exchange(0, std::memory_order_acq_rel); }
