// What window highlighting and card changes call of the colour palette of the front card window,
// through an entry that module fills; empty while it is not present (the screens then keep their
// own colours).
#pragma once

struct paletteservices {
  // Builds the palette of the front card window's colour table.
  void (*buildpalette)();
};

inline paletteservices palettehooks{};
