// The words that name the field values of the serial settings word (serialControl), grouped by
// field, and the field each group belongs to.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/core/mactypes.h"

struct serialname {
  SInt16 code;
  std::string_view word;
};

// Stop bits 0-2, parity 3-6, data bits 7-10, speed 11-24, return flag 25-26, port 27-28. Parity 2
// and parity 0 are both "none"; every speed the dial command accepts has its word.
inline constexpr auto serial = std::to_array<serialname>({
    {1, "stop10"}, {2, "stop15"}, {3, "stop20"},
    {0, "none"}, {1, "odd"}, {2, "none"}, {3, "even"},
    {0, "5"}, {1, "7"}, {2, "6"}, {3, "8"},
    {380, "300"}, {189, "600"}, {94, "1200"}, {62, "1800"}, {46, "2400"}, {30, "3600"}, {22, "4800"},
    {14, "7200"}, {10, "9600"}, {6, "14400"}, {4, "19200"}, {2, "28800"}, {1, "38400"}, {0, "57600"},
    {1, "true"}, {0, "false"},
    {1, "printer"}, {0, "modem"},
});

struct serialfield {
  std::size_t first, last;  // entries of `serial`
  int shift;
  UInt32 mask;
};

// The fields of the word, in the order the property reads and writes them.
inline constexpr serialfield kSerialSpeed{11, 24, 0, 0x3FF};
inline constexpr serialfield kSerialDataBits{7, 10, 10, 0xC00};
inline constexpr serialfield kSerialParity{3, 6, 12, 0x3000};
inline constexpr serialfield kSerialStopBits{0, 2, 14, 0xC000};
inline constexpr serialfield kSerialAppendReturn{25, 26, 16, 0x10000};
inline constexpr serialfield kSerialPortKind{27, 28, 17, 0x20000};
inline constexpr auto sercontrol = std::to_array<serialfield>(
    {kSerialSpeed, kSerialDataBits, kSerialParity, kSerialStopBits, kSerialAppendReturn, kSerialPortKind});

// The field's value in the word.
constexpr UInt32 serialfieldvalue(UInt32 word, const serialfield& field) { return (word & field.mask) >> field.shift; }
