// The byte stuffing of the remote program listing's frames: blocks of data bytes each led by a code
// byte, with codes for a zero after the data, two zeros after it, runs of 3 to 15 zeros, and 207
// data bytes without a zero; a 0 byte ends the frame. The encoder treats the record as if one zero
// followed it, and the decoder drops that zero.
//
// Codes: 0x01-0xCF code-1 bytes then a zero; 0xD0 207 bytes; 0xD3-0xDF code-0xD0 zeros;
// 0xE0-0xFE code-0xE0 bytes then two zeros; 0xD1, 0xD2 and 0xFF are invalid.
#pragma once

#include <cstddef>
#include <cstdint>

// Appends the encoding of the source at *output (without the delimiter) and moves *output past it.
// With a code-byte pointer that lies before *output the block it leads goes on (a record encoded
// in pieces); the pointer is left at the last block's code byte.
void COBSEncode(const std::uint8_t* source, std::size_t length, std::uint8_t** output, std::uint8_t** codebyte);

// Decodes from *source (available bytes) into *output (room bytes), moving both on; the state word
// keeps a block that continues in the next call (null: none kept). 1 when the frame's delimiter
// was consumed, else 0 (source used up or output full); an invalid code sets *source to null.
int COBSDecode(const std::uint8_t** source, std::size_t* available, std::uint8_t** output, std::size_t* room,
               std::uint16_t* state);
