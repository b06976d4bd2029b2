// Start-up's step that gives the redraw, the card changes and the object passes the native controls.
#pragma once

void installnativecontrols();
