// The movie's time callback: "movieCallBack" once the movie's time passes the callback time.
#include "media/movies/moviecallback.h"

#include <cstdio>

#include "media/movies/movietable.h"
#include "media/movies/movietime.h"
#include "platform/core/pstring.h"
#include "script/messagesend.h"
#include "shell/globals.h"

namespace {

// The record of the id, parked or not; null once it is gone.
moov* recordof(SInt32 id) {
  for (moov& r : moovlist())
    if (r.movie == id) return &r;
  return nullptr;
}

void sendcallback(SInt32 id, SInt32 time) {
  Str255 text{};
  formatmovietime(time, kMovieScale, text);
  char line[256];
  std::snprintf(line, sizeof line, "movieCallBack %ld,\"%.*s\"", long(id), int(text[0]), text + 1);
  Str255 message{};
  CopyCStringToPascal(line, message);
  recordof(id)->incallback = 1;
  cardsend(message, 0, mainglobals.current.window);
  // The handlers may have removed the movie, or parked it to be removed after this.
  if (moov* after = recordof(id)) after->incallback = 0;
}

}  // namespace

void setallowcallbacks(moov& record, bool allow) {
  if ((record.callbacksallowed != 0) == allow) return;
  record.callbacksallowed = allow ? 1 : 0;
  record.timecallback = allow;
  record.lastchecked = movietime(record);
}

void setcallbacktime(moov& record, SInt32 time) {
  record.callbacktime = time;
  if (record.callbacksallowed) {
    record.timecallback = true;
    record.lastchecked = movietime(record);
  }
}

void checkmoviecallback(SInt32 id) {
  moov* r = recordof(id);
  if (r == nullptr || r->parked || !r->timecallback) return;
  const SInt32 now = movietime(*r), before = r->lastchecked, at = r->callbacktime;
  r->lastchecked = now;
  const bool passed = before >= 0 && ((before < at && now >= at) || (before > at && now <= at));
  if (!passed) return;
  // Fires once per arming.
  r->timecallback = false;
  if (r->owner == nullptr || !IsValidWindowPtr(r->owner) || r->owner == mainglobals.msgwindow) {
    r->parked = 1;
    return;
  }
  if (r->callbacksallowed) sendcallback(id, now);
}
