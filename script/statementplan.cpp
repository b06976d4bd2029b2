/*
 * Gives the plan generation its starting value, 2^62, before any code runs.
 */
#include "script/statementplan.h"

namespace statementplans {
constinit UInt64 generation = kFirstGeneration;
}  // namespace statementplans
