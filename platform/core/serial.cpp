// Serial devices through POSIX terminal calls. Linux forms: one flag (CRTSCTS) for both flow
// directions, DTR through the modem-line bit requests, and the arbitrary-rate request for 7200,
// 14400 and 28800 bits a second (serialspeed.cpp, whose kernel header clashes with termios.h).
#include "platform/core/serial.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/core/serialspeed.h"

static_assert(sizeof(termios) <= sizeof(ttyattrs::bytes));

namespace {

termios& tio(ttyattrs* attrs) { return *reinterpret_cast<termios*>(attrs->bytes); }
const termios& tio(const ttyattrs& attrs) { return *reinterpret_cast<const termios*>(attrs.bytes); }

int result(int status) { return status == -1 ? errno : 0; }

int applyattrs(int fd, const ttyattrs& attrs) { return result(tcsetattr(fd, TCSANOW, &tio(attrs))); }

speed_t speedconstant(int rate) {
  switch (rate) {
    case 300: return B300;
    case 600: return B600;
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    default: return B0;
  }
}

int speedrate(speed_t speed) {
  constexpr int rates[] = {300, 600, 1200, 2400, 4800, 9600, 19200, 38400, 57600};
  for (int rate : rates)
    if (speedconstant(rate) == speed) return rate;
  return 0;
}

}  // namespace

int (*serialapplyhook)(int fd, const ttyattrs& attrs) = applyattrs;

int SerialOpen(const char* path) { return open(path, O_RDWR | O_NOCTTY | O_NONBLOCK); }
int SerialMakeExclusive(int fd) { return result(ioctl(fd, TIOCEXCL)); }
int SerialClearNonBlocking(int fd) { return result(fcntl(fd, F_SETFL, 0)); }

int SerialGetAttrs(int fd, ttyattrs* attrs) {
  std::memset(attrs->bytes, 0, sizeof attrs->bytes);
  return result(tcgetattr(fd, &tio(attrs)));
}

int SerialApplyAttrs(int fd, const ttyattrs& attrs) { return serialapplyhook(fd, attrs); }

void SerialMakeRaw(ttyattrs* attrs) {
  cfmakeraw(&tio(attrs));
  tio(attrs).c_cc[VMIN] = 1;
  tio(attrs).c_cc[VTIME] = 10;
}

int SerialApplySpeed(int fd, ttyattrs* attrs, int rate) {
  if (const speed_t speed = speedconstant(rate); speed != B0) {
    cfsetspeed(&tio(attrs), speed);
    return SerialApplyAttrs(fd, *attrs);
  }
  if (const int err = SerialApplyAttrs(fd, *attrs)) return err;
  if (const int err = SerialApplyArbitraryRate(fd, rate)) return err;
  return SerialGetAttrs(fd, attrs);
}

void SerialSpeeds(const ttyattrs& attrs, int* input, int* output) {
  *input = speedrate(cfgetispeed(&tio(attrs)));
  *output = speedrate(cfgetospeed(&tio(attrs)));
}

void SerialSetFlowControl(ttyattrs* attrs) { tio(attrs).c_cflag |= CRTSCTS; }

void SerialSetDataBits(ttyattrs* attrs, int bits) {
  constexpr tcflag_t sizes[] = {CS5, CS6, CS7, CS8};
  tio(attrs).c_cflag = (tio(attrs).c_cflag & ~tcflag_t(CSIZE)) | sizes[bits - 5];
}

void SerialSetTwoStopBits(ttyattrs* attrs, bool two) {
  if (two)
    tio(attrs).c_cflag |= CSTOPB;
  else
    tio(attrs).c_cflag &= ~tcflag_t(CSTOPB);
}

void SerialSetParity(ttyattrs* attrs, serialparity parity) {
  tcflag_t& flags = tio(attrs).c_cflag;
  flags &= ~tcflag_t(PARENB | PARODD);
  if (parity == serialparity::odd) flags |= PARENB | PARODD;
  if (parity == serialparity::even) flags |= PARENB;
}

void SerialDescribe(const ttyattrs& attrs, long out[6]) {
  const termios& t = tio(attrs);
  out[0] = long(t.c_iflag);
  out[1] = long(t.c_oflag);
  out[2] = long(t.c_cflag);
  out[3] = long(t.c_lflag);
  out[4] = long(cfgetispeed(&t));
  out[5] = long(cfgetospeed(&t));
}

int SerialSetDTR(int fd, bool on) {
  int bit = TIOCM_DTR;
  return result(ioctl(fd, on ? TIOCMBIS : TIOCMBIC, &bit));
}

int SerialSetLines(int fd, int lines) { return result(ioctl(fd, TIOCMSET, &lines)); }
int SerialGetLines(int fd, int* lines) { return result(ioctl(fd, TIOCMGET, lines)); }
long SerialWrite(int fd, const void* data, std::size_t size) { return long(write(fd, data, size)); }
int SerialDrain(int fd) { return result(tcdrain(fd)); }
void SerialClose(int fd) { close(fd); }

std::string SerialDeviceOverride() {
  const char* device = std::getenv("KV_SERIAL_DEVICE");
  return device != nullptr ? device : "";
}

const char* SerialErrorText(int err) { return std::strerror(err); }
