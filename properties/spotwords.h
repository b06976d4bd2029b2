// The tokens of the object properties and the words of the codes that native controls and fields
// keep: one table each, read by the object getter and the object setter.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "platform/core/mactypes.h"

namespace spottoken {
inline constexpr SInt16 arcangle = 4030, arrowsize = 4031, behavior = 4045, bevelstyle = 4046, buttonsize = 4056,
                        contenttype = 4077, currentvalue = 4079, cursor = 4080, fillback = 4115, fillfore = 4116,
                        fillpat = 4117, hasparent = 4128, hilitedlines = 4138, hilitedtext = 4139, icon = 4140,
                        ink = 4147, linesize = 4158, liststyle = 4162, maximumvalue = 4177, minimumvalue = 4180,
                        tickmarks = 4192, objects = 4193, offsetcontents = 4195, orientation = 4198, part = 4201,
                        penback = 4202, penfore = 4203, penheight = 4204, penpat = 4205, penwidth = 4206,
                        points = 4212, roundheight = 4233, roundwidth = 4234, rulerunits = 4238,
                        scrollbarsize = 4243, selected = 4244, shadow = 4246, filled = 4248, showpen = 4255,
                        startangle = 4263, tabsize = 4269, textdata = 4274, themefill = 4282, themepen = 4283,
                        viewsize = 4307;
// Ruler properties of text fields that allow embedded objects.
inline constexpr auto ruler = std::to_array<SInt16>({4053, 4121, 4155, 4159, 4230, 4237, 4261, 4262, 4275});
}  // namespace spottoken

// A code and its word.
struct codeword {
  SInt16 code;
  std::string_view word;
};

inline constexpr auto behaviorwords = std::to_array<codeword>(
    {{0, "pushButton"}, {0x100, "toggleButton"}, {0x200, "stickyButton"}, {0x400, "popupButton"}});
inline constexpr auto bevelstylewords =
    std::to_array<codeword>({{0, "small"}, {1, "medium"}, {2, "large"}, {3, "rounded"}});
inline constexpr auto contenttypewords = std::to_array<codeword>({{0, "typeNone"}, {1, "typeIconSuite"},
                                                                  {2, "typeCICN"}, {3, "typePICT"},
                                                                  {4, "typeICON"}, {5, "typeIconFamily"}});
// Older names of the icon family that setting accepts too.
inline constexpr auto contenttypealiases = std::to_array<codeword>({{5, "typeIcns"}, {5, "typeIconRef"}});
inline constexpr auto sliderwords = std::to_array<codeword>({{0, "downRight"}, {1, "upLeft"}, {2, "neutral"}});
inline constexpr auto tabswords = std::to_array<codeword>({{0, "north"}, {1, "south"}, {2, "east"}, {3, "west"}});
inline constexpr auto poparrowwords = std::to_array<codeword>({{0, "east"}, {1, "west"}, {2, "north"}, {3, "south"}});
inline constexpr auto barsizewords = std::to_array<codeword>({{0, "large"}, {1, "small"}, {2, "none"}});
inline constexpr auto rulerunitwords =
    std::to_array<codeword>({{0, "default"}, {1, "inches"}, {2, "metric"}, {3, "points"}, {4, "picas"}});

// The word of a code, "unknown" for a code without one.
constexpr std::string_view wordofcode(std::span<const codeword> table, SInt16 code) {
  for (const codeword& c : table)
    if (c.code == code) return c.word;
  return "unknown";
}

// The orientation words of a style (sliders 209, tabs 210, pop-up arrows 222); empty for others.
inline std::span<const codeword> orientationwords(SInt16 style) {
  switch (style) {
    case 209: return sliderwords;
    case 210: return tabswords;
    case 222: return poparrowwords;
    default: return {};
  }
}
