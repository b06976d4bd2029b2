// The calendar exports' result codes, and the report of a save or removal the store refused.
#pragma once

#include <cstdint>

#include <QString>

inline constexpr int16_t kCalDone = 0;
// a property number or alarm action outside the tables, a priority not a number
inline constexpr int16_t kCalBadNumber = 2;
// a property byte or type filter outside the tables, a bad colour text
inline constexpr int16_t kCalBadText = 3;
// Exchange calendars asked for on a system that has none
inline constexpr int16_t kCalTooOld = 124;
// a non-empty text that makes no URL
inline constexpr int16_t kCalBadURL = 165;
// an e-mail address that is not valid
inline constexpr int16_t kCalBadAddress = 239;
inline constexpr int16_t kCalNoCalendar = 240;
// also no task, for the task readers and SetTaskProperty
inline constexpr int16_t kCalNoEvent = 241;
inline constexpr int16_t kCalNoTask = 242;
inline constexpr int16_t kCalNoAlarm = 243;
inline constexpr int16_t kCalNoSound = 244;
// the store refused a save or removal; the reason went to the host
inline constexpr int16_t kCalRefused = 245;

// Hands "description : reason" to the host's result callback and gives kCalRefused.
int16_t calrefused(const QString& description, const QString& reason);
