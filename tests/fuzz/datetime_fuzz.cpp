// Fuzz entry of the date and time reader: any bytes as the text of a value read as a point in
// time; the reading answers 0 or 2, a date or time it finds lies inside the text, and an instant
// it gives reads back as calendar fields in range.
#include <string_view>

#include "commands/convert.h"
#include "platform/core/calendar.h"
#include "platform/gui/datewords.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzsupport.h"
#include "values/dateparse.h"
#include "values/fred.h"

int fuzzdatetime(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  fred value{};
  fuzzcheck(bytestonewfred(text.data(), long(text.size()), &value) == 0);
  SInt64 seconds = 0;
  const short read = getlongdatetime(&value, &seconds);
  disposfred(&value);
  fuzzcheck(read == 0 || read == 2);
  if (read == 0) fuzzcheck(LongDateToSeconds(LongSecondsToDate(seconds)) == seconds);

  const datewords& words = systemdatewords();
  LongDateRec date;
  fuzzcheck(scandate(text, words, 2026, &date) <= text.size());
  fuzzcheck(scantime(text, words, &date) <= text.size());
  const LongDateRec today{2026, 12, 17, 21, 48, 56, 5};
  if (parsedatetime(text, words, today, &seconds) == 0) {
    const LongDateRec found = LongSecondsToDate(seconds);
    fuzzcheck(found.month >= 1 && found.month <= 12 && found.day >= 1 && found.day <= 31);
    fuzzcheck(found.hour >= 0 && found.hour < 24 && found.minute >= 0 && found.minute < 60);
  }
  return 0;
}
