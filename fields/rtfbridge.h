/* The program's RTF reader and writer offered to the glue libraries as plain C: a document of
 * paragraphs of styled spans and pictures, read from RTF bytes or an RTFD package into a text
 * record and described, or described by the glue and written from a text record.
 *
 * The program exports these names to the libraries it loads (fields/rtfbridge.list); a library
 * finds them with dlsym(RTLD_DEFAULT, ...) and converts nothing when they are absent. Text is
 * UTF-8, lengths are bytes, sizes and lengths on the page are points. What one side allocates,
 * that side frees: a document read is released with rtfbridgerelease, the bytes written are
 * handed to the caller's sink for the length of the call. */
#ifndef KESTRAVOX_FIELDS_RTFBRIDGE_H
#define KESTRAVOX_FIELDS_RTFBRIDGE_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Face bits of a span: the low byte as the text engine keeps its face, the high byte what it keeps
 * beside it (strike, and a baseline raised or lowered with a smaller size). */
enum {
  kRichBold = 0x01,
  kRichItalic = 0x02,
  kRichUnderline = 0x04,
  kRichOutline = 0x08,
  kRichShadow = 0x10,
  kRichCondense = 0x20,
  kRichExtend = 0x40,
  kRichStrike = 0x100,
  kRichSuperscript = 0x200,
  kRichSubscript = 0x400
};

/* Paragraph alignment. */
enum { kRichNatural = 0, kRichLeft = 1, kRichCentre = 2, kRichRight = 3, kRichJustified = 4 };

/* A run of text in one style, or one picture (picture bytes present, text empty). */
typedef struct RichSpan {
  const char* text; /* UTF-8; '\n' breaks the line inside the paragraph */
  uint32_t textlength;
  const char* font; /* family name, NUL-ended; empty for the default */
  uint16_t size;    /* points; 0 for the default */
  uint16_t face;    /* kRich... bits */
  uint16_t red, green, blue;
  const char* link;       /* a link's target, NUL-ended; null for none (a link's text that
                             breaks its line is written as plain text) */
  const uint8_t* picture; /* PNG bytes of a picture span; null for text */
  uint32_t picturelength;
  uint16_t width, height; /* the picture's size on the page */
} RichSpan;

typedef struct RichParagraph {
  int32_t alignment; /* kRich... alignment */
  double leftindent, rightindent, firstindent, spacebefore, spaceafter;
  const RichSpan* spans;
  uint32_t spancount;
} RichParagraph;

typedef struct RichDocument {
  const RichParagraph* paragraphs;
  uint32_t paragraphcount;
  /* The page: paper 0 x 0 when the document names none. */
  double paperwidth, paperheight, leftmargin, topmargin, rightmargin, bottommargin;
} RichDocument;

/* Receives written bytes, valid for the length of the call. */
typedef void (*RichSink)(void* context, const uint8_t* bytes, uint32_t length);

/* The document of RTF bytes, or of the RTFD package at a UTF-8 path; null when it cannot be read. */
const RichDocument* rtfbridgeread(const uint8_t* bytes, uint32_t length);
const RichDocument* rtfbridgereadpackage(const char* path, uint32_t length);
void rtfbridgerelease(const RichDocument* document);
/* The document as RTF (pictures inline) into the sink, or as an RTFD package made at a UTF-8 path
 * whose folder exists; 0, or the writer's error (nothing is left at the path then). */
int32_t rtfbridgewrite(const RichDocument* document, RichSink sink, void* context);
int32_t rtfbridgewritepackage(const RichDocument* document, const char* path, uint32_t length);

#ifdef __cplusplus
}
#endif

#endif
