// The four-char tags of the style and ruler scraps: face bits, extended face bits, alignments,
// directions, border styles and underline styles, each list ended by a zero word.
#pragma once

#include "platform/core/mactypes.h"

#include <array>

// Face bits 0x01 to 0x80 in bit order.
inline constexpr std::array<OSType, 9> _txStyleTags = {
    fourcc("bold"), fourcc("ital"), fourcc("undl"), fourcc("outl"), fourcc("shad"),
    fourcc("cond"), fourcc("pexp"), fourcc("grup"), 0};
// Extended face bits 0x01 to 0x80 in bit order.
inline constexpr std::array<OSType, 9> _txMoreStyleTags = {
    fourcc("strk"), fourcc("dstr"), fourcc("smcp"), fourcc("alcp"), fourcc("lowc"),
    fourcc("hidn"), fourcc("embo"), fourcc("engr"), 0};
// Alignments -2 to 2.
inline constexpr std::array<OSType, 6> _txAlignmentTags = {fourcc("left"), fourcc("rght"), fourcc("deft"),
                                                           fourcc("cent"), fourcc("full"), 0};
// Directions -1 to 1.
inline constexpr std::array<OSType, 4> _txDirectionTags = {fourcc("R->L"), fourcc("L->R"), fourcc("deft"), 0};
// Border styles 0 to 3.
inline constexpr std::array<OSType, 5> _txBorderStyleTags = {fourcc("NONE"), fourcc("SLDL"), fourcc("DTDL"),
                                                             fourcc("THKL"), 0};
// Underline styles 0 to 20; the dotted and dashed codes are padded with spaces.
inline constexpr std::array<OSType, 22> _txUnderlineTags = {
    fourcc("deft"), fourcc("sngl"), fourcc("word"), fourcc("dubl"), fourcc(".   "), fourcc("-   "),
    fourcc(".-  "), fourcc("..- "), fourcc("thck"), fourcc("wave"), fourcc("blkw"), fourcc("redw"),
    fourcc("grnw"), fourcc("gryw"), fourcc("rsng"), fourcc("rthk"), fourcc("rdsh"), fourcc("rthd"),
    fourcc("hdsh"), fourcc("hdrd"), fourcc("thdr"), 0};
