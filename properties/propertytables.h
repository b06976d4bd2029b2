// Which group procedure owns each property token, for reading and for setting, and the values of
// the named constants.
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/core/mactypes.h"
#include "script/tokens.h"

// Getter groups, in the order of the getter procedure table.
enum class getgroup : UInt8 {
  never, global, flags, loc, text, wind, size, spot, casemod, clut, cmdkey, cmdmodifiers, monitor, contents, id,
  kind, launchargs, maxscroll, name, number, props, rtf, script, scroll, style, title, users, count
};

// Setter groups, in the order of the setter procedure table.
enum class setgroup : UInt8 {
  never, nowrite, global, flags, loc, extinfo, wind, hesize, spot, spotgrc, spotfld, picturedata, userprop, offset,
  fieldtext, hilited, pictureinfo, points, rulerinfo, extdata, clut, cmdchar, cmdmodifiers, monitor, contents, id,
  name, rtftext, script, scroll, style, title, count
};

namespace proptables {

// Read by the global getter and set by the global setter.
inline constexpr auto globalpair = std::to_array<SInt16>({
    4002, 4004, 4005, 4006, 4007, 4009, 4010, 4012, 4013, 4014, 4015, 4016, 4017, 4018, 4019, 4020, 4021, 4022,
    4023, 4025, 4026, 4027, 4028, 4033, 4042, 4043, 4047, 4048, 4049, 4054, 4055, 4061, 4063, 4075, 4078, 4082,
    4083, 4085, 4089, 4093, 4097, 4104, 4106, 4107, 4108, 4110, 4111, 4112, 4113, 4114, 4125, 4135, 4142, 4143,
    4144, 4146, 4148, 4150, 4152, 4157, 4164, 4167, 4169, 4170, 4171, 4179, 4183, 4185, 4186, 4187, 4188, 4191,
    4194, 4197, 4200, 4207, 4211, 4213, 4215, 4216, 4217, 4219, 4221, 4222, 4224, 4226, 4227, 4240, 4245, 4249,
    4251, 4257, 4259, 4264, 4265, 4266, 4271, 4291, 4292, 4293, 4294, 4295, 4296, 4299, 4300, 4305, 4312, 4314,
    4315,
});
static_assert(globalpair.size() == 109);
// Globals that can only be read.
inline constexpr auto globalgetonly =
    std::to_array<SInt16>({3153, 4001, 4101, 4103, 4123, 4126, 4127, 4129, 4130, 4131, 4132, 4133});
// Print settings: set as globals, read by the built-in functions.
inline constexpr auto printsettings = std::to_array<SInt16>({3110, 3122, 3126, 3127, 3128});

inline constexpr auto flagpair = std::to_array<SInt16>({
    4008, 4011, 4034, 4035, 4036, 4037, 4038, 4039, 4040, 4041, 4057, 4058, 4059, 4064, 4068, 4072, 4073,
    4081, 4087, 4088, 4091, 4094, 4095, 4096, 4098, 4099, 4102, 4122, 4136, 4149, 4163, 4165, 4168, 4174,
    4181, 4184, 4214, 4223, 4228, 4247, 4250, 4252, 4253, 4254, 4256, 4298, 4308, 4309, 4310, 4316,
});
static_assert(flagpair.size() == 50);

inline constexpr auto locationpair =
    std::to_array<SInt16>({4050, 4051, 4052, 4134, 4154, 4166, 4225, 4229, 4288, 4289, 4290, 4311});
static_assert(locationpair.size() == 12);

inline constexpr auto texttokens =
    std::to_array<SInt16>({4267, 4270, 4272, 4273, 4276, 4277, 4278, 4279, 4280, 4297, 4306});

inline constexpr auto windtokens = std::to_array<SInt16>({4029, 4105, 4137, 4172, 4173, 4176, 4281, 4287});

inline constexpr auto sizetokens = std::to_array<SInt16>({4044, 4124, 4199, 4258, 4313});
inline constexpr auto hesizetokens = std::to_array<SInt16>({4044, 4313});

inline constexpr auto spotsettokens = std::to_array<SInt16>({
    4030, 4031, 4045, 4046, 4056, 4077, 4079, 4080, 4115, 4116, 4117, 4140, 4147, 4158, 4177, 4180, 4192, 4195,
    4198, 4202, 4203, 4204, 4205, 4206, 4233, 4234, 4238, 4243, 4244, 4246, 4248, 4255, 4263, 4269, 4282, 4283,
    4307,
});
static_assert(spotsettokens.size() == 37);
inline constexpr auto spotgrctokens = std::to_array<SInt16>({4032, 4065, 4066, 4084, 4092, 4175, 4196, 4220, 4232, 4260});
inline constexpr auto spotfldtokens = std::to_array<SInt16>({4053, 4121, 4155, 4159, 4230, 4261, 4262, 4275});
// Object properties read by the object getter beyond those its setters take.
inline constexpr auto spotgetonly = std::to_array<SInt16>(
    {4119, 4128, 4138, 4139, 4145, 4162, 4193, 4201, 4208, 4209, 4210, 4212, 4237, 4274});
static_assert(spotsettokens.size() + spotgrctokens.size() + spotfldtokens.size() + spotgetonly.size() == 69);

// Setting these gives 65.
inline constexpr auto readonlytokens = std::to_array<SInt16>({
    4123, 4124, 4126, 4127, 4129, 4130, 4131, 4132, 4133, 4145, 4176, 4190, 4199, 4201, 4210, 4258, 9001, 9002, 9003,
});
static_assert(readonlytokens.size() == 19);

struct tokengroup {
  SInt16 token;
  getgroup get;
};
// Single tokens with a getter group of their own.
inline constexpr auto gettersingles = std::to_array<tokengroup>({
    {9001, getgroup::casemod}, {9002, getgroup::casemod}, {9003, getgroup::casemod}, {4069, getgroup::clut},
    {4070, getgroup::cmdkey}, {4071, getgroup::cmdmodifiers}, {4074, getgroup::monitor},
    {4076, getgroup::contents}, {4141, getgroup::id}, {4151, getgroup::kind}, {4153, getgroup::launchargs},
    {4178, getgroup::maxscroll}, {4189, getgroup::name}, {4190, getgroup::number}, {4218, getgroup::props},
    {4235, getgroup::rtf}, {4239, getgroup::script}, {4242, getgroup::scroll}, {4268, getgroup::style},
    {4286, getgroup::title}, {4301, getgroup::users},
});

struct tokensetgroup {
  SInt16 token;
  setgroup set;
};
// Single tokens with a setter group of their own (user properties: 4 a word that is no keyword,
// 7 a variable).
inline constexpr auto settersingles = std::to_array<tokensetgroup>({
    {4208, setgroup::picturedata}, {11245, setgroup::picturedata}, {4, setgroup::userprop},
    {7, setgroup::userprop}, {3106, setgroup::offset}, {11331, setgroup::fieldtext}, {4138, setgroup::hilited},
    {4209, setgroup::pictureinfo}, {4212, setgroup::points}, {4237, setgroup::rulerinfo},
    {4274, setgroup::extdata}, {4069, setgroup::clut}, {4070, setgroup::cmdchar}, {4071, setgroup::cmdmodifiers},
    {4074, setgroup::monitor}, {4076, setgroup::contents}, {4141, setgroup::id}, {4189, setgroup::name},
    {4235, setgroup::rtftext}, {4239, setgroup::script}, {4242, setgroup::scroll}, {4268, setgroup::style},
    {4286, setgroup::title},
});

template <typename List>
constexpr bool listed(const List& list, SInt16 token) {
  return std::find(list.begin(), list.end(), token) != list.end();
}

}  // namespace proptables

