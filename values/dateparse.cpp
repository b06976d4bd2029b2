// A tolerant reader of date and time texts: words are compared caseless in Mac Roman.
#include "values/dateparse.h"

#include <string>

#include "platform/core/macroman.h"
#include "platform/gui/datewords.h"

namespace {

constexpr std::size_t kMostDigits = 9;  // more cannot be any field of a date or time

bool isdigitchar(char c) { return c >= '0' && c <= '9'; }
// Letters of Mac Roman: ASCII letters and every byte above 127 that has a case or accent.
bool isletterchar(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || byte >= 0x80;
}
bool isspacechar(char c) { return c == ' ' || c == '\t'; }

std::size_t skipwhile(std::string_view text, std::size_t at, bool (*test)(char)) {
  while (at < text.size() && test(text[at])) ++at;
  return at;
}
std::size_t skipleading(std::string_view text) {
  return skipwhile(text, 0, [](char c) { return isspacechar(c) || c == ','; });
}
std::size_t skipseparators(std::string_view text, std::size_t at) {
  return skipwhile(text, at, [](char c) { return isspacechar(c) || c == ',' || c == '/' || c == '-' || c == '.'; });
}

// A run of digits: its value and length (0 when none or too many).
std::size_t readnumber(std::string_view text, std::size_t at, SInt64* value) {
  const std::size_t end = skipwhile(text, at, isdigitchar);
  if (end == at || end - at > kMostDigits) return 0;
  *value = 0;
  for (std::size_t i = at; i < end; ++i) *value = *value * 10 + (text[i] - '0');
  return end - at;
}

// The 1-based index of the word among the names (full or short), or 0.
int nameindex(std::string_view word, const std::string* full, const std::string* brief, int count) {
  for (int i = 0; i < count; ++i) {
    if (MacRomanEqualCaseless(word, full[i]) || (!brief[i].empty() && MacRomanEqualCaseless(word, brief[i]))) {
      return i + 1;
    }
  }
  // A short name written with its full stop ("Dec." where the locale writes "Dec").
  if (!word.empty()) {
    for (int i = 0; i < count; ++i) {
      if (brief[i].size() > 1 && brief[i].back() == '.' && MacRomanEqualCaseless(word, brief[i].substr(0, brief[i].size() - 1))) {
        return i + 1;
      }
    }
  }
  return 0;
}

SInt64 nearyear(SInt64 year, std::size_t digits, SInt64 thisyear) {
  if (digits > 2) return year;
  SInt64 candidate = thisyear - (thisyear % 100 + 100) % 100 + year;
  if (candidate > thisyear + 50) candidate -= 100;
  else if (candidate <= thisyear - 50) candidate += 100;
  return candidate;
}

// What a date's words gave, before the fields are assigned.
struct dateparts {
  SInt64 numbers[3] = {};
  std::size_t digits[3] = {};
  int count = 0;
  int month = 0;          // from a month name
  int numbersbefore = 0;  // numbers that came before the month name
};

// Reads the words of a date; the characters used by the last one taken.
std::size_t readparts(std::string_view text, const datewords& words, dateparts* parts) {
  std::size_t end = skipleading(text);
  bool dayname = false;
  for (bool first = true;; first = false) {
    const std::size_t at = first ? end : skipseparators(text, end);
    if (at >= text.size()) break;
    if (isletterchar(text[at])) {
      const std::size_t wordend = skipwhile(text, at, isletterchar);
      const std::string_view word = text.substr(at, wordend - at);
      const int month = nameindex(word, words.months, words.shortmonths, 12);
      if (month != 0 && parts->month == 0 && parts->count <= 1) {  // at most the day before the month
        parts->month = month;
        parts->numbersbefore = parts->count;
      } else if (!dayname && parts->month == 0 && parts->count == 0 && nameindex(word, words.days, words.shortdays, 7) != 0) {
        dayname = true;
      } else {
        break;
      }
      end = wordend;
      continue;
    }
    SInt64 value = 0;
    const std::size_t length = readnumber(text, at, &value);
    if (length == 0 || (at + length < text.size() && text[at + length] == ':')) break;  // a time's hours
    if (parts->count >= (parts->month != 0 ? 2 : 3)) break;
    parts->numbers[parts->count] = value;
    parts->digits[parts->count] = length;
    ++parts->count;
    end = at + length;
  }
  return end;
}

// Assigns the numbers to the fields; false when they do not make a date.
bool assignfields(const dateparts& parts, const datewords& words, SInt64 thisyear, LongDateRec* date) {
  SInt64 year = thisyear, month = parts.month, day = 0;
  std::size_t yeardigits = 4;
  if (parts.month != 0) {
    if (parts.count == 0) return false;
    const bool yearfirst = parts.count == 2 && parts.digits[0] > 2 && parts.numbersbefore > 0;
    day = parts.numbers[yearfirst ? 1 : 0];
    if (parts.count == 2) {
      year = parts.numbers[yearfirst ? 0 : 1];
      yeardigits = parts.digits[yearfirst ? 0 : 1];
    }
  } else if (parts.count == 3 && parts.digits[0] > 2) {
    year = parts.numbers[0], yeardigits = parts.digits[0], month = parts.numbers[1], day = parts.numbers[2];
  } else if (parts.count >= 2) {
    int next = 0;
    for (const char field : words.order) {
      if (field == 'y' && parts.count == 2) continue;
      const SInt64 value = parts.numbers[next];
      if (field == 'd') day = value;
      else if (field == 'm') month = value;
      else year = value, yeardigits = parts.digits[next];
      ++next;
    }
  } else {
    return false;
  }
  year = nearyear(year, yeardigits, thisyear);
  if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, int(month))) return false;
  date->year = year, date->month = month, date->day = day;
  return true;
}

