// Script text decoded to UTF-16 for the toolkit's text services, each unit remembering the byte
// where its character begins.
#pragma once

#include "platform/core/scriptcharacters.h"

#include <QString>

#include <vector>

struct DecodedScriptText {
  QString units;
  // The byte offset of each unit's character, then the text's length: units.size() + 1 entries.
  std::vector<SInt32> byteOfUnit;
};

// Undefined codes read as the replacement character, so every byte belongs to some unit.
DecodedScriptText DecodeScriptText(const ScriptTable& table, const char* text, SInt32 length);
