// The route walk over the engine's route tables and its single routes.
#include "shell/routewalk.h"

#include "commands/clickroutes.h"
#include "commands/inputroutes.h"
#include "commands/mediavalueroutes.h"
#include "dialogs/dialogshellroutes.h"
#include "platform/gui/dialogs/dialogtextroutes.h"
#include "exchange/export/documentroutes.h"
#include "externals/xrtneventroutes.h"
#include "fields/fieldroutes.h"
#include "media/mediaroutes.h"
#include "media/movieroutes.h"
#include "media/pictureroutes.h"
#include "media/sound/playroutes.h"
#include "media/sound/recordroutes.h"
#include "platform/gui/eventroutes.h"
#include "properties/styleproperty.h"
#include "render/controlroutes.h"
#include "render/controlpropertyroutes.h"
#include "render/effectroutes.h"
#include "render/redrawroutes.h"
#include "render/themebuttonroutes.h"
#include "script/cardsendroutes.h"
#include "script/errorroutes.h"
#include "script/evalroutes.h"
#include "script/scriptroutes.h"
#include "shell/browseroutes.h"
#include "shell/cardchangeroutes.h"
#include "shell/cardswitchroutes.h"
#include "shell/menubarroutes.h"
#include "shell/paletteroutes.h"
#include "shell/shellroutes.h"
#include "shell/startuproutes.h"
#include "shell/windowframeroutes.h"
#include "shell/windowfrontroutes.h"
#include "store/lifecycleroutes.h"
#include "store/liverecordroutes.h"
#include "store/memoryroutes.h"
#include "store/projectroutes.h"
#include "system/appleeventsendroutes.h"
#include "system/chooserroutes.h"
#include "system/eventtargetroutes.h"
#include "textengine/txroutes.h"

// Gathers the names of unfilled routes by passing each table, with its list of entries, to
// emptyroutes and appending what comes back, then tests the routes that are lone function
// pointers. The result follows the order of the calls below, and an empty vector means nothing is
// left to fill. It reads the tables as they stand at the time of the call, so it has to run after
// the program filled them. Tables are named here by hand: one that is added elsewhere but not here
// is never walked.
std::vector<std::string> emptyengineroutes() {
  std::vector<std::string> empty;
  // The names arrive in a temporary vector that lives until the statement ends, so they are copied
  // into the result; nothing in it may point back at the argument.
  const auto add = [&empty](const std::vector<std::string>& names) { empty.insert(empty.end(), names.begin(), names.end()); };
  // Each call takes the printed name, the table and its list, and the three have to belong
  // together: the name is a plain string, so renaming a table does not change what is reported.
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
  // For example, with gotonextcard left null and not listed as optional, this call adds
  // "shellhooks.gotonextcard". The list in shellroutes.h is checked at build time to cover the
  // members of the table, so a new entry there reaches this walk without a change here.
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
  // This table's name does not end in "hooks", and its list is named to match.
  add(emptyroutes("dialogshell", dialogshell, dialogshelllist));
  add(emptyroutes("dialogtexthooks", dialogtexthooks, dialogtexthookslist));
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
  // Names of the single routes stand last and carry no table prefix, so an unfilled sendae appears
  // as just "sendae".
  return empty;
}
