// The table of the glue libraries' functions, bound by name when the glue is first needed, and
// the loading that fills it.
#pragma once

#include <cstdint>

#include "glue/glueexports.h"
#include "platform/core/mactypes.h"

struct GlueLibrary;

// 54 pointer-sized entries, in the table's fixed order. Entries of calendarglue and langglue stay
// null on systems too old to load those libraries.
struct CocoaGlueTable {
  GlueLibrary* textglue;
  GlueLibrary* calendarglue;
  GlueLibrary* langglue;
  intptr_t spelltag;  // the engine's one spell document; 0 = none
  decltype(&InitializeCocoa) initializecocoa;
  decltype(&CloseSpellDocumentWithTag) closespelldocument;
  decltype(&CheckSpellingOfString) checkspelling;
  decltype(&CheckSpellingOfStringWithOptions) checkspellingwithoptions;
  decltype(&CheckGrammarOfStringWithOptions) checkgrammar;
  decltype(&IgnoreWord) ignoreword;
  decltype(&LearnWord) learnword;
  decltype(&UnLearnWord) unlearnword;
  decltype(&HasLearnedWord) haslearnedword;
  decltype(&GuessesForWord) guesses;
  decltype(&GuessesForWordWithOptions) guesseswithoptions;
  decltype(&CompletionsForWord) completions;
  decltype(&CopyIgnoredWordsInSpellDocumentWithTag) ignoredwords;
  decltype(&SetIgnoredWords) setignoredwords;
  decltype(&UniqueSpellDocumentTag) newspelltag;
  decltype(&CountWords) countwords;
  decltype(&NSValueToCFRange) rangeofvalue;
  decltype(&AvailableLanguages) availablelanguages;
  decltype(&PreferredLanguages) preferredlanguages;
  decltype(&GetLanguage) getlanguage;
  decltype(&SetLanguage) setlanguage;
  decltype(&GetAutoIdentify) getautoidentify;
  decltype(&SetAutoIdentify) setautoidentify;
  // The document conversions, entries 27 to 51.
  decltype(&CreateRTFDPackageFromWordXML) creatertfdpackagefromwordxml;
  decltype(&CreateRTFDPackageFromPDF) creatertfdpackagefrompdf;
  decltype(&CreateRTFDPackageFromHTML) creatertfdpackagefromhtml;
  decltype(&CreateRTFDPackageFromHTMLAndBase) creatertfdpackagefromhtmlandbase;
  decltype(&CreateRTFDPackageFromWebArchive) creatertfdpackagefromwebarchive;
  decltype(&CreateRTFDPackageFromWebArcData) creatertfdpackagefromwebarcdata;
  decltype(&CreateRTFDPackageFromWordData) creatertfdpackagefromworddata;
  decltype(&CreateRawTextFromPDFData) createrawtextfrompdfdata;
  decltype(&CreateRawTextFromWordData) createrawtextfromworddata;
  decltype(&CreateRawTextFromWordXMLData) createrawtextfromwordxmldata;
  decltype(&CreateRawTextFromRTFData) createrawtextfromrtfdata;
  decltype(&CreateRawTextFromHTML) createrawtextfromhtml;
  decltype(&CreateRawTextFromWebArchive) createrawtextfromwebarchive;
  decltype(&CreateHTMLFromRTFData) createhtmlfromrtfdata;
  decltype(&CreateHTMLFromRTFDPackage) createhtmlfromrtfdpackage;
  decltype(&CreateRTFDataFromHTML) creatertfdatafromhtml;
  decltype(&CreateRTFDataFromPDFData) creatertfdatafrompdfdata;
  decltype(&CreateRTFDataFromWordData) creatertfdatafromworddata;
  decltype(&CreateRTFDataFromWordXMLData) creatertfdatafromwordxmldata;
  decltype(&CreateWebArchiveFromRTFData) createwebarchivefromrtfdata;
  decltype(&CreateWebArchiveFromRTFDPackage) createwebarchivefromrtfdpackage;
  decltype(&CreateWordDataFromRTFData) createworddatafromrtfdata;
  decltype(&CreateWordDataFromRTFDPackage) createworddatafromrtfdpackage;
  decltype(&CreateWordXMLFromRTFData) createwordxmlfromrtfdata;
  decltype(&CreateWordXMLFromRTFDPackage) createwordxmlfromrtfdpackage;
  decltype(&ShowAnimationEffect) showanimationeffect;
  decltype(&TempRTFDPathName) temprtfdpathname;
};
static_assert(sizeof(CocoaGlueTable) == 54 * sizeof(void*), "the glue table has 54 pointer-sized entries");

// The table, in mainglobals.gluetable; valid once InitCocoaBundles has run.
CocoaGlueTable* gluetable();

enum : SInt16 { kGlueUnavailable = 211 };

// Loads the glue libraries and binds the table on the first call; 0 when the table is ready,
// 211 when the glue is unavailable. The answer is kept for the rest of the run.
SInt16 InitCocoaBundles();
// Closes the engine's spell document when the glue has one open; never loads anything. 0.
short MyKillSpellChecker();
// Returns the glue to nothing tried, its spell document closed: the next need loads and binds it
// again (libraries once loaded stay loaded). For runs that try the load more than once, under
// other system versions or glue folders, as tests do.
void ForgetCocoaBundlesForTesting();
// Shows an animation effect (10: the poof) at a packed centre point with a packed size; 0, or
// the status of InitCocoaBundles.
short showanimationeffect(SInt32 effect, SInt32 point, SInt32 size);
// Fills the shutdown's entry for closing the spell document and the document conversions of
// field text export.
void installgluehooks();
