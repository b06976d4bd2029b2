// The functions of the glue libraries that the engine binds by name (C linkage): those of
// textglue, calendarglue and langglue. Strings and lists are glue values
// (glue/glueabi.h); every list or string returned is the caller's to release; 0 means failure.
#pragma once

#include "glue/glueabi.h"

#ifdef __cplusplus
extern "C" {
#endif

// Plays an animation effect at a centre point with a size, in screen coordinates; the host
// (the engine's media layer) sets it, and without it no effect is shown.
typedef void (*GlueAnimationPlayer)(int32_t effect, float x, float y, float width, float height);

// textglue.
int32_t InitializeCocoa(void);
void ShowAnimationEffect(int32_t effect, int32_t point, int32_t size);
void SetAnimationPlayer(GlueAnimationPlayer player);
GlueRange NSValueToCFRange(const GlueRef* variable);
int32_t UniqueSpellDocumentTag(void);
void CloseSpellDocumentWithTag(int32_t tag);
GlueRange CheckSpellingOfString(GlueRef text, int32_t start);
GlueRange CheckSpellingOfStringWithOptions(GlueRef text, int32_t start, GlueRef language, int32_t wrap, int32_t tag,
                                           intptr_t* wordcount);
int32_t CountWords(GlueRef text, GlueRef language);
void IgnoreWord(GlueRef word, int32_t tag);
void SetIgnoredWords(GlueRef words, int32_t tag);
GlueRef CopyIgnoredWordsInSpellDocumentWithTag(int32_t tag);
GlueRef GuessesForWord(GlueRef word);
GlueRef CompletionsForWord(int32_t location, int32_t length, GlueRef text, GlueRef language, int32_t tag);
GlueRef GetLanguage(void);
int32_t SetLanguage(GlueRef language);
// The plain text of a document given as bytes (read in place, not kept); 0 when it cannot be read.
// A PDF's pages are joined with nothing between; a PDF without text gives an empty string.
GlueRef CreateRawTextFromPDFData(const uint8_t* bytes, uint32_t length);
GlueRef CreateRawTextFromHTML(const uint8_t* bytes, uint32_t length);
// The text of a web archive's main page; 0 for bytes that are no web archive.
GlueRef CreateRawTextFromWebArchive(const uint8_t* bytes, uint32_t length);
// The text of a Word XML document: a .docx package or single-file WordprocessingML.
GlueRef CreateRawTextFromWordXMLData(const uint8_t* bytes, uint32_t length);
// RTF (bytes) and RTFD packages (a UTF-8 path) read with the program's own RTF reader, and RTF
// and packages written with its writer; each 0 when nothing can be read or written, and all 0 in
// a program without its RTF bridge. Package results are the POSIX path of a new temporary package.
GlueRef CreateRawTextFromRTFData(const uint8_t* bytes, uint32_t length);
GlueRef CreateHTMLFromRTFData(const uint8_t* bytes, uint32_t length);
GlueRef CreateHTMLFromRTFDPackage(const uint8_t* path, uint32_t length);
// HTML as RTF with its pictures inline, or as a package; pictures and style sheets come from data
// URLs and from local files against the base (a UTF-8 path of a folder or file), never fetched.
GlueRef CreateRTFDataFromHTML(const uint8_t* bytes, uint32_t length);
GlueRef CreateRTFDPackageFromHTML(const uint8_t* bytes, uint32_t length);
GlueRef CreateRTFDPackageFromHTMLAndBase(const uint8_t* bytes, uint32_t length, const uint8_t* base,
                                         uint32_t baselength);
// A PDF's text, pages joined, as RTF or as a package (of the file at a UTF-8 path).
GlueRef CreateRTFDataFromPDFData(const uint8_t* bytes, uint32_t length);
GlueRef CreateRTFDPackageFromPDF(const uint8_t* path, uint32_t length);
// Word (binary), Word XML and web archive documents converted to and from RTF and RTFD: byte
// inputs are read in place and not kept; paths of RTFD packages and of web archive files are
// UTF-8. Results are 0 when nothing could be read or written. Word documents go through the
// office suite, and without it nothing is converted.
GlueRef CreateRawTextFromWordData(const uint8_t* bytes, uint32_t length);
GlueRef CreateRTFDataFromWordData(const uint8_t* bytes, uint32_t length);
GlueRef CreateRTFDataFromWordXMLData(const uint8_t* bytes, uint32_t length);
GlueRef CreateWordDataFromRTFData(const uint8_t* bytes, uint32_t length);
GlueRef CreateWordXMLFromRTFData(const uint8_t* bytes, uint32_t length);
GlueRef CreateWebArchiveFromRTFData(const uint8_t* bytes, uint32_t length);
GlueRef CreateWordDataFromRTFDPackage(const uint8_t* path, uint32_t length);
GlueRef CreateWordXMLFromRTFDPackage(const uint8_t* path, uint32_t length);
GlueRef CreateWebArchiveFromRTFDPackage(const uint8_t* path, uint32_t length);
// The POSIX path of the RTFD package written of the document.
GlueRef CreateRTFDPackageFromWordData(const uint8_t* bytes, uint32_t length);
GlueRef CreateRTFDPackageFromWordXML(const uint8_t* bytes, uint32_t length);
GlueRef CreateRTFDPackageFromWebArcData(const uint8_t* bytes, uint32_t length);
// The web archive file at the path; 0 for a file that cannot be read as one.
GlueRef CreateRTFDPackageFromWebArchive(const uint8_t* path, uint32_t length);
// The POSIX path of a new temporary RTFD package (none is written there); 0 when none can be had.
GlueRef TempRTFDPathName(void);

// calendarglue.
GlueRange CheckGrammarOfStringWithOptions(GlueRef text, int32_t start, GlueRef language, int32_t wrap, int32_t tag,
                                          GlueRef* details);
void LearnWord(GlueRef word);
void UnLearnWord(GlueRef word);
int32_t HasLearnedWord(GlueRef word);
GlueRef AvailableLanguages(void);

// langglue.
GlueRef GuessesForWordWithOptions(int32_t location, int32_t length, GlueRef text, GlueRef language, int32_t tag);
int32_t GetAutoIdentify(void);
void SetAutoIdentify(int32_t on);
GlueRef PreferredLanguages(void);

#ifdef __cplusplus
}
#endif
