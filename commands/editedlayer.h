// The object list the editing commands work on: the current window's card, or its background
// while the background is edited.
#pragma once

#include "platform/core/mactypes.h"

Handle editedlayer();
// Flags the edited layer's card or background record as changed (a store failure is fatal).
void editedlayerchanged();
