// The dial command. Tones: 'snd ' resources 130-139 for the keys 0-9, 140-143 for A-D, 144 for
// '*' and 145 for '#', played in turn. Modem: the dial text (the modem command, the number, a CR
// when the serial word asks for it) written to the first serial device of the word's port kind,
// which stays open for the dialing time plus 120 ticks a comma.
#include "system/dial.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <string>

#include "commands/funforms.h"
#include "commands/statementparts.h"
#include "media/sound/tonechannel.h"
#include "platform/core/clock.h"
#include "platform/core/pstring.h"
#include "platform/core/resourcefile.h"
#include "platform/core/serial.h"
#include "platform/core/typecodes.h"
#include "platform/gui/serialdevices.h"
#include "script/atom.h"
#include "script/tokens.h"
#include "shell/globals.h"
#include "system/serialnames.h"
#include "system/serialport.h"
#include "values/diagnostics.h"
#include "values/resulttext.h"
#include "values/stringlists.h"

namespace {

constexpr SInt16 tkmodem = 11201;
constexpr short kErrForm = 2, kErrNoModem = 221, kResultBadFormat = 22;
constexpr UInt32 kToneTicks = 10, kCommaTicks = 60, kCommaDialTicks = 120;
constexpr short kLabelsList = 1005, kDefaultModemCommand = 2;
constexpr int kWriteAttempts = 3;

SInt16 toneid(unsigned char key) {
  if (key >= '0' && key <= '9') return SInt16(130 + (key - '0'));
  if (key >= 'A' && key <= 'D') return SInt16(140 + (key - 'A'));
  if (key == '*') return 144;
  if (key == '#') return 145;
  return 0;
}

void playsteps(const std::vector<dialstep>& steps) {
  if (!tonechannelopen()) return;
  for (const dialstep& step : steps) {
    if (step.tone == 0) {
      tonechannelpause(step.ticks);
    } else {
      Handle sound = GetResource(fourcc("snd "), step.tone);
      const short err = sound == nullptr ? kResultBadFormat : tonechannelplay(sound, step.ticks);
      if (sound != nullptr) ReleaseResource(sound);
      if (err) {
        tonechannelclose();
        setresult(PascalView(resultstr(kResultBadFormat)));
        return;
      }
    }
    // The dial takes its time, and the stream keeps no more than a step ahead of it.
    Delay(step.ticks, nullptr);
  }
  tonechannelclose();
}

// The callout path of the first device of the port kind, or empty.
std::string finddevice(serialkind kind) {
  seriallog("Searching list of serial devices.");
  if (std::string named = SerialDeviceOverride(); !named.empty()) return named;
  const std::vector<std::string> paths = SerialDevicePaths(kind);
  if (paths.empty()) {
    seriallog(kind == serialkind::plain ? "IOServices reports no non-modem serial devices available."
                                        : "IOServices doesn't list any modems.");
    return {};
  }
  seriallog("Obtaining path to first installed device.");
  return paths.front();
}

bool writetext(int fd, const std::string& text) {
  for (int attempt = 1; attempt <= kWriteAttempts; ++attempt) {
    seriallog("Dialing Modem: Attempt #%d...", attempt);
    const long written = SerialWrite(fd, text.data(), text.size());
    if (written >= long(text.size())) {
      seriallog("Wrote %ld bytes: \"%s\"", written, LogString(text.c_str()));
      return true;
    }
    const int err = errno;
    seriallog("Error writing to device - %s(%d).", SerialErrorText(err), err);
  }
  return false;
}

short dialmodem(const std::string& text) {
  // The device is the engine's own while a dial holds it, whatever rights the process has.
  if (mainglobals.dialing != 0) return kErrNoModem;
  const bool plain = serialfieldvalue(mainglobals.serialcontrol, kSerialPortKind) != 0;
  const std::string path = finddevice(plain ? serialkind::plain : serialkind::modem);
  if (path.empty()) return kErrNoModem;
  seriallog("Target device BSD path: %s", path.c_str());
  const SInt32 fd = BSDOpenSerialPort(path.c_str());
  if (fd == -1) return kErrNoModem;
  if (!writetext(fd, text)) {
    SerialClose(fd);
    return kErrNoModem;
  }
  mainglobals.serialdevice = fd;
  UInt32 wait = UInt32(mainglobals.dialingtime);
  for (char c : text)
    if (c == ',') wait += kCommaDialTicks;
  mainglobals.dialing = TickCount() + wait;
  return 0;
}

}  // namespace

std::vector<dialstep> dialsteps(std::string_view text) {
  std::vector<dialstep> steps;
  for (const char c : text.substr(0, 255)) {
    const unsigned char key = static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(c)));
    if (key == ',') {
      steps.push_back({0, kCommaTicks});
    } else if (const SInt16 id = toneid(key)) {
      steps.push_back({id, kToneTicks});
    }
  }
  return steps;
}

short comdial(hier* context, atom* atoms, const char* source, Handle variables) {
  std::string number;
  long at = 1;
  if (const short err = readtextarg(context, atoms, source, variables, &at, &number)) return err;
  if (statementends(atoms[at].token)) {
    playsteps(dialsteps(number));
    return 0;
  }
  if (atoms[at].token != tkwith || atoms[at + 1].token != tkmodem) return kErrForm;
  at += 2;
  std::string command;
  if (statementends(atoms[at].token)) {
    Str255 text;
    GetIndString(text, kLabelsList, kDefaultModemCommand);
    command.assign(reinterpret_cast<const char*>(text + 1), text[0]);
  } else {
    if (const short err = readtextarg(context, atoms, source, variables, &at, &command)) return err;
    if (!statementends(atoms[at].token)) return kErrForm;
  }
  std::string text = command + number;
  if (serialfieldvalue(mainglobals.serialcontrol, kSerialAppendReturn) != 0) text += '\r';
  return dialmodem(text);
}
