// A project of 1,000 cards for the card-searching and card-sorting benchmarks: one background
// field "Name" whose text on each card is a few words made from the card's number, some with
// accented letters, so that text and locale orders differ.
#pragma once

#include <string>

#include "tests/support/fixtureproject.h"

inline constexpr int kThousandCards = 1000;

inline fixtureproject thousandcards() {
  fixtureproject p;
  fixturewindow& w = addwindow(p, "Main");
  w.rect = Rect{60, 60, 360, 460};
  fixturespot name = textfield("Name", "");
  name.rect = Rect{20, 20, 60, 380};
  const size_t paper = addbackground(w, "Paper", {name});
  static const char* const words[] = {"apple", "\x8e" "clair", "Zebra", "b\x9arse", "cat", "Dog", "\x83" "t\x8e", "fig"};
  for (int i = 1; i <= kThousandCards; ++i) {
    const unsigned n = unsigned(i) * 2654435761u;
    addcard(w, paper, "Card " + std::to_string(i)).backtexts = {
        std::string(words[n % 8]) + " " + words[(n >> 8) % 8] + " " + std::to_string(n % 997)};
  }
  return p;
}
