// The serial-port settings as global properties: serialControl, the configuration word that the
// dialing and serial-port code reads (speed, data bits, parity, stop bits, a flag and the port,
// each a field of bits named by words), and dialingTime.
//
// The word: speed in bits 0-9, data bits 10-11, parity 12-13, stop bits 14-15, the flag in bit 16
// and the port in bit 17. Each field's codes have words; a word set may be given by any prefix.
#include <array>
#include <cctype>
#include <string>
#include <string_view>

#include "commands/statementparts.h"
#include "platform/core/memory.h"
#include "properties/globalrows.h"
#include "script/atom.h"
#include "script/evaluator.h"
#include "script/tokens.h"
#include "shell/globals.h"
#include "system/serialnames.h"
#include "values/conversions.h"
#include "values/textcompare.h"

namespace {

constexpr short kErrSeparator = 39;

bool startswith(std::string_view word, std::string_view text) {
  if (text.size() > word.size()) return false;
  for (size_t i = 0; i < text.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(word[i])) != std::tolower(static_cast<unsigned char>(text[i])))
      return false;
  return true;
}

// The code of the first entry of the range whose word begins with the text, or -1. An empty text
// names nothing: it would begin every word.
SInt32 getservalue(std::string_view text, const serialfield& field) {
  if (text.empty()) return -1;
  for (size_t i = field.first; i <= field.last; ++i)
    if (startswith(serial[i].word, text)) return serial[i].code;
  return -1;
}

short getserialcontrol(fred* value) {
  std::string text;
  for (const serialfield& field : sercontrol) {
    if (&field != &sercontrol[0]) text += ',';
    const SInt32 code = SInt32(serialfieldvalue(mainglobals.serialcontrol, field));
    for (size_t i = field.first; i <= field.last; ++i)
      if (serial[i].code == code) {
        text += serial[i].word;
        break;
      }
  }
  return charstonewfred(text.data(), long(text.size()), value);
}

// The fields from the atoms: a comma leaves a field out, the end stops, each field one expression.
short readfields(const globalinput& in, atom* at, const char* source, UInt32* word) {
  for (const serialfield& field : sercontrol) {
    if (statementends(at->token)) return 0;
    if (at->token == tkcomma) {
      ++at;
      continue;
    }
    fred value{};
    long used = 0;
    if (const short err = expression(in.context, at, source, in.variables, &used, &value)) return err;
    at += used;
    std::string text;
    const short err = fredtostdstring(&value, &text);
    disposfred(&value);
    if (err) return err;
    if (const SInt32 code = getservalue(text, field); code >= 0)
      *word = (*word & ~field.mask) | ((UInt32(code) << field.shift) & field.mask);
    if (statementends(at->token)) return 0;
    if (at->token != tkcomma) return kErrSeparator;
    ++at;
  }
  return statementends(at->token) || at->token == tkcomma ? 0 : kErrSeparator;
}

// One value alone is split again at its own commas; otherwise the statement's atoms are read.
short setserialcontrol(const globalinput& in) {
  fred first{};
  long used = 0;
  if (const short err = expression(in.context, in.valueatoms, in.source, in.variables, &used, &first)) return err;
  UInt32 word = mainglobals.serialcontrol;
  short err = 0;
  if (statementends(in.valueatoms[used].token)) {
    Handle tokens = nullptr;
    err = tokenizefred(&first, &tokens);
    if (err == 0) err = readfields(in, atoms(tokens), fredaddr(&first), &word);
    DisposeHandle(tokens);
  } else {
    err = readfields(in, in.valueatoms, in.source, &word);
  }
  disposfred(&first);
  if (err == 0) mainglobals.serialcontrol = word;
  return err;
}

using G = globalrecord;

const auto rows = std::to_array<globalrow>({
    {4245, getserialcontrol, setserialcontrol, globalparse::own, kRestrictGet | kRestrictSet},
    numberrow<&G::dialingtime>(4085),
});

}  // namespace

std::span<const globalrow> serialglobalrows() { return rows; }
