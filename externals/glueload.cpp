// Loading the glue libraries on first need and binding their functions into the glue table.
#include "externals/gluetable.h"

#include "externals/glueconvert.h"
#include "externals/xrtneventroutes.h"
#include "platform/core/gluelibrary.h"
#include "platform/gui/application.h"
#include "shell/globals.h"
#include "values/osprobes.h"
#include "values/runtimeprobes.h"

#include <cstdlib>
#include <ctime>

namespace {

// 0 while nothing was tried and after a successful load; 211 from the start of a load until it
// succeeds, and for the rest of the run after a failure.
SInt16 loadabort = 0;

// Looks up one function by name and stores it in a table entry of whatever function type, since
// Entry is deduced from the argument. A name the library lacks overwrites the entry with null and
// gives false.
template <class Entry>
bool bind(GlueLibrary* library, const char* name, Entry& entry) {
  entry = reinterpret_cast<Entry>(GlueLibrarySymbol(library, name));
  return entry != nullptr;
}

GlueLibrary* loadbundle(const char* name) {
  const std::u16string bundle(name, name + std::char_traits<char>::length(name));
  // Starts as null because the load call's own result is not looked at: a library still null
  // afterwards is how the callers learn of a failure.
  CFBundleRef library = nullptr;
  LoadPrivateFrameworkBundle(&bundle, &library);
  return library;
}

// Starts the toolkit and keeps the answer in mainglobals.cocoastarted; while that is nonzero, a
// later call returns at once without binding or calling InitializeCocoa again. A zero from
// InitializeCocoa leaves the flag at 0 and fails the load.
bool starttoolkit(CocoaGlueTable& t) {
  if (mainglobals.cocoastarted != 0) return true;
  if (!bind(t.textglue, "InitializeCocoa", t.initializecocoa)) return false;
  // The toolkit's application comes with the GUI layer, brought in here when it is not yet.
  guihasapplication();
  mainglobals.cocoastarted = SInt16(t.initializecocoa());
  return mainglobals.cocoastarted != 0;
}

// Binds every textglue function; true when the spelling and conversion groups are complete.
bool bindtextglue(CocoaGlueTable& t) {
  GlueLibrary* lib = t.textglue;
  // &= does not short-circuit, so a missing function does not stop the later ones from being
  // bound; a chain of && would leave every entry after the first miss unset.
  bool spelling = bind(lib, "CloseSpellDocumentWithTag", t.closespelldocument);
  spelling &= bind(lib, "CheckSpellingOfString", t.checkspelling);
  spelling &= bind(lib, "CheckSpellingOfStringWithOptions", t.checkspellingwithoptions);
  spelling &= bind(lib, "IgnoreWord", t.ignoreword);
  spelling &= bind(lib, "GuessesForWord", t.guesses);
  spelling &= bind(lib, "CompletionsForWord", t.completions);
  spelling &= bind(lib, "CopyIgnoredWordsInSpellDocumentWithTag", t.ignoredwords);
  spelling &= bind(lib, "SetIgnoredWords", t.setignoredwords);
  spelling &= bind(lib, "UniqueSpellDocumentTag", t.newspelltag);
  spelling &= bind(lib, "CountWords", t.countwords);
  spelling &= bind(lib, "NSValueToCFRange", t.rangeofvalue);
  spelling &= bind(lib, "GetLanguage", t.getlanguage);
  spelling &= bind(lib, "SetLanguage", t.setlanguage);
  bool conversions = true;
  conversions &= bind(lib, "CreateRTFDPackageFromWordXML", t.creatertfdpackagefromwordxml);
  conversions &= bind(lib, "CreateRTFDPackageFromPDF", t.creatertfdpackagefrompdf);
  conversions &= bind(lib, "CreateRTFDPackageFromHTML", t.creatertfdpackagefromhtml);
  conversions &= bind(lib, "CreateRTFDPackageFromHTMLAndBase", t.creatertfdpackagefromhtmlandbase);
  conversions &= bind(lib, "CreateRTFDPackageFromWebArchive", t.creatertfdpackagefromwebarchive);
  conversions &= bind(lib, "CreateRTFDPackageFromWebArcData", t.creatertfdpackagefromwebarcdata);
  conversions &= bind(lib, "CreateRTFDPackageFromWordData", t.creatertfdpackagefromworddata);
  conversions &= bind(lib, "CreateRawTextFromPDFData", t.createrawtextfrompdfdata);
  conversions &= bind(lib, "CreateRawTextFromWordData", t.createrawtextfromworddata);
  conversions &= bind(lib, "CreateRawTextFromWordXMLData", t.createrawtextfromwordxmldata);
  conversions &= bind(lib, "CreateRawTextFromRTFData", t.createrawtextfromrtfdata);
  conversions &= bind(lib, "CreateRawTextFromHTML", t.createrawtextfromhtml);
  conversions &= bind(lib, "CreateRawTextFromWebArchive", t.createrawtextfromwebarchive);
  conversions &= bind(lib, "CreateHTMLFromRTFData", t.createhtmlfromrtfdata);
  conversions &= bind(lib, "CreateHTMLFromRTFDPackage", t.createhtmlfromrtfdpackage);
  conversions &= bind(lib, "CreateRTFDataFromHTML", t.creatertfdatafromhtml);
  conversions &= bind(lib, "CreateRTFDataFromPDFData", t.creatertfdatafrompdfdata);
  conversions &= bind(lib, "CreateRTFDataFromWordData", t.creatertfdatafromworddata);
  conversions &= bind(lib, "CreateRTFDataFromWordXMLData", t.creatertfdatafromwordxmldata);
  conversions &= bind(lib, "CreateWebArchiveFromRTFData", t.createwebarchivefromrtfdata);
  conversions &= bind(lib, "CreateWebArchiveFromRTFDPackage", t.createwebarchivefromrtfdpackage);
  conversions &= bind(lib, "CreateWordDataFromRTFData", t.createworddatafromrtfdata);
  conversions &= bind(lib, "CreateWordDataFromRTFDPackage", t.createworddatafromrtfdpackage);
  conversions &= bind(lib, "CreateWordXMLFromRTFData", t.createwordxmlfromrtfdata);
  conversions &= bind(lib, "CreateWordXMLFromRTFDPackage", t.createwordxmlfromrtfdpackage);
  conversions &= bind(lib, "ShowAnimationEffect", t.showanimationeffect);
  conversions &= bind(lib, "TempRTFDPathName", t.temprtfdpathname);
  // The next step calls through newspelltag, so an incomplete spelling group has to return first.
  // With spelling complete but, say, TempRTFDPathName missing, the tag is still taken and the load
  // then fails.
  if (!spelling) return false;
  t.spelltag = t.newspelltag();
  return t.spelltag != 0 && conversions;
}

// The library goes into the table before its functions are bound and stays there when one is
// missing; clearing it again is left to InitCocoaBundles.
bool bindcalendarglue(CocoaGlueTable& t) {
  t.calendarglue = loadbundle("calendarglue.bundle");
  if (t.calendarglue == nullptr) return false;
  bool all = bind(t.calendarglue, "CheckGrammarOfStringWithOptions", t.checkgrammar);
  all &= bind(t.calendarglue, "LearnWord", t.learnword);
  all &= bind(t.calendarglue, "UnLearnWord", t.unlearnword);
  all &= bind(t.calendarglue, "HasLearnedWord", t.haslearnedword);
  all &= bind(t.calendarglue, "AvailableLanguages", t.availablelanguages);
  return all;
}

// Works as bindcalendarglue does, and is reached only once that has succeeded.
bool bindlangglue(CocoaGlueTable& t) {
  t.langglue = loadbundle("langglue.bundle");
  if (t.langglue == nullptr) return false;
  bool all = bind(t.langglue, "PreferredLanguages", t.preferredlanguages);
  all &= bind(t.langglue, "GuessesForWordWithOptions", t.guesseswithoptions);
  all &= bind(t.langglue, "GetAutoIdentify", t.getautoidentify);
  all &= bind(t.langglue, "SetAutoIdentify", t.setautoidentify);
  return all;
}

bool loadall(CocoaGlueTable& t) {
  t.textglue = loadbundle("textglue.bundle");
  if (t.textglue == nullptr) return false;
  // Temporary package names are drawn from the C library's generator.
  srandom(unsigned(std::time(nullptr)));
  // bindtextglue already calls into the library for a spell tag, so the toolkit has to be started
  // before it.
  if (!starttoolkit(t) || !bindtextglue(t)) return false;
  // Being too old for a library is no failure. A system that passes this test but not the next one
  // binds textglue and calendarglue, leaves langglue alone and still counts as loaded.
  if (!RunningOnCarbonXdotfive()) return true;
  if (!bindcalendarglue(t)) return false;
  if (!RunningOnCarbonXdotsix()) return true;
  return bindlangglue(t);
}

}  // namespace

