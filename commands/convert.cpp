// convert: a date or time in a container rewritten in other forms; getlongdatetime reads one.
#include "commands/convert.h"

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include "commands/statementparts.h"
#include "platform/core/calendar.h"
#include "platform/core/clock.h"
#include "platform/core/pstring.h"
#include "platform/gui/datetime.h"
#include "platform/gui/datewords.h"
#include "properties/globalrows.h"
#include "script/atom.h"
#include "script/chunkexpr.h"
#include "script/evaluator.h"
#include "script/tokens.h"
#include "values/conversions.h"
#include "values/dateparse.h"
#include "values/fred.h"
#include "values/numberformat.h"
#include "values/pututil.h"

namespace {

constexpr short kErrUnexpected = 2, kErrNoTo = 7, kNotDate = 2;
constexpr short kInvalidDateText = 8;  // result text: invalid date or time

// Format codes of the conversion table.
enum : SInt16 {
  kFormatSeconds = 3156,
  kFormatDateItems = 11070,
  kFormatLongDate = 12000,
  kFormatLongTime = 12001,
  kFormatShortDate = 12002,
  kFormatShortTime = 12003,
  kFormatAbbrDate = 12004,
  kFormatAbbrTime = 12005,
};

struct cventry {
  SInt16 first;
  SInt16 second;  // 0 for a one-word format
  SInt16 format;
};

constexpr SInt16 tkdateitems = 11070;

// Matched in order: the first entry whose words stand at the position names the format.
constexpr cventry _cvtable[] = {
    {tkseconds, 0, kFormatSeconds},         {tkdate, 0, kFormatShortDate},
    {tktime, 0, kFormatShortTime},          {tkdateitems, 0, kFormatDateItems},
    {tklong, tkdate, kFormatLongDate},      {tklong, tktime, kFormatLongTime},
    {tkshort, tkdate, kFormatShortDate},    {tkshort, tktime, kFormatShortTime},
    {tkabbr, tkdate, kFormatAbbrDate},      {tkabbr, tktime, kFormatAbbrTime},
    {0, 0, 0},
};

// The format named at the atoms and the atoms it took; 0 when none matches.
SInt16 readformat(const atom* at, int* used) {
  for (const cventry* entry = _cvtable; entry->first != 0; ++entry) {
    if (at[0].token != entry->first) continue;
    if (entry->second == 0) {
      *used = 1;
      return entry->format;
    }
    if (tokenahead(at, 1) == entry->second) {
      *used = 2;
      return entry->format;
    }
  }
  return 0;
}

// Reads the formats after `to`: 0, or 2 for an unknown word or what follows them.
short readformats(const atom* at, SInt16 formats[2], int* count) {
  *count = 0;
  for (;;) {
    int used = 0;
    formats[*count] = readformat(at, &used);
    if (formats[*count] == 0) return kErrUnexpected;
    ++*count;
    at += used;
    if (statementends(at->token)) return 0;
    if (at->token != tkand || *count == 2) return kErrUnexpected;
    ++at;
  }
}

std::string_view trimspaces(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// A whole number of at most nine digits after optional spaces and a minus sign.
bool readfield(std::string_view text, SInt64* value) {
  text = trimspaces(text);
  const std::size_t digits = text.size() - (!text.empty() && text.front() == '-');
  if (digits == 0 || digits > 9) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *value);
  return error == std::errc{} && end == text.data() + text.size();
}

// Seven comma-separated whole numbers; false for any other text.
bool readdateitems(std::string_view text, SInt64 items[7]) {
  for (int i = 0; i < 7; ++i) {
    const std::size_t comma = i < 6 ? text.find(',') : text.size();
    if (comma == std::string_view::npos || !readfield(text.substr(0, comma), &items[i])) return false;
    text.remove_prefix(i < 6 ? comma + 1 : comma);
  }
  return text.find(',') == std::string_view::npos;
}

// The seconds a whole-number text names; false beyond the whole numbers a number value holds
// exactly (2^53), where calendar arithmetic would also run out of 64 bits.
bool readseconds(std::string_view text, SInt64* seconds) {
  constexpr SInt64 kLargestExact = SInt64(1) << 53;
  text = trimspaces(text);
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *seconds);
  return error == std::errc{} && end == text.data() + text.size() && *seconds <= kLargestExact &&
         *seconds >= -kLargestExact;
}

std::string dateitemstext(SInt64 seconds) {
  const LongDateRec date = LongSecondsToDate(seconds);
  char text[160];
  std::snprintf(text, sizeof text, "%lld,%lld,%lld,%lld,%lld,%lld,%lld", (long long)date.year, (long long)date.month,
                (long long)date.day, (long long)date.hour, (long long)date.minute, (long long)date.second,
                (long long)date.dayOfWeek);
  return text;
}

// The point in time written in one format.
std::string formattext(SInt16 format, SInt64 seconds) {
  switch (format) {
    case kFormatSeconds: return std::to_string(seconds);
    case kFormatDateItems: return dateitemstext(seconds);
    case kFormatLongDate: return formatdate(seconds, dateform::longdate);
    case kFormatShortDate: return formatdate(seconds, dateform::shortdate);
    case kFormatAbbrDate: return formatdate(seconds, dateform::abbrdate);
    case kFormatLongTime: return formattime(seconds, true);
    default: return formattime(seconds, false);  // short and abbreviated time
  }
}

short leaveunchanged(fred* value) {
  disposfred(value);
  return putresulttext(kInvalidDateText);
}

}  // namespace

short getlongdatetime(const fred* value, SInt64* seconds) {
  Str255 pascal;
  fredtotext(value, pascal);
  if (stringisnumber(pascal) == 1) return readseconds(PascalView(pascal), seconds) ? 0 : kNotDate;
  std::string_view text = PascalView(pascal);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.remove_suffix(1);
  SInt64 items[7];
  if (readdateitems(text, items)) {
    if (items[0] < 1 || items[1] < 1 || items[2] < 1 || items[6] < 1) return kNotDate;
    *seconds = LongDateToSeconds(LongDateRec{items[0], items[1], items[2], items[3], items[4], items[5], items[6]});
    return 0;
  }
  return parsedatetime(text, systemdatewords(), LongSecondsToDate(GetDateTime64()), seconds);
}

short comconvert(hier* context, atom* atoms, const char* source, Handle variables) {
  long used = 0;
  fred value{};
  if (const short err = factor(context, atoms + 1, source, variables, &used, &value)) return err;
  if (getfredsize(&value) == 0) return leaveunchanged(&value);
  const atom* at = atoms + 1 + used;
  if (at->token != tkto) {
    disposfred(&value);
    return kErrNoTo;
  }
  SInt16 formats[2];
  int count = 0;
  if (const short err = readformats(at + 1, formats, &count)) {
    disposfred(&value);
    return err;
  }
  SInt64 seconds = 0;
  if (getlongdatetime(&value, &seconds) != 0) return leaveunchanged(&value);
  disposfred(&value);
  std::string text = formattext(formats[0], seconds);
  if (count == 2) text += ' ' + formattext(formats[1], seconds);
  if (text.empty()) return putresulttext(kInvalidDateText);
  objdest dest{};
  long destused = 0;
  if (const short err = destination(context, atoms + 1, source, variables, &destused, &dest, 1, 0)) return err;
  fred result{};
  if (const short err = bytestonewfred(text.data(), long(text.size()), &result)) {
    releasedestination(&dest);
    return err;
  }
  return pututil(&dest, &result, tkinto);
}
