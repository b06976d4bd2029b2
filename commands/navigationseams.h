// What going to a card calls of the navigation commands: declared here with the signature they
// give it, and defined by them (tests bring doubles).
#pragma once

// Puts the current card's reference text at the front of the recent-cards list.
void addrecent();
