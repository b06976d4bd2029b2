// The name of an event's sender: its process's name, or the application URL of a remote sender.
#pragma once

#include <string>

#include "platform/core/appleevents/descriptors.h"

// Empty when neither can be had.
std::string eventsendername(const AppleEvent& event);
