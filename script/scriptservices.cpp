// The routes by which the statement runner and the message sender reach other subsystems.
#include "script/scriptroutes.h"

scriptroutes scripthooks{};
