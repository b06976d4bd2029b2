// The fixture projects a golden script can open by name with its "-- project:" line.
#pragma once

#include <string>

#include "tests/support/fixtureproject.h"

// The fixture of that name; false for a name the table does not hold.
bool goldenfixture(const std::string& name, fixtureproject* project);
