// Fonts carried by a document: activated for this process while the document is open.
#pragma once

#include <string_view>

// Makes the font data (a TrueType or OpenType file's bytes) available to drawing; its id, or -1
// when the data is no usable font.
int ActivateFontData(std::string_view data);
// Withdraws a font activated by ActivateFontData.
void DeactivateFont(int id);