// mainglobals.gluetable points to a pointer to the table and is dereferenced here without a test,
// so it must not be null. Callers in this file test it first or hold a 0 from InitCocoaBundles.
CocoaGlueTable* gluetable() { return reinterpret_cast<CocoaGlueTable*>(*mainglobals.gluetable); }

SInt16 InitCocoaBundles() {
  // This test has to come before the one on textglue: during a load textglue can be set while
  // other entries are still unbound, and a nested call must then get 211, not 0.
  if (loadabort != 0) return loadabort;
  // loadabort is still 0 on this path, so a call made too early does not use up the one try.
  if (mainglobals.gluetable == nullptr) return kGlueUnavailable;  // the globals are not made yet
  CocoaGlueTable& t = *gluetable();
  if (t.textglue != nullptr) return 0;
  // Set ahead of loadall, so that a call arriving from inside it returns above instead of starting
  // a second load.
  loadabort = kGlueUnavailable;
  if (loadall(t)) {
    loadabort = 0;
  } else if (t.textglue != nullptr) {
    // The libraries stay loaded; bound entries and the tag keep their values.
    t.textglue = t.calendarglue = t.langglue = nullptr;
  }
  return loadabort;
}

short MyKillSpellChecker() {
  if (mainglobals.gluetable == nullptr) return 0;
  CocoaGlueTable& t = *gluetable();
  // Zeroing the tag after the close makes a second call do nothing.
  if (t.textglue != nullptr && t.spelltag != 0 && t.closespelldocument != nullptr) {
    t.closespelldocument(int32_t(t.spelltag));
    t.spelltag = 0;
  }
  return 0;
}

// The close comes first, since it needs the tag and the function pointer that the last line wipes.
// Clearing cocoastarted makes the next load call InitializeCocoa again.
void ForgetCocoaBundlesForTesting() {
  MyKillSpellChecker();
  loadabort = 0;
  mainglobals.cocoastarted = 0;
  if (mainglobals.gluetable != nullptr) *gluetable() = CocoaGlueTable{};
}

short showanimationeffect(SInt32 effect, SInt32 point, SInt32 size) {
  if (const SInt16 status = InitCocoaBundles()) return status;
  // A status of 0 means this entry is bound: ShowAnimationEffect belongs to the conversion group,
  // where one missing name fails the whole load.
  gluetable()->showanimationeffect(effect, point, size);
  return 0;
}

void installgluehooks() {
  // The lambda drops the short result, which is 0 on every path.
  xrtneventhooks.MyKillSpellChecker = [] { MyKillSpellChecker(); };
  installdocumentconversionhooks();
}
