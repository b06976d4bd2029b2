// Joins the engine's subsystems for a real run: fills every route that one subsystem declares and
// another defines, so that each can be built and tested apart.
#pragma once

void installenginehooks();
