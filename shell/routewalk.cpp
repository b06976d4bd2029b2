// The route walk over the engine's route tables and its single routes.
#include "shell/routewalk.h"

#include "commands/clickcommands.h"
#include "commands/mediavalues.h"
#include "commands/timefunctions.h"
#include "dialogs/dialogshellseams.h"
#include "exchange/export/documentseams.h"
#include "externals/xrtneventseams.h"
#include "fields/fieldservices.h"
#include "media/mediaseams.h"
#include "media/movieseams.h"
#include "media/picturehooks.h"
#include "media/sound/playcommand.h"
#include "media/sound/recordcommand.h"
#include "platform/gui/eventhooks.h"
#include "properties/styleproperty.h"
#include "render/controlhooks.h"
#include "render/controlpropertyseams.h"
#include "render/effectseams.h"
#include "render/redrawhooks.h"
#include "render/themebuttonhooks.h"
#include "script/cardsendseams.h"
#include "script/evalservices.h"
#include "script/scripterrors.h"
#include "script/scriptservices.h"
#include "shell/browsehooks.h"
#include "shell/cardchangeservices.h"
#include "shell/cardswitchseams.h"
#include "shell/menubarseams.h"
#include "shell/palettehooks.h"
#include "shell/shellservices.h"
#include "shell/startupservices.h"
#include "shell/windowframehooks.h"
#include "shell/windowfrontseams.h"
#include "store/lifecycleseams.h"
#include "store/liverecords.h"
#include "store/memoryguard.h"
#include "store/projectservices.h"
#include "system/appleeventsendseams.h"
#include "system/eventtargetseams.h"
#include "system/locate.h"
#include "textengine/txservices.h"

std::vector<std::string> emptyengineroutes() {
  std::vector<std::string> empty;
  const auto add = [&empty](const std::vector<std::string>& names) { empty.insert(empty.end(), names.begin(), names.end()); };
  add(emptyroutes("eventhooks", eventhooks, eventhookslist));
  add(emptyroutes("xrtneventhooks", xrtneventhooks, xrtneventhookslist));
  add(emptyroutes("recordhooks", recordhooks, recordhookslist));
  add(emptyroutes("playhooks", playhooks, playhookslist));
  add(emptyroutes("mediahooks", mediahooks, mediahookslist));
  add(emptyroutes("picturehooks", picturehooks, picturehookslist));
  add(emptyroutes("moviehooks", moviehooks, moviehookslist));
  add(emptyroutes("windowfronthooks", windowfronthooks, windowfronthookslist));
  add(emptyroutes("cardswitchhooks", cardswitchhooks, cardswitchhookslist));
  add(emptyroutes("browsehooks", browsehooks, browsehookslist));
  add(emptyroutes("windowframehooks", windowframehooks, windowframehookslist));
  add(emptyroutes("startuphooks", startuphooks, startuphookslist));
  add(emptyroutes("palettehooks", palettehooks, palettehookslist));
  add(emptyroutes("shellhooks", shellhooks, shellhookslist));
  add(emptyroutes("menubarhooks", menubarhooks, menubarhookslist));
  add(emptyroutes("cardchangehooks", cardchangehooks, cardchangehookslist));
  add(emptyroutes("themebuttonhooks", themebuttonhooks, themebuttonhookslist));
  add(emptyroutes("controlhooks", controlhooks, controlhookslist));
  add(emptyroutes("redrawhooks", redrawhooks, redrawhookslist));
  add(emptyroutes("controlpropertyhooks", controlpropertyhooks, controlpropertyhookslist));
  add(emptyroutes("effecthooks", effecthooks, effecthookslist));
  add(emptyroutes("documenthooks", documenthooks, documenthookslist));
  add(emptyroutes("texthooks", texthooks, texthookslist));
  add(emptyroutes("dialogshell", dialogshell, dialogshelllist));
  add(emptyroutes("lifecyclehooks", lifecyclehooks, lifecyclehookslist));
  add(emptyroutes("projecthooks", projecthooks, projecthookslist));
  add(emptyroutes("memoryhooks", memoryhooks, memoryhookslist));
  add(emptyroutes("liverecordhooks", liverecordhooks, liverecordhookslist));
  add(emptyroutes("chooserhooks", chooserhooks, chooserhookslist));
  add(emptyroutes("fieldhooks", fieldhooks, fieldhookslist));
  add(emptyroutes("errorhooks", errorhooks, errorhookslist));
  add(emptyroutes("cardsendhooks", cardsendhooks, cardsendhookslist));
  add(emptyroutes("evalhooks", evalhooks, evalhookslist));
  add(emptyroutes("scripthooks", scripthooks, scripthookslist));
  add(emptyroutes("clickhooks", clickhooks, clickhookslist));
  add(emptyroutes("inputhooks", inputhooks, inputhookslist));
  add(emptyroutes("mediavaluehooks", mediavaluehooks, mediavaluehookslist));
  // Routes of one entry each.
  for (const auto& [name, filled] : {std::pair{"windowstylebranch", windowstylebranch != nullptr},
                                      std::pair{"sendae", sendae != nullptr},
                                      std::pair{"getaddress", getaddress != nullptr}})
    if (!filled) empty.emplace_back(name);
  return empty;
}