// AM or PM at the text: 1 AM, 2 PM, 0 neither; *used its length.
int meridian(std::string_view text, const datewords& words, std::size_t* used) {
  const std::size_t end = skipwhile(text, 0, [](char c) { return isletterchar(c) || c == '.'; });
  std::string_view word = text.substr(0, end);
  while (!word.empty() && word.back() == '.') word.remove_suffix(1);
  *used = end;
  if (MacRomanEqualCaseless(word, "AM") || (!words.am.empty() && MacRomanEqualCaseless(word, words.am))) return 1;
  if (MacRomanEqualCaseless(word, "PM") || (!words.pm.empty() && MacRomanEqualCaseless(word, words.pm))) return 2;
  return 0;
}

}  // namespace

std::size_t scandate(std::string_view text, const datewords& words, SInt64 thisyear, LongDateRec* date) {
  dateparts parts;
  const std::size_t used = readparts(text, words, &parts);
  return assignfields(parts, words, thisyear, date) ? used : 0;
}

std::size_t scantime(std::string_view text, const datewords& words, LongDateRec* date) {
  std::size_t at = skipleading(text);
  SInt64 hour = 0, minute = 0, second = 0;
  std::size_t length = readnumber(text, at, &hour);
  if (length == 0 || length > 2) return 0;
  at += length;
  const bool clock = at < text.size() && text[at] == ':';
  if (clock) {
    length = readnumber(text, at + 1, &minute);
    if (length == 0 || length > 2) return 0;
    at += 1 + length;
    if (at < text.size() && text[at] == ':') {
      length = readnumber(text, at + 1, &second);
      if (length == 0 || length > 2) return 0;
      at += 1 + length;
    }
  }
  const std::size_t wordat = skipwhile(text, at, isspacechar);
  std::size_t wordlength = 0;
  const int half = wordat < text.size() ? meridian(text.substr(wordat), words, &wordlength) : 0;
  if (half == 0 && !clock) return 0;
  if (half != 0) {
    if (hour < 1 || hour > 12) return 0;
    hour = hour % 12 + (half == 2 ? 12 : 0);
    at = wordat + wordlength;
  }
  if (hour > 23 || minute > 59 || second > 59) return 0;
  date->hour = hour, date->minute = minute, date->second = second;
  return at;
}

short parsedatetime(std::string_view text, const datewords& words, const LongDateRec& today, SInt64* seconds) {
  constexpr short kNotDate = 2;
  LongDateRec date = today;
  date.hour = date.minute = date.second = 0;
  std::size_t used = scandate(text, words, today.year, &date);
  if (used != 0) {
    if (used < text.size()) {
      const std::size_t timeused = scantime(text.substr(used), words, &date);
      if (timeused == 0) return kNotDate;
      used += timeused;
    }
  } else {
    used = scantime(text, words, &date);
    if (used == 0) return kNotDate;
    if (used < text.size()) {
      const std::size_t dateused = scandate(text.substr(used), words, today.year, &date);
      if (dateused == 0) return kNotDate;
      used += dateused;
    }
  }
  if (used != text.size()) return kNotDate;
  *seconds = LongDateToSeconds(date);
  return 0;
}
