// Typed content of files and URLs given to fields: type words to content codes, a name's
// extension, the decoder steps over fetched bytes, a file's text read whole, and small text
// helpers.
#pragma once

#include <string>

#include "fields/rtf/rtfstreamreader.h"
#include "platform/core/mactypes.h"

// Content codes.
enum : SInt16 {
  kContentPicture = 1,
  kContentGIF = 2,
  kContentJPEG = 3,
  kContentText = 9,
  kContentRTF = 10,
  kContentRTFD = 11,
  kContentHTML = 13,
  kContentUnicodeText = 14,
  kContentUTF8 = 15,
  kContentRawText = 17,  // getextdata leaves a ".txtn" file's header in place for it
  kContentDoc = 18,
  kContentDocx = 19,
  kContentWebArchive = 20,
  kContentPDF = 23,
  kContentOther = 25,
};

// The decoder's state, zero-filled and owned by the caller.
struct urldecoder {
  SInt16 contentcode;
  SInt16 pictureflags;  // cleared for picture content
  const char* input;    // the current buffer
  UInt32 inputlength;
  UInt32 totalinput;    // bytes given since the last zero-length buffer
  Handle stylescrap;    // filled by the RTF reader, freed when decoding ends
  Handle jpegdata;      // freed when decoding ends
  RTFStreamState rtf;   // the streaming RTF reader's own state
};

// Sets the content code of the type word (compared without case); 0.
SInt16 url_set_type(urldecoder* state, ConstStr255Param type);
// The characters after the text's last '.'; empty when there is none or nothing follows it. At
// most 255 characters.
void typefromurl(ConstStr255Param path, Str255 type);
void typefromurlh(Handle path, Str255 type);

// The current buffer; a length of 0 restarts the running total. 0.
SInt16 url_set_buf(urldecoder* state, const char* input, UInt32 length);
// The decoding steps: RTF content (code 10) goes through the streaming RTF reader into the
// style scrap, buffer by buffer; other content needs no decoding and answers 0. A shortage of
// memory answers 37 (after the memory guard was asked for twice the running total), a buffer
// the reader cannot take 191; a start that fails otherwise answers the reader's result. The caller
// copies the style scrap before url_decompress_done, which frees it and the JPEG data.
SInt16 url_decompress_init(urldecoder* state);
SInt16 url_decompress(urldecoder* state);
SInt16 url_decompress_done(urldecoder* state);

// The plain text of typed content, run through the decoding steps: RTF's text without its styles,
// other content as it came. 0 or the decoding's error.
SInt16 decodetypedtext(SInt16 contentcode, const std::string& bytes, std::string* text);

// Longest file getextdata reads.
constexpr SInt64 kLongestContentFile = 50000000;

// Reads a file's bytes into a new handle (*data; null on failure). *contentcode comes in as the
// content asked for and leaves as what the file holds: 10 for an 'RTF ' file, 14 for 'utxt',
// else 9 where 25 came in. A binary ".plist" is given as its XML text; a ".txtn" file (unless 17
// was asked for) as the counted text after its header, or what the file holds when the count
// runs past it. 0, or the script errors 186 (no such folder or volume), 235 (access refused), 183
// (cannot be opened or read), 163
// (empty; the content code given back), 37 (no memory or a file over kLongestContentFile bytes).
SInt16 getextdata(ConstStr255Param name, SInt16 volume, SInt32 folderid, SInt16* contentcode, Handle* data);

// The first `c` among the first `length` characters, or null.
char* strnchr(char* text, char c, long length);
// Every `from` among the first `length` characters becomes `to`.
void myreplacechar(char* text, long length, char from, char to);
