// Route table `chooserhooks`: called from system/; filled in shell/enginehooks.cpp.
#pragma once

#include "platform/core/routelist.h"

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/mactypes.h"

struct EventRecord;

// What the locating of files and the project open dialog reach through the engine's hooks: the
// dialogs' file chooser (dialogs/choosers.h choosefile; unset, nobody is asked and nothing is
// chosen) and the Apple event handling's dispatch and resumption of deferred events
// (system/appleevents.h; unset, events wait in the queue).
struct chooserroutes {
  std::string (*choosefile)(std::string_view consolekind, ConstStr255Param prompt,
                            const std::function<bool(const std::string&)>& shows, const std::function<void()>& whileup);
  OSErr (*doapplevent)(const EventRecord* event);
  void (*resumedeferredevents)();
};
extern chooserroutes chooserhooks;

// Every entry, once: the build checks the list is whole, the route walk that each is filled.
inline constexpr std::array chooserhookslist{
    route<&chooserroutes::choosefile>("choosefile"),
    route<&chooserroutes::doapplevent>("doapplevent"),
    route<&chooserroutes::resumedeferredevents>("resumedeferredevents"),
};
static_assert(listseverymember(chooserhookslist));
