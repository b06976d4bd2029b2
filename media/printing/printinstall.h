// Connecting printing to the open and close commands, quit and script errors.
#pragma once

void installprinting();
