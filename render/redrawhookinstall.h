// Start-up's step that gives the global properties the redraw pipeline.
#pragma once

void installredrawhooks();
