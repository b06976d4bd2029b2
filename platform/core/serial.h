// Serial devices through POSIX terminal calls, one setup step at a time so that each failure can
// be told apart. Every call answers 0 or the system's error number.
#pragma once

#include <cstddef>
#include <string>

// A terminal's settings as the system keeps them (a termios record).
struct ttyattrs {
  alignas(8) unsigned char bytes[64];
};

enum class serialparity { none, odd, even };

// The device opened for reading and writing without blocking: the descriptor, or -1 with errno set.
int SerialOpen(const char* path);
// No other open of the device is allowed (TIOCEXCL).
int SerialMakeExclusive(int fd);
// Reads and writes block again.
int SerialClearNonBlocking(int fd);
int SerialGetAttrs(int fd, ttyattrs* attrs);
// Applies at once (TCSANOW), through serialapplyhook.
int SerialApplyAttrs(int fd, const ttyattrs& attrs);
// Raw bytes; a read waits for one byte, up to one second between bytes.
void SerialMakeRaw(ttyattrs* attrs);
// The rate in bits a second, applied; rates without a constant of their own go through the
// arbitrary-rate request. EINVAL for a rate the device refuses.
int SerialApplySpeed(int fd, ttyattrs* attrs, int rate);
void SerialSpeeds(const ttyattrs& attrs, int* input, int* output);
// Hardware flow control both ways.
void SerialSetFlowControl(ttyattrs* attrs);
void SerialSetDataBits(ttyattrs* attrs, int bits);  // 5 to 8
void SerialSetTwoStopBits(ttyattrs* attrs, bool two);
void SerialSetParity(ttyattrs* attrs, serialparity parity);
// The flags words and speeds for the log: input, output, control, local flags, input and output speed.
void SerialDescribe(const ttyattrs& attrs, long out[6]);
// The data-terminal-ready line raised or lowered; the modem lines set and read back (DTR 0x2,
// RTS 0x4, CTS 0x20, DSR 0x100). ENOTTY: the device has no modem lines.
int SerialSetDTR(int fd, bool on);
int SerialSetLines(int fd, int lines);
int SerialGetLines(int fd, int* lines);
// One write of the bytes: how many went, or -1 with errno set.
long SerialWrite(int fd, const void* data, std::size_t size);
// Waits until all output has gone.
int SerialDrain(int fd);
void SerialClose(int fd);
// The device named outright by KV_SERIAL_DEVICE, or empty.
std::string SerialDeviceOverride();
// The system's text of an error number.
const char* SerialErrorText(int err);

// What applying settings calls; tests put a recorder here and call on through the saved one.
extern int (*serialapplyhook)(int fd, const ttyattrs& attrs);
