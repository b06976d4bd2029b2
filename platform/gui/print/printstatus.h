// The printing status window shown on a display while a document prints: the job's name, the
// page being printed and a Cancel button. Cancel, Escape and Ctrl+period cancel the job. The
// window is modal to the application, so clicks and keys meant for the cards wait until it goes.
#pragma once

#include "platform/core/mactypes.h"

#include <string_view>

// Shows the window for a job (UTF-8 name), belonging to the card window; one at a time.
void openprintstatus(std::string_view jobname);
// Names the page being printed and hands the window its pending events; true once the person
// has cancelled. False without a window.
bool printstatuspage(UInt32 page);
void closeprintstatus();