// The getter group of a token; `never` for a token without one.
constexpr getgroup gettergroup(SInt16 token) {
  using namespace proptables;
  if (listed(globalpair, token) || listed(globalgetonly, token)) return getgroup::global;
  if (listed(flagpair, token)) return getgroup::flags;
  if (listed(locationpair, token)) return getgroup::loc;
  if (listed(texttokens, token)) return getgroup::text;
  if (listed(windtokens, token)) return getgroup::wind;
  if (listed(sizetokens, token)) return getgroup::size;
  if (listed(spotsettokens, token) || listed(spotgrctokens, token) || listed(spotfldtokens, token) ||
      listed(spotgetonly, token)) {
    return getgroup::spot;
  }
  for (const auto& s : gettersingles) {
    if (s.token == token) return s.get;
  }
  return getgroup::never;
}

// The setter group of a token; `never` for a token without one.
constexpr setgroup settergroup(SInt16 token) {
  using namespace proptables;
  if (listed(readonlytokens, token)) return setgroup::nowrite;
  if (listed(globalpair, token) || listed(printsettings, token)) return setgroup::global;
  if (listed(flagpair, token)) return setgroup::flags;
  if (listed(locationpair, token)) return setgroup::loc;
  if (listed(texttokens, token) || token == tkliststyle) return setgroup::extinfo;
  if (listed(windtokens, token) && token != tkmaximumrect) return setgroup::wind;
  if (listed(hesizetokens, token)) return setgroup::hesize;
  if (listed(spotsettokens, token)) return setgroup::spot;
  if (listed(spotgrctokens, token)) return setgroup::spotgrc;
  if (listed(spotfldtokens, token)) return setgroup::spotfld;
  for (const auto& s : settersingles) {
    if (s.token == token) return s.set;
  }
  return setgroup::never;
}

