// The text that says why a project could not be opened.
#pragma once

#include <string>

// String 12 of list 1000 with string n of list 1002 in place of its ^0, in Mac Roman. A negative
// system code takes its string of list 1001 where the fatal table names it; any other code
// outside 1-237 a generic text.
std::string cannotopentext(short n);
