// The serial device of a modem dial, set up one step at a time from the serial settings word; each
// failing step is logged with the system's error and closes the device.
//
// A device without modem lines (a pseudo-terminal) answers the line requests with ENOTTY: that is
// logged and the setup goes on.
#include "system/serialport.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/core/serial.h"
#include "shell/globals.h"
#include "shell/settings.h"
#include "system/serialnames.h"
#include "values/diagnostics.h"

ttyattrs gOriginalTTYAttrs;

namespace {

constexpr int kHandshakeLines = 0x126;  // DTR, RTS, CTS, DSR

// The rate of a speed divisor, or 0 for one that is not supported (1800, 3600 and unknown ones).
int divisorrate(UInt32 divisor) {
  switch (divisor) {
    case 380: return 300;
    case 189: return 600;
    case 94: return 1200;
    case 46: return 2400;
    case 22: return 4800;
    case 14: return 7200;
    case 10: return 9600;
    case 6: return 14400;
    case 4: return 19200;
    case 2: return 28800;
    case 1: return 38400;
    case 0: return 57600;
    default: return 0;
  }
}

int failed(int fd, const char* what, int err) {
  seriallog("%s - %s(%d).", what, SerialErrorText(err), err);
  seriallog("Closing serial port...");
  SerialClose(fd);
  return -1;
}

int unsupported(int fd, const char* what) {
  seriallog("%s", what);
  seriallog("Closing serial port...");
  SerialClose(fd);
  return -1;
}

void logattrs(const char* head, int fd, const ttyattrs& attrs) {
  long a[6];
  SerialDescribe(attrs, a);
  seriallog("%s: %ld, Attrs: %ld, %ld, %ld, %ld, %ld, %ld", head, long(fd), a[0], a[1], a[2], a[3], a[4], a[5]);
}

// A line request that a device without modem lines cannot take is no failure.
bool linefailed(int err) { return err != 0 && err != ENOTTY; }

int setlines(int fd) {
  if (const int err = SerialSetDTR(fd, true); linefailed(err)) return failed(fd, "Error asserting DTR", err);
  if (const int err = SerialSetDTR(fd, false); linefailed(err)) return failed(fd, "Error clearing DTR", err);
  if (const int err = SerialSetLines(fd, kHandshakeLines); linefailed(err))
    return failed(fd, "Error setting handshake lines", err);
  int lines = 0;
  const int err = SerialGetLines(fd, &lines);
  if (linefailed(err)) return failed(fd, "Error getting handshake lines", err);
  if (err == ENOTTY)
    seriallog("The device has no handshake lines.");
  else
    seriallog("Handshake lines set to %d", lines);
  return fd;
}

}  // namespace

void seriallog(const char* format, ...) {
  if (settingsword(kSettingsSerialLog) == 0) return;
  char line[1200];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  WriteToConsole(line);
}

SInt32 BSDOpenSerialPort(const char* path) {
  const UInt32 word = mainglobals.serialcontrol;
  seriallog("Opening serial port...");
  const int fd = SerialOpen(path);
  if (fd == -1) {
    const int err = errno;
    seriallog("Error opening serial port: %s - %s(%d).", path, SerialErrorText(err), err);
    return -1;
  }
  seriallog("Locking serial port.");
  if (const int err = SerialMakeExclusive(fd)) return failed(fd, "Error setting TIOCEXCL", err);
  if (const int err = SerialClearNonBlocking(fd)) return failed(fd, "Error clearing O_NONBLOCK", err);
  seriallog("Fetching current port settings.");
  if (const int err = SerialGetAttrs(fd, &gOriginalTTYAttrs)) return failed(fd, "Error getting tty attributes", err);
  logattrs("Device File Descriptor", fd, gOriginalTTYAttrs);

  ttyattrs attrs = gOriginalTTYAttrs;
  SerialMakeRaw(&attrs);
  int input = 0, output = 0;
  SerialSpeeds(attrs, &input, &output);
  seriallog("Current input baud rate is %d, current output baud rate is %d", input, output);
  const int rate = divisorrate(serialfieldvalue(word, kSerialSpeed));
  if (rate == 0) return unsupported(fd, "Unsupported bitrate set in serialcontrol.");
  seriallog("Setting input baud rate to %d, output baud rate to %d...", rate, rate);
  if (const int err = SerialApplySpeed(fd, &attrs, rate)) return failed(fd, "Error setting tty baud rate", err);

  seriallog("Setting RTS flow control of input, CTS flow control of output...");
  SerialSetFlowControl(&attrs);
  if (const int err = SerialApplyAttrs(fd, attrs)) return failed(fd, "Error setting tty flow control", err);

  constexpr int databits[] = {5, 7, 6, 8};
  const int bits = databits[serialfieldvalue(word, kSerialDataBits)];
  seriallog("Setting data bits to %d...", bits);
  SerialSetDataBits(&attrs, bits);
  if (const int err = SerialApplyAttrs(fd, attrs)) return failed(fd, "Error setting data bits", err);

  const UInt32 stop = serialfieldvalue(word, kSerialStopBits);
  if (stop != 1 && stop != 3) return unsupported(fd, "Unsupported stop bits option set in serialcontrol.");
  seriallog("Setting stop bits to %d...", stop == 3 ? 2 : 1);
  SerialSetTwoStopBits(&attrs, stop == 3);
  if (const int err = SerialApplyAttrs(fd, attrs)) return failed(fd, "Error setting stop bits", err);

  // Parity 2 bears the name "none", and is none.
  const UInt32 code = serialfieldvalue(word, kSerialParity);
  const serialparity parity = code == 1 ? serialparity::odd : code == 3 ? serialparity::even : serialparity::none;
  seriallog("Setting parity to %s...", code == 1 ? "odd" : code == 3 ? "even" : "none");
  SerialSetParity(&attrs, parity);
  if (const int err = SerialApplyAttrs(fd, attrs)) return failed(fd, "Error setting parity to", err);
  logattrs("New port settings", fd, attrs);
  return setlines(fd);
}

void checkdialing(short force, UInt32 now) {
  if (mainglobals.dialing == 0 || (!force && now <= mainglobals.dialing)) return;
  const int fd = mainglobals.serialdevice;
  if (const int err = SerialDrain(fd)) seriallog("Error waiting for drain - %s(%d).", SerialErrorText(err), err);
  seriallog("Restoring port settings...");
  if (const int err = SerialApplyAttrs(fd, gOriginalTTYAttrs))
    seriallog("Error resetting tty attributes - %s(%d).", SerialErrorText(err), err);
  SerialClose(fd);
  seriallog("Serial Port Closed.");
  mainglobals.dialing = 0;
  mainglobals.serialdevice = 0;
}
