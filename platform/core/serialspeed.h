// Rates a serial device takes that have no speed constant of their own.
#pragma once

// The device's rate set both ways through the arbitrary-rate request (TCSETS2 with BOTHER).
int SerialApplyArbitraryRate(int fd, int rate);
