// A card window's furniture: the scroll bars with the metal grow box, and the animation switch
// of native controls in every window.
#pragma once

struct wind;

// For windows of style 0, 1 or 6 and metal windows, with the port down.
void drawgrow(wind* entry);
// Applies the idleControls property to every open window (never to one with flag 0x40000).
void setcontrolidleall();
