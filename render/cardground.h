// The ground of a card window about to show: the card's theme background and the margins beside a
// small card, drawn straight into the window before the card's objects, whose first drawing may
// take long (a long text laid out for the first time).
#pragma once

// Into the current card window's port; the port's colours stay as they were. Nothing while no
// card window is current or a script has locked its screen (pen hidden).
void drawcardground();