static_assert(gettergroup(4308) == getgroup::flags && gettergroup(10020) == getgroup::never);
static_assert(settergroup(4151) == setgroup::never && settergroup(4190) == setgroup::nowrite);
static_assert(settergroup(4176) == setgroup::nowrite && gettergroup(4176) == getgroup::wind);

// Named constants 5001-5037: the kind of value each makes.
enum class constkind : UInt8 { boolean, updown, text };
struct constentry {
  constkind kind;
  SInt16 state;            // boolean and up/down values
  std::string_view text;   // text values
};
inline constexpr auto constants = std::to_array<constentry>({
    {constkind::boolean, 1, {}},               // true
    {constkind::boolean, 0, {}},               // false
    {constkind::updown, 0, {}},                // up
    {constkind::updown, 1, {}},                // down
    {constkind::text, 0, ""},                  // empty
    {constkind::text, 0, "\""},                // quote
    {constkind::text, 0, "\r"},                // return
    {constkind::text, 0, " "},                 // space
    {constkind::text, 0, "\t"},                // tab
    {constkind::text, 0, "\x0C"},              // formFeed
    {constkind::text, 0, "\n"},                // lineFeed
    {constkind::text, 0, "3.14159265358979323846"},  // pi
    {constkind::text, 0, "0"}, {constkind::text, 0, "1"}, {constkind::text, 0, "2"}, {constkind::text, 0, "3"},
    {constkind::text, 0, "4"}, {constkind::text, 0, "5"}, {constkind::text, 0, "6"}, {constkind::text, 0, "7"},
    {constkind::text, 0, "8"}, {constkind::text, 0, "9"},
    {constkind::text, 0, "10"},                // ten
    {constkind::text, 0, ","},                 // comma
    {constkind::text, 0, ":"},                 // colon
    {constkind::text, 0, std::string_view("\0", 1)},  // null: one NUL character
    {constkind::text, 0, "\x08"},              // backSpace
    {constkind::text, 0, "\x7F"},              // forwardDelete
    {constkind::text, 0, "\x1C"},              // leftArrow
    {constkind::text, 0, "\x1D"},              // rightArrow
    {constkind::text, 0, "\x1E"},              // upArrow
    {constkind::text, 0, "\x1F"},              // downArrow
    {constkind::text, 0, "\x0B"},              // pageUp
    {constkind::text, 0, "\x0C"},              // pageDown
    {constkind::text, 0, "\x01"},              // homeKey
    {constkind::text, 0, "\x04"},              // endKey
    {constkind::text, 0, "\x1B"},              // escapeKey
});
static_assert(constants.size() == 37);
