// The routes by which the statement runner and the message sender reach other subsystems.
#include "script/scriptservices.h"

scriptservices scripthooks{};
