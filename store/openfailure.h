// The text that says why a project could not be opened.
#pragma once

#include <string>

// String 12 of list 1000 with string n of list 1002 (a generic text for n outside 1-237) in place
// of its ^0, in Mac Roman.
std::string cannotopentext(short n);
