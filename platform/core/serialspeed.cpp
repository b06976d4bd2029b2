// Arbitrary serial rates through the kernel's second terminal record; kept apart from termios.h,
// which defines the same names differently.
#include "platform/core/serialspeed.h"

#include <asm/termbits.h>
#include <sys/ioctl.h>

#include <cerrno>

int SerialApplyArbitraryRate(int fd, int rate) {
  termios2 t{};
  if (ioctl(fd, TCGETS2, &t) == -1) return errno;
  t.c_cflag = (t.c_cflag & ~tcflag_t(CBAUD | (CBAUD << IBSHIFT))) | BOTHER | (BOTHER << IBSHIFT);
  t.c_ispeed = speed_t(rate);
  t.c_ospeed = speed_t(rate);
  return ioctl(fd, TCSETS2, &t) == -1 ? errno : 0;
}
