/* The binary interface between Kestravox and externals: code compiled outside the engine that
 * scripts call as commands (XCMD) and functions (XFCN), and XRTNs, which stay loaded, take engine
 * events and call the engine through a table of routines (see kvx_xrtnblock below).
 *
 * An external is an x86-64 ELF shared object that exports
 *   void kvx_main(kvx_xcmdblock* block);
 * and states KVX_DECLARE_EXTERNAL() once, at file scope. Before the first call the engine fills
 * kvx_host with its handle routines, and checks kvx_abi_version against its own.
 *
 * The call block holds the arguments as handles of zero-terminated text (params[0] to
 * params[paramCount - 1]). An external answers by leaving a handle of zero-terminated text in
 * returnValue (made with kvx_host->NewHandle; the engine disposes it), or passes the message on
 * to the engine's built-in command or function by setting passFlag. It calls back into the engine
 * through entryPoint with request, inArgs and outArgs. Numbers travel in the low 32 bits of a
 * word (signed ones sign-extended); true is all bits set.
 *
 * Every routine of the engine is called on the engine's thread only, within kvx_main.
 */
#ifndef KESTRAVOX_KVEXTERNAL_H
#define KESTRAVOX_KVEXTERNAL_H

#include <stdarg.h>
#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>
#include <time.h>

#ifdef __cplusplus
extern "C" {
#endif

#define KVX_ABI_VERSION 1

/* A relocatable block: *h is its first byte; its size is kvx_host->GetHandleSize(h). */
typedef char** kvx_handle;

typedef struct kvx_xcmdblock kvx_xcmdblock;

struct kvx_xcmdblock {
  int16_t paramCount;                         /*   0: 0 to 16 */
  kvx_handle params[16];                      /*   8: zero-terminated texts; unused slots 0 */
  kvx_handle returnValue;                     /* 136: zero-terminated answer, or 0 */
  uint8_t passFlag;                           /* 144: non-zero passes the message on */
  uint8_t reserved;                           /* 145 */
  void (*entryPoint)(kvx_xcmdblock* block);   /* 152: makes the request below */
  int16_t request;                            /* 160: the callback's request code */
  int16_t result;                             /* 162: 0 success, 1 failure, 2 not implemented */
  intptr_t inArgs[8];                         /* 168 */
  intptr_t outArgs[4];                        /* 232 */
};

/* A rectangle in the engine's coordinates. */
typedef struct kvx_rect {
  int16_t top, left, bottom, right;
} kvx_rect;

/* What the engine lends an external: its handles, so that an external's answer and the engine's
 * arguments are the same kind of block, and its regions. */
struct kvx_host {
  int32_t abi_version;                        /* KVX_ABI_VERSION */
  int32_t size;                               /* sizeof(struct kvx_host) */
  kvx_handle (*NewHandle)(long size);         /* 0 when memory is short */
  void (*DisposeHandle)(kvx_handle h);
  long (*GetHandleSize)(kvx_handle h);        /* 0 for a handle that is not live */
  int (*SetHandleSize)(kvx_handle h, long size); /* 0, or -108 when memory is short */
  int (*HandleIsValid)(kvx_handle h);         /* 1 for a live handle of the engine, else 0 */
  /* The union of the rectangles as a region that scripts name by the number answered (the movie
   * commands' `using` and `set clip`); 0 when none can be made. */
  int32_t (*NewRegionBlock)(const kvx_rect* rects, int32_t count);
};

/* XRTNs. An XRTN exports void kvx_main(kvx_xrtnblock* block) and states KVX_DECLARE_EXTERNAL()
 * like any external. Scripts call it as a function; it reads its arguments and sets its result
 * through the routines of block->callbacks (kvx_nativeprocs), and may register event handlers
 * that the engine calls with a block of the same shape (no arguments). Setting KVX_XRTN_UNLOAD in
 * flags during a call or a handler unloads the XRTN when it returns. */
typedef struct kvx_xrtnblock kvx_xrtnblock;
typedef struct kvx_nativeprocs kvx_nativeprocs;

struct kvx_xrtnblock {
  int16_t flags;                      /*  0: 0 on entry; KVX_XRTN_UNLOAD asks to be unloaded */
  int16_t kind;                       /*  2: 5, a shared library XRTN */
  int32_t argumentCount;              /*  4: 0 for events */
  void* arguments;                    /*  8: the engine's, read through the callbacks */
  void* variables;                    /* 16: the caller's variables (the engine's) */
  void* result;                       /* 24: the function's value (the engine's) */
  void* context;                      /* 32: the caller's script (the engine's) */
  void* code;                         /* 40: identifies the XRTN */
  void* file;                         /* 48: the project that owns it */
  const kvx_nativeprocs* callbacks;   /* 56 */
};
#define KVX_XRTN_UNLOAD 2

/* An event handler: non-zero takes the event (the engine then leaves out its own handling, see
 * the event codes). target and userdata are the registration's. */
typedef int16_t (*kvx_eventhandler)(uint32_t code, uintptr_t data, uintptr_t target, uintptr_t userdata,
                                    kvx_xrtnblock* block);

/* The event record that the data of most engine events points to. */
typedef struct kvx_eventrecord {
  uint16_t what;
  uintptr_t message;
  uint32_t when;
  int16_t v, h;        /* where, global */
  uint16_t modifiers;  /* 0x0100 command, 0x0200 shift, 0x0800 option, 0x1000 control */
} kvx_eventrecord;

/* Engine events: target the window (or list record) concerned or 0; data the event record or 0. */
enum {
  KVX_EVENT_CONTENT_CLICK = 2000,   /* the engine does not handle the click */
  KVX_EVENT_NULL = 2001,            /* idle processing is skipped */
  KVX_EVENT_DRAG_CLICK = 2002,      /* no drag */
  KVX_EVENT_GROW_CLICK = 2003,      /* no resize */
  KVX_EVENT_CLOSE_CLICK = 2004,     /* the window stays open; not taken: its registrations go */
  KVX_EVENT_ZOOM_STANDARD = 2005,   /* no zoom */
  KVX_EVENT_ZOOM_USER = 2006,       /* no zoom */
  KVX_EVENT_ACTIVATE = 2007,
  KVX_EVENT_UPDATE = 2008,          /* the engine does not draw; target 0: every card window drawn */
  KVX_EVENT_HIGH_LEVEL = 2009,      /* not dispatched as an Apple event */
  KVX_EVENT_DISK = 2010,
  KVX_EVENT_RESUME = 2011,          /* no "resume" message */
  KVX_EVENT_SUSPEND = 2012,         /* no "suspend" message */
  KVX_EVENT_KEY_DOWN = 2013,        /* the engine does not handle the key */
  KVX_EVENT_AUTO_KEY = 2014,
  KVX_EVENT_ANY = 2015,             /* every non-null event: not dispatched */
  KVX_EVENT_CURSOR = 2016,          /* the mouse is over a window */
  KVX_EVENT_QUIT = 2017,            /* quit and the quit Apple event do not quit */
  KVX_EVENT_CUT = 2018,             /* the editing commands do nothing more */
  KVX_EVENT_COPY = 2019,
  KVX_EVENT_PASTE = 2020,
  KVX_EVENT_UNDO = 2021,
  KVX_EVENT_CLEAR = 2022,
  KVX_EVENT_REDO = 2023,
  KVX_EVENT_MENUS_BUILT = 2024,
  KVX_EVENT_MENU_BAR = 2025,        /* the menu bar is not drawn */
  KVX_EVENT_UNLOADING = 2030,       /* sent to the one XRTN whose code goes */
  KVX_EVENT_COLLAPSE_CLICK = 2031,  /* the collapse box */
  KVX_EVENT_PROXY_CLICK = 2032,     /* the proxy icon */
  KVX_EVENT_LIST_CLICK = 2033,      /* target the list field's list record: no list tracking */
  KVX_EVENT_OBJECTS_CHANGED = 2034,
  KVX_EVENT_UPDATED = 2035,
  KVX_EVENT_FIRST_WINDOW = 2036,    /* no "openProject" and "openWindow" */
  KVX_EVENT_LAST_WINDOW = 2037      /* the window is not closed */
};

/* A window of the engine, opaque. */
typedef void* kvx_window;

/* What PGetFrontMostWindInfo fills. */
typedef struct kvx_frontwindow {
  int16_t layer;          /*  0: 0 document layer, 1 floating layer */
  int16_t position;       /*  2: within the layer, from 0 */
  kvx_rect bounds;        /*  4: content, global */
  kvx_window window;      /* 16 */
  uint8_t found;          /* 24 */
  uint8_t visible;        /* 25 */
  unsigned char name[256]; /* 26: empty */
} kvx_frontwindow;

/* The bytes of an object descriptor of PGetRead, kept by the external until PPutRead. */
#define KVX_OBJREAD_BYTES 512

/* The routines of an XRTN's callbacks, in their fixed order. Strings are length-prefixed (at most
 * 255 bytes); the Long members take handles of text instead. Indexes of arguments count from 0.
 * Handles answered become the external's; handles given stay the external's unless said. */
struct kvx_nativeprocs {
  kvx_window (*PNewWin)(const kvx_rect* bounds, const unsigned char* title, int16_t visible, int16_t procid,
                        int16_t closebox, int16_t floating);               /*  0: 0 on failure */
  void (*PShowWin)(kvx_window window);                                        /*  1 */
  void (*PHideWin)(kvx_window window);                                        /*  2 */
  void (*PMoveWin)(kvx_window window, int32_t point, int16_t centre);        /*  3: v high, h low */
  void (*PSizeWin)(kvx_window window, int16_t width, int16_t height, int16_t centre); /* 4 */
  void (*PCloseWin)(kvx_window window);                                       /*  5: own windows only */
  void (*PSetWinPosition)(kvx_window window, int32_t places);                 /*  6: positive forward */
  void (*PGetWinPosition)(kvx_window window, int16_t* position, int16_t* layer); /* 7 */
  void (*PShowHidePalettes)(int32_t show);                                    /*  8: 1 shows */
  kvx_window (*PGetWindowPtr)(const unsigned char* title);                    /*  9 */
  int16_t (*PSetReturnValString)(const unsigned char* value, kvx_xrtnblock* block); /* 10 */
  void (*PSetReturnValHandle)(kvx_handle value, kvx_xrtnblock* block);        /* 11: takes the handle */
  int16_t (*PAskKV)(const unsigned char* prompt, const unsigned char* answer, unsigned char* reply); /* 12 */
  int16_t (*PAnswerKV)(const unsigned char* prompt, const unsigned char* b1, const unsigned char* b2,
                       const unsigned char* b3);                              /* 13: the button */
  void (*PGetFrontMostWindInfo)(kvx_frontwindow* info, int16_t palettes);     /* 14 */
  int32_t (*PRegisterEvent)(uint32_t code, uintptr_t target, uintptr_t userdata, kvx_eventhandler handler,
                            kvx_xrtnblock* block);                            /* 15: 0, or 37 */
  int32_t (*PUnRegisterEvent)(uint32_t code, uintptr_t target);              /* 16: 1 when removed */
  void (*PPostXRTNEvent)(uint32_t code, uintptr_t target, uintptr_t data);   /* 17 */
  int16_t (*PSendMessage)(const unsigned char* message, const unsigned char* target, kvx_xrtnblock* block); /* 18 */
  int16_t (*PHasMemory)(void);                                               /* 19 */
  void (*PFormatString)(unsigned char* destination, const char* format, ...); /* 20 */
  int16_t (*PDecodeString)(const unsigned char* key, const unsigned char* list); /* 21: line or -1 */
  int16_t (*PDecodeParam)(int32_t index, const unsigned char* list, kvx_xrtnblock* block); /* 22 */
  int16_t (*PEvalExpHandle)(const unsigned char* expression, kvx_handle* value, kvx_xrtnblock* block); /* 23 */
  int16_t (*PEvalExpString)(const unsigned char* expression, unsigned char* value, kvx_xrtnblock* block); /* 24 */
  int16_t (*PEvalExpDouble)(const unsigned char* expression, double* value, kvx_xrtnblock* block); /* 25 */
  int16_t (*PEvalExpLong)(const unsigned char* expression, int32_t* value, kvx_xrtnblock* block); /* 26 */
  int16_t (*PGetGlobalHandle)(const unsigned char* name, kvx_handle* value);  /* 27: 1 no such global */
  int16_t (*PGetGlobalString)(const unsigned char* name, unsigned char* value); /* 28 */
  int16_t (*PGetGlobalDouble)(const unsigned char* name, double* value);      /* 29: 12 no number */
  int16_t (*PGetGlobalLong)(const unsigned char* name, int32_t* value);       /* 30: 13 no integer */
  int16_t (*PSetGlobalHandle)(const unsigned char* name, kvx_handle value);   /* 31 */
  int16_t (*PSetGlobalString)(const unsigned char* name, const unsigned char* value); /* 32 */
  int16_t (*PSetGlobalDouble)(const unsigned char* name, double value);       /* 33 */
  int16_t (*PSetGlobalLong)(const unsigned char* name, int32_t value);        /* 34 */
  kvx_handle (*PGetParamHandle)(int32_t index, kvx_xrtnblock* block);        /* 35 */
  void (*PGetParamString)(int32_t index, unsigned char* value, kvx_xrtnblock* block); /* 36 */
  double (*PGetParamDouble)(int32_t index, kvx_xrtnblock* block);            /* 37 */
  int32_t (*PGetParamLong)(int32_t index, kvx_xrtnblock* block);             /* 38 */
  int32_t (*PGetParamLength)(int32_t index, kvx_xrtnblock* block);           /* 39 */
  int16_t (*PGetFieldHandle)(const unsigned char* field, kvx_handle* text, kvx_xrtnblock* block); /* 40 */
  int16_t (*PGetFieldString)(const unsigned char* field, unsigned char* text, kvx_xrtnblock* block); /* 41 */
  int16_t (*PSetFieldHandle)(const unsigned char* field, kvx_handle text, kvx_xrtnblock* block); /* 42 */
  int16_t (*PSetFieldString)(const unsigned char* field, const unsigned char* text, kvx_xrtnblock* block); /* 43 */
  void (*PShowHideKVPalettes)(int32_t show);                                  /* 44 */
  kvx_window (*PGetKVWindowPtr)(const unsigned char* title);                  /* 45 */
  void (*reserved46)(void);                                                   /* 46: empty */
  void (*reserved47)(void);                                                   /* 47: empty */
  int16_t (*PGetCurTEHandle)(void** record);                                  /* 48: -9987 no field open */
  int16_t (*PTouchCurTEHandle)(void);                                         /* 49 */
  int16_t (*PGetRead)(const unsigned char* object, void* descriptor, kvx_xrtnblock* block); /* 50 */
  int16_t (*PPutRead)(void* descriptor);                                      /* 51 */
  void (*PGetGAddr)(int32_t version, uintptr_t* globals, uintptr_t* toolbox, uintptr_t* word,
                    kvx_xrtnblock* block);                                    /* 52: version 2; -1 asks */
  int16_t (*PGetReadLong)(kvx_handle object, void* descriptor, kvx_xrtnblock* block); /* 53 */
  int16_t (*PEvalLongExpHandle)(kvx_handle expression, kvx_handle* value, kvx_xrtnblock* block); /* 54 */
  int16_t (*PEvalLongExpString)(kvx_handle expression, unsigned char* value, kvx_xrtnblock* block); /* 55 */
  int16_t (*PEvalLongExpDouble)(kvx_handle expression, double* value, kvx_xrtnblock* block); /* 56 */
  int16_t (*PEvalLongExpLong)(kvx_handle expression, int32_t* value, kvx_xrtnblock* block); /* 57 */
  int16_t (*PSendMessageLong)(kvx_handle message, kvx_handle target, kvx_xrtnblock* block); /* 58 */
  int16_t (*PGetFieldHandleLong)(kvx_handle field, kvx_handle* text, kvx_xrtnblock* block); /* 59 */
  int16_t (*PGetFieldStringLong)(kvx_handle field, unsigned char* text, kvx_xrtnblock* block); /* 60 */
  int16_t (*PSetFieldHandleLong)(kvx_handle field, kvx_handle text, kvx_xrtnblock* block); /* 61 */
  int16_t (*PSetFieldStringLong)(kvx_handle field, const unsigned char* text, kvx_xrtnblock* block); /* 62 */
  int16_t (*PGetKVWindowID)(kvx_window window, kvx_handle* reference);       /* 63: -9996 no card window */
};

#if defined(__STDC_VERSION__) && __STDC_VERSION__ >= 201112L
_Static_assert(sizeof(void*) == 8, "externals are 64-bit code");
_Static_assert(offsetof(kvx_xcmdblock, params) == 8, "call block layout");
_Static_assert(offsetof(kvx_xcmdblock, returnValue) == 136, "call block layout");
_Static_assert(offsetof(kvx_xcmdblock, passFlag) == 144, "call block layout");
_Static_assert(offsetof(kvx_xcmdblock, entryPoint) == 152, "call block layout");
_Static_assert(offsetof(kvx_xcmdblock, request) == 160, "call block layout");
_Static_assert(offsetof(kvx_xcmdblock, result) == 162, "call block layout");
_Static_assert(offsetof(kvx_xcmdblock, inArgs) == 168, "call block layout");
_Static_assert(offsetof(kvx_xcmdblock, outArgs) == 232, "call block layout");
_Static_assert(sizeof(kvx_xcmdblock) == 264, "call block layout");
_Static_assert(offsetof(kvx_xrtnblock, argumentCount) == 4, "XRTN block layout");
_Static_assert(offsetof(kvx_xrtnblock, arguments) == 8, "XRTN block layout");
_Static_assert(offsetof(kvx_xrtnblock, variables) == 16, "XRTN block layout");
_Static_assert(offsetof(kvx_xrtnblock, result) == 24, "XRTN block layout");
_Static_assert(offsetof(kvx_xrtnblock, context) == 32, "XRTN block layout");
_Static_assert(offsetof(kvx_xrtnblock, code) == 40, "XRTN block layout");
_Static_assert(offsetof(kvx_xrtnblock, file) == 48, "XRTN block layout");
_Static_assert(offsetof(kvx_xrtnblock, callbacks) == 56, "XRTN block layout");
_Static_assert(sizeof(kvx_xrtnblock) == 64, "XRTN block layout");
_Static_assert(sizeof(kvx_nativeprocs) == 64 * sizeof(void*), "callback table layout");
_Static_assert(offsetof(kvx_nativeprocs, reserved46) == 46 * sizeof(void*), "callback table layout");
_Static_assert(offsetof(kvx_nativeprocs, PGetKVWindowID) == 63 * sizeof(void*), "callback table layout");
_Static_assert(offsetof(kvx_eventrecord, message) == 8 && offsetof(kvx_eventrecord, when) == 16 &&
                   offsetof(kvx_eventrecord, v) == 20 && offsetof(kvx_eventrecord, modifiers) == 24,
               "event record layout");
_Static_assert(offsetof(kvx_frontwindow, window) == 16 && offsetof(kvx_frontwindow, found) == 24 &&
                   offsetof(kvx_frontwindow, visible) == 25 && offsetof(kvx_frontwindow, name) == 26,
               "front-window record layout");
#endif

/* Request codes. Texts travel as length-prefixed strings (Str255), zero-terminated C texts, or
 * handles of zero-terminated text; a handle answered becomes the external's, one given stays the
 * external's. Results: 0 success, 1 failure, 2 not implemented, 3 variant not supported, 13 not
 * an unsigned number. A card flag word is non-zero for the card's own objects, zero for the
 * background's. */
enum {
  KVX_REQ_SEND_CARD_MESSAGE = 1,       /* [0] Str255 message */
  KVX_REQ_EVAL_EXPR = 2,               /* [0] Str255 expression -> out[0] text handle */
  KVX_REQ_STRING_LENGTH = 3,           /* [0] C text -> out[0] length */
  KVX_REQ_STRING_MATCH = 4,            /* [0] Str255 pattern [1] C text -> out[0] pointer or 0 */
  KVX_REQ_SEND_ENGINE_MESSAGE = 5,     /* [0] Str255 command line */
  KVX_REQ_ZERO_BYTES = 6,              /* [0] pointer [1] count */
  KVX_REQ_PAS_TO_ZERO = 7,             /* [0] Str255 -> out[0] text handle */
  KVX_REQ_ZERO_TO_PAS = 8,             /* [0] C text [1] Str255 destination */
  KVX_REQ_STR_TO_LONG = 9,             /* [0] Str255 -> out[0] unsigned number */
  KVX_REQ_STR_TO_NUM = 10,             /* [0] Str255 -> out[0] signed number */
  KVX_REQ_STR_TO_BOOL = 11,            /* [0] Str255 -> out[0] true or false */
  KVX_REQ_STR_TO_EXT = 12,             /* nothing */
  KVX_REQ_LONG_TO_STR = 13,            /* [0] unsigned number [1] Str255 destination */
  KVX_REQ_NUM_TO_STR = 14,             /* [0] signed number [1] Str255 destination */
  KVX_REQ_NUM_TO_HEX = 15,             /* [0] number [1] digits 0-8 [2] Str255 destination */
  KVX_REQ_BOOL_TO_STR = 16,            /* [0] flag [1] Str255 destination */
  KVX_REQ_EXT_TO_STR = 17,             /* nothing */
  KVX_REQ_GET_GLOBAL = 18,             /* [0] Str255 name -> out[0] text handle */
  KVX_REQ_SET_GLOBAL = 19,             /* [0] Str255 name [1] text handle */
  KVX_REQ_GET_FIELD_BY_NAME = 20,      /* [0] card flag [1] Str255 name -> out[0] text handle */
  KVX_REQ_GET_FIELD_BY_NUM = 21,       /* [0] card flag [1] number -> out[0] text handle */
  KVX_REQ_GET_FIELD_BY_ID = 22,        /* [0] card flag [1] id -> out[0] text handle */
  KVX_REQ_SET_FIELD_BY_NAME = 23,      /* [0] card flag [1] Str255 name [2] text handle */
  KVX_REQ_SET_FIELD_BY_NUM = 24,       /* [0] card flag [1] number [2] text handle */
  KVX_REQ_SET_FIELD_BY_ID = 25,        /* [0] card flag [1] id [2] text handle */
  KVX_REQ_STRING_EQUAL = 26,           /* [0] Str255 [1] Str255 -> out[0] true or false */
  KVX_REQ_RETURN_TO_PAS = 27,          /* [0] C text [1] Str255 destination */
  KVX_REQ_SCAN_TO_RETURN = 28,         /* [0] address of a pointer */
  KVX_REQ_SCAN_TO_ZERO = 39,           /* [0] address of a pointer */
  KVX_REQ_GET_READ = 4500,             /* [0] reference [1] descriptor buffer [2] form 3 Str255, 4 handle, -1 */
  KVX_REQ_PUT_READ = 4501,             /* [0] descriptor [1] form 3, -1 */
  KVX_REQ_GET_GLOBAL_ADDRESS = 4502,   /* [0] form 2, -1 -> out[0] globals out[1] toolbox table */
  KVX_REQ_INSTALL_PDATA = 4503,
  KVX_REQ_GET_VAR_LIST = 4504,         /* -> out[0] the 16 by-reference flags of the arguments */
  KVX_REQ_INSTALL_PDATA_LONG = 4505,
  KVX_REQ_GET_PIX_BY_NAME = 5000,      /* [0] card flag [1] Str255 name -> out[0] kvx_pix* */
  KVX_REQ_GET_PIX_BY_ID = 5001,        /* [0] card flag [1] id -> out[0] kvx_pix* */
  KVX_REQ_GET_PIX_BY_NUM = 5002,       /* [0] card flag [1] number -> out[0] kvx_pix* */
  KVX_REQ_SET_ERROR_CODE = 5012,       /* [0] the call's script error */
  KVX_REQ_SEND_CARD_MESSAGE_LONG = 5500,   /* [0] text handle */
  KVX_REQ_SEND_ENGINE_MESSAGE_LONG = 5501, /* [0] text handle */
  KVX_REQ_EVAL_EXPR_LONG = 5502            /* [0] text handle -> out[0] text handle */
};

/* The bytes of an object descriptor (requests 4500 and 4501): opaque to the external, which keeps
 * it between the two requests. */
#define KVX_DESCRIPTOR_SIZE 512

/* A bitmap graphic, as requests 5000 to 5002 answer it (the engine's own record, overwritten by
 * the next such request). */
typedef struct kvx_pix {
  kvx_handle bitmap;   /* the graphic's bitmap data */
  kvx_handle colours;  /* the colour table of the card or background that holds it */
  int16_t top, left, bottom, right;
  int16_t colourflag;  /* 0 one bit a pixel, else eight */
  int16_t rowbytes;
  int16_t mode;        /* transfer mode, -1 none */
  int16_t reserved;
} kvx_pix;

/* Requests on the current project's resources. In and out words as listed; names are
 * length-prefixed strings, types four-character codes, numbers resource numbers. A handle given
 * stays the external's; a handle answered becomes the external's. */
enum {
  KVX_REQ_ADD_RESOURCE = 5003,             /* [0] type [1] name [2] data handle -> out[0] number */
  KVX_REQ_GET_RESOURCE_BY_NAME = 5004,     /* [0] type [1] name -> out[0] copy of the data */
  KVX_REQ_GET_RESOURCE_BY_NUM = 5005,      /* [0] type [1] number -> out[0] copy of the data */
  KVX_REQ_DELETE_RESOURCE_BY_NAME = 5006,  /* [0] type [1] name */
  KVX_REQ_DELETE_RESOURCE_BY_NUM = 5007,   /* [0] type [1] number */
  KVX_REQ_REPLACE_RESOURCE_BY_NAME = 5008, /* [0] type [1] name [2] new data handle */
  KVX_REQ_REPLACE_RESOURCE_BY_NUM = 5009,  /* [0] type [1] number [2] new data handle */
  KVX_REQ_COUNT_RESOURCES = 5010,          /* -> out[0] count */
  KVX_REQ_GET_RESOURCE_INFO = 5011,        /* [0] position from 1 [1] type or 0 -> out[0] kvx_resourceinfo* */
  KVX_REQ_SET_RESOURCE_NUMBER = 5013,      /* [0] type [1] old number [2] new number */
  KVX_REQ_SET_RESOURCE_NAME = 5023         /* [0] type [1] number [2] new name */
};

/* One resource of the current project, as request 5011 answers it (the engine's own record,
 * overwritten by the next such request). */
typedef struct kvx_resourceinfo {
  uint32_t type;
  uint32_t size;      /* packed size in the project store */
  uint32_t number;
  uint32_t position;  /* in the resource book, from 1 */
  unsigned char name[256];
} kvx_resourceinfo;

/* The toolbox table: routines an external may call, by entry number, each with its prototype.
 * Call entry n as ((kvx_tb_<name>)table[KVX_TB_<NAME>])(...). */
#define KVX_TOOLBOX_ENTRIES 286
typedef void (*kvx_routine)(void);
#define KVX_TB_MYSPRINTF 0
typedef int (*kvx_tb_mysprintf)(char* destination, const char* format, ...);
#define KVX_TB_MALLOC 53
typedef void* (*kvx_tb_malloc)(size_t size);
#define KVX_TB_CALLOC 54
typedef void* (*kvx_tb_calloc)(size_t count, size_t size);
#define KVX_TB_REALLOC 55
typedef void* (*kvx_tb_realloc)(void* block, size_t size);
#define KVX_TB_FREE 56
typedef void (*kvx_tb_free)(void* block);
#define KVX_TB_ATOF 57
typedef double (*kvx_tb_atof)(const char* text);
#define KVX_TB_STRTOD 58
typedef double (*kvx_tb_strtod)(const char* text, char** end);
#define KVX_TB_ATOI 59
typedef int (*kvx_tb_atoi)(const char* text);
#define KVX_TB_ATOL 60
typedef long (*kvx_tb_atol)(const char* text);
#define KVX_TB_STRTOL 61
typedef long (*kvx_tb_strtol)(const char* text, char** end, int base);
#define KVX_TB_STRTOUL 62
typedef unsigned long (*kvx_tb_strtoul)(const char* text, char** end, int base);
#define KVX_TB_BSEARCH 63
typedef void* (*kvx_tb_bsearch)(const void* key, const void* base, size_t count, size_t size, int (*compare)(const void*, const void*));
#define KVX_TB_MYSSCANF 64
typedef int (*kvx_tb_mysscanf)(const char* source, const char* format, ...);
#define KVX_TB_ACOS 65
typedef double (*kvx_tb_acos)(double x);
#define KVX_TB_ASIN 66
typedef double (*kvx_tb_asin)(double x);
#define KVX_TB_ATAN 67
typedef double (*kvx_tb_atan)(double x);
#define KVX_TB_ATAN2 68
typedef double (*kvx_tb_atan2)(double y, double x);
#define KVX_TB_COS 69
typedef double (*kvx_tb_cos)(double x);
#define KVX_TB_SIN 70
typedef double (*kvx_tb_sin)(double x);
#define KVX_TB_TAN 71
typedef double (*kvx_tb_tan)(double x);
#define KVX_TB_COSH 72
typedef double (*kvx_tb_cosh)(double x);
#define KVX_TB_SINH 73
typedef double (*kvx_tb_sinh)(double x);
#define KVX_TB_TANH 74
typedef double (*kvx_tb_tanh)(double x);
#define KVX_TB_EXP 75
typedef double (*kvx_tb_exp)(double x);
#define KVX_TB_FREXP 76
typedef double (*kvx_tb_frexp)(double x, int* exponent);
#define KVX_TB_LDEXP 77
typedef double (*kvx_tb_ldexp)(double x, int exponent);
#define KVX_TB_LOG 78
typedef double (*kvx_tb_log)(double x);
#define KVX_TB_LOG10 79
typedef double (*kvx_tb_log10)(double x);
#define KVX_TB_MODF 80
typedef double (*kvx_tb_modf)(double x, double* whole);
#define KVX_TB_POW 81
typedef double (*kvx_tb_pow)(double x, double y);
#define KVX_TB_SQRT 82
typedef double (*kvx_tb_sqrt)(double x);
#define KVX_TB_CEIL 83
typedef double (*kvx_tb_ceil)(double x);
#define KVX_TB_FABS 84
typedef double (*kvx_tb_fabs)(double x);
#define KVX_TB_FLOOR 85
typedef double (*kvx_tb_floor)(double x);
#define KVX_TB_FMOD 86
typedef double (*kvx_tb_fmod)(double x, double y);
#define KVX_TB_QSORT 87
typedef void (*kvx_tb_qsort)(void* base, size_t count, size_t size, int (*compare)(const void*, const void*));
#define KVX_TB_RAND 88
typedef int (*kvx_tb_rand)(void);
#define KVX_TB_SRAND 89
typedef void (*kvx_tb_srand)(unsigned seed);
#define KVX_TB_CLOCK 90
typedef clock_t (*kvx_tb_clock)(void);
#define KVX_TB_DIFFTIME 91
typedef double (*kvx_tb_difftime)(time_t end, time_t start);
#define KVX_TB_MKTIME 92
typedef time_t (*kvx_tb_mktime)(struct tm* time);
#define KVX_TB_TIME 93
typedef time_t (*kvx_tb_time)(time_t* now);
#define KVX_TB_ASCTIME 94
typedef char* (*kvx_tb_asctime)(const struct tm* time);
#define KVX_TB_CTIME 95
typedef char* (*kvx_tb_ctime)(const time_t* time);
#define KVX_TB_GMTIME 96
typedef struct tm* (*kvx_tb_gmtime)(const time_t* time);
#define KVX_TB_STRFTIME 97
typedef size_t (*kvx_tb_strftime)(char* text, size_t size, const char* format, const struct tm* time);
#define KVX_TB_STRTOK 265
typedef char* (*kvx_tb_strtok)(char* text, const char* separators);
#define KVX_TB_STRLEN 266
typedef size_t (*kvx_tb_strlen)(const char* text);
#define KVX_TB_STRCMP 267
typedef int (*kvx_tb_strcmp)(const char* a, const char* b);
#define KVX_TB_STRNCMP 268
typedef int (*kvx_tb_strncmp)(const char* a, const char* b, size_t count);
#define KVX_TB_MEMCMP 269
typedef int (*kvx_tb_memcmp)(const void* a, const void* b, size_t count);
#define KVX_TB_STRCHR 270
typedef char* (*kvx_tb_strchr)(const char* text, int c);
#define KVX_TB_STRRCHR 271
typedef char* (*kvx_tb_strrchr)(const char* text, int c);
#define KVX_TB_STRSTR 272
typedef char* (*kvx_tb_strstr)(const char* text, const char* part);
#define KVX_TB_STRCPY 273
typedef char* (*kvx_tb_strcpy)(char* destination, const char* source);
#define KVX_TB_STRPBRK 274
typedef char* (*kvx_tb_strpbrk)(const char* text, const char* set);

/* The engine's own entries, under the engine's names. Their records are the engine's: an
 * external holds them by pointer (or by handle, a pointer to a pointer) as the engine hands them
 * out and never looks inside, and a kvx_window passes as a kvx_windowrecord*. The few small
 * records passed by value are laid out here. Numbers have the engine's widths: short 16 bits,
 * int 32; a handle is char**. */
typedef struct kvx_point {
  int16_t v, h;
} kvx_point;
typedef struct kvx_longpoint {
  int32_t v, h;
} kvx_longpoint;
typedef struct kvx_longrect {
  int32_t top, left, bottom, right;
} kvx_longrect;
typedef struct kvx_rgbcolor {
  uint16_t red, green, blue;
} kvx_rgbcolor;
typedef struct kvx_cxxstring kvx_cxxstring;
typedef struct kvx_event kvx_event;
typedef struct kvx_eventhandlercall kvx_eventhandlercall;
typedef struct kvx_eventrecord kvx_eventrecord;
typedef struct kvx_fileurl kvx_fileurl;
typedef struct kvx_list kvx_list;
typedef struct kvx_listparams kvx_listparams;
typedef struct kvx_objectread kvx_objectread;
typedef struct kvx_picture kvx_picture;
typedef struct kvx_picturebuffer kvx_picturebuffer;
typedef struct kvx_port kvx_port;
typedef struct kvx_project kvx_project;
typedef struct kvx_region kvx_region;
typedef struct kvx_spot kvx_spot;
typedef struct kvx_txobject kvx_txobject;
typedef struct kvx_txobjectplacement kvx_txobjectplacement;
typedef struct kvx_txrecord kvx_txrecord;
typedef struct kvx_txruler kvx_txruler;
typedef struct kvx_txstyleattributes kvx_txstyleattributes;
typedef struct kvx_txtextstyle kvx_txtextstyle;
typedef struct kvx_value kvx_value;
typedef struct kvx_windowentry kvx_windowentry;
typedef struct kvx_windowrecord kvx_windowrecord;

#define KVX_TB_ADDVIR 1
typedef short int (*kvx_tb_addvir)(kvx_project*, int*, char**);
#define KVX_TB_GETVIR 2
typedef short int (*kvx_tb_getvir)(kvx_project*, int, char***);
#define KVX_TB_CHANGEVIR 3
typedef short int (*kvx_tb_changevir)(kvx_project*, int);
#define KVX_TB_PUTVIR 4
typedef short int (*kvx_tb_putvir)(kvx_project*, int);
#define KVX_TB_DELETEVIR 5
typedef short int (*kvx_tb_deletevir)(kvx_project*, int);
#define KVX_TB_NAMEVIR 6
typedef short int (*kvx_tb_namevir)(kvx_project*, int, unsigned char*);
#define KVX_TB_SAVEVIR 7
typedef short int (*kvx_tb_savevir)(kvx_project*, int);
#define KVX_TB_NOMEMORY 8
typedef short int (*kvx_tb_nomemory)(long int);
#define KVX_TB_IMAGEDIT 10
typedef short int (*kvx_tb_imagedit)(kvx_port**, kvx_region***);
#define KVX_TB_XKV4INDENT 11
typedef void (*kvx_tb_xkv4indent)(char**, int*, int*, int);
#define KVX_TB_DRAWSPOT 12
typedef void (*kvx_tb_drawspot)(char**);
#define KVX_TB_PTINSPOT 13
typedef short int (*kvx_tb_ptinspot)(char**, short int, kvx_point);
#define KVX_TB_CREATEDRAWRECT 14
typedef int (*kvx_tb_createdrawrect)(char**, kvx_point, short int);
#define KVX_TB_CREATEDRAWLINE 15
typedef int (*kvx_tb_createdrawline)(char**, kvx_point, short int);
#define KVX_TB_CREATEDRAWPOLY 16
typedef int (*kvx_tb_createdrawpoly)(char**, kvx_point);
#define KVX_TB_CREATEDRAWFREE 17
typedef int (*kvx_tb_createdrawfree)(char**, kvx_point);
#define KVX_TB_CREATEDRAWARC 18
typedef int (*kvx_tb_createdrawarc)(char**, kvx_point);
#define KVX_TB_CREATEBUTRECT 19
typedef int (*kvx_tb_createbutrect)(char**, kvx_point, short int);
#define KVX_TB_CREATEBUTPOLY 20
typedef int (*kvx_tb_createbutpoly)(char**, kvx_point);
#define KVX_TB_CREATEFIELDRECT 21
typedef int (*kvx_tb_createfieldrect)(char**, kvx_point, short int);
#define KVX_TB_CREATEDRAWTEXT 22
typedef int (*kvx_tb_createdrawtext)(char**, kvx_point);
#define KVX_TB_OPENVIR 23
typedef short int (*kvx_tb_openvir)(short int, int, const unsigned char*, kvx_project*);
#define KVX_TB_CLOSEVIR 24
typedef short int (*kvx_tb_closevir)(kvx_project*);
#define KVX_TB_REVERTVIR 25
typedef short int (*kvx_tb_revertvir)(kvx_project*, int, char***);
#define KVX_TB_TESTVIR 26
typedef short int (*kvx_tb_testvir)(kvx_project*, int, short int*);
#define KVX_TB_SIZEVIR 27
typedef short int (*kvx_tb_sizevir)(kvx_project*, int, int*);
#define KVX_TB_CLEARVIR 28
typedef short int (*kvx_tb_clearvir)(kvx_project*);
#define KVX_TB_ISLOCKED 29
typedef short int (*kvx_tb_islocked)(kvx_project*);
#define KVX_TB_NODISKSPACE 30
typedef short int (*kvx_tb_nodiskspace)(kvx_project*, int);
#define KVX_TB_CREATESTAR 31
typedef short int (*kvx_tb_createstar)(short int, int, const unsigned char*);
#define KVX_TB_DELETESTAR 32
typedef short int (*kvx_tb_deletestar)(short int, int, const unsigned char*);
#define KVX_TB_OPENSTAR 33
typedef short int (*kvx_tb_openstar)(short int, int, const unsigned char*, kvx_project*);
#define KVX_TB_CLOSESTAR 34
typedef short int (*kvx_tb_closestar)(kvx_project*);
#define KVX_TB_COMPACTSTAR 35
typedef short int (*kvx_tb_compactstar)(kvx_project*);
#define KVX_TB_FLUSHSTAR 36
typedef short int (*kvx_tb_flushstar)(kvx_project*);
#define KVX_TB_TOTALSTAR 37
typedef short int (*kvx_tb_totalstar)(kvx_project*, int, int*);
#define KVX_TB_SIZESTAR 38
typedef short int (*kvx_tb_sizestar)(kvx_project*, int, int*);
#define KVX_TB_GETSTAR 39
typedef short int (*kvx_tb_getstar)(kvx_project*, int, char**);
#define KVX_TB_NAMESTAR 40
typedef short int (*kvx_tb_namestar)(kvx_project*, int, unsigned char*);
#define KVX_TB_SAVESTAR 41
typedef short int (*kvx_tb_savestar)(kvx_project*, int, char**);
#define KVX_TB_ADDSTAR 42
typedef short int (*kvx_tb_addstar)(kvx_project*, int*, char**);
#define KVX_TB_DELSTAR 43
typedef short int (*kvx_tb_delstar)(kvx_project*, int);
#define KVX_TB_DESTVIEW 44
typedef int (*kvx_tb_destview)(const kvx_spot*, kvx_rect*, kvx_rect*);
#define KVX_TB_BACKSPOT 45
typedef void (*kvx_tb_backspot)(short int);
#define KVX_TB_GETDEPTH 46
typedef short int (*kvx_tb_getdepth)(void);
#define KVX_TB_DRAWREAD 48
typedef void (*kvx_tb_drawread)(const kvx_objectread*);
#define KVX_TB_READISFIELD 49
typedef short int (*kvx_tb_readisfield)(const kvx_objectread*);
#define KVX_TB_PUTDOWNFIELD 50
typedef short int (*kvx_tb_putdownfield)(void);
#define KVX_TB_PICTOSPOT 51
typedef char** (*kvx_tb_pictospot)(kvx_picture**);
#define KVX_TB_DUMPSPOT 52
typedef short int (*kvx_tb_dumpspot)(char**);
#define KVX_TB_DUMPFIELD 103
typedef void (*kvx_tb_dumpfield)(void);
#define KVX_TB_GETPICTURE 104
typedef int (*kvx_tb_getpicture)(char***, const unsigned char*, short int, int, short int, const unsigned char*, short int);
#define KVX_TB_MAPSPOT 105
typedef void (*kvx_tb_mapspot)(char**, short int, const kvx_rect*, short int);
#define KVX_TB_CALCSPOT 106
typedef void (*kvx_tb_calcspot)(char**, short int, kvx_rect*);
#define KVX_TB_DRAWEDIT 107
typedef void (*kvx_tb_drawedit)(kvx_windowentry*, const kvx_rect*);
#define KVX_TB_FORCELISTLOAD 108
typedef short int (*kvx_tb_forcelistload)(kvx_spot*, short int);
#define KVX_TB_LOWSETPICTUREDATA 109
typedef short int (*kvx_tb_lowsetpicturedata)(kvx_objectread*, char**, short int);
#define KVX_TB_PCREATERTWEAUTOTEXT 110
typedef int (*kvx_tb_PcreateRTweautotext)(void);
#define KVX_TB_WEOLDSTUPIDTEXT 111
typedef kvx_txrecord** (*kvx_tb_weoldstupidtext)(const kvx_longrect*, const kvx_longrect*, char**, char***, short int, short int);
#define KVX_TB_WEPACKTEXT 112
typedef short int (*kvx_tb_wepacktext)(char**, char***, kvx_txrecord**, short int);
#define KVX_TB_TXNEW 113
typedef short int (*kvx_tb_TXNew)(const kvx_longrect*, const kvx_longrect*, unsigned int, kvx_txrecord***);
#define KVX_TB_TXDISPOSE 114
typedef void (*kvx_tb_TXDispose)(kvx_txrecord**);
#define KVX_TB_TXUPDATE 115
typedef void (*kvx_tb_TXUpdate)(kvx_region**, kvx_txrecord**);
#define KVX_TB_TXCALTEXT 116
typedef short int (*kvx_tb_TXCalText)(kvx_txrecord**);
#define KVX_TB_TXUSETEXT 117
typedef short int (*kvx_tb_TXUseText)(char**, kvx_txrecord**);
#define KVX_TB_TXACTIVATE 118
typedef void (*kvx_tb_TXActivate)(kvx_txrecord**);
#define KVX_TB_TXDEACTIVATE 119
typedef void (*kvx_tb_TXDeactivate)(kvx_txrecord**);
#define KVX_TB_TXGETSELECTION 120
typedef void (*kvx_tb_TXGetSelection)(int*, int*, kvx_txrecord**);
#define KVX_TB_TXSETSELECTION 121
typedef void (*kvx_tb_TXSetSelection)(int, int, kvx_txrecord**);
#define KVX_TB_TXKEY 122
typedef void (*kvx_tb_TXKey)(short int, short unsigned int, kvx_txrecord**);
#define KVX_TB_TXINSERT 123
typedef short int (*kvx_tb_TXInsert)(const void*, int, char**, char**, kvx_txrecord**);
#define KVX_TB_TXSETSTYLE 124
typedef short int (*kvx_tb_TXSetStyle)(unsigned int, const kvx_txstyleattributes*, kvx_txrecord**);
#define KVX_TB_TXCUT 125
typedef short int (*kvx_tb_TXCut)(kvx_txrecord**);
#define KVX_TB_TXCOPY 126
typedef short int (*kvx_tb_TXCopy)(kvx_txrecord**);
#define KVX_TB_TXCOPYRANGE 127
typedef short int (*kvx_tb_TXCopyRange)(int, int, char**, char**, char**, kvx_txrecord**);
#define KVX_TB_TXPASTE 128
typedef short int (*kvx_tb_TXPaste)(kvx_txrecord**);
#define KVX_TB_TXCANPASTE 129
typedef unsigned char (*kvx_tb_TXCanPaste)(kvx_txrecord**);
#define KVX_TB_TXDELETE 130
typedef short int (*kvx_tb_TXDelete)(kvx_txrecord**);
#define KVX_TB_TXUSESTYLESCRAP 131
typedef short int (*kvx_tb_TXUseStyleScrap)(char**, kvx_txrecord**);
#define KVX_TB_TXOFFSETTOLINE 132
typedef int (*kvx_tb_TXOffsetToLine)(int, kvx_txrecord**);
#define KVX_TB_TXGETOFFSET 133
typedef int (*kvx_tb_TXGetOffset)(const kvx_longpoint*, signed char*, kvx_txrecord**);
#define KVX_TB_TXGETPOINT 134
typedef void (*kvx_tb_TXGetPoint)(int, short int, kvx_longpoint*, short int*, kvx_txrecord**);
#define KVX_TB_TXSCROLL 135
typedef void (*kvx_tb_TXScroll)(int, int, kvx_txrecord**);
#define KVX_TB_TXSELVIEW 136
typedef unsigned char (*kvx_tb_TXSelView)(kvx_txrecord**);
#define KVX_TB_TXGETHEIGHT 137
typedef int (*kvx_tb_TXGetHeight)(int, int, kvx_txrecord**);
#define KVX_TB_TXGETTEXTLENGTH 139
typedef int (*kvx_tb_TXGetTextLength)(kvx_txrecord**);
#define KVX_TB_TXGETCHAR 140
typedef short int (*kvx_tb_TXGetChar)(int, kvx_txrecord**);
#define KVX_TB_TXCOUNTLINES 141
typedef int (*kvx_tb_TXCountLines)(kvx_txrecord**);
#define KVX_TB_TXCONTINUOUSSTYLE 142
typedef unsigned char (*kvx_tb_TXContinuousStyle)(short unsigned int*, kvx_txtextstyle*, kvx_txrecord**);
#define KVX_TB_TXVERSION 143
typedef unsigned int (*kvx_tb_TXVersion)(void);
#define KVX_TB_TXBUILDFONTTABLE 144
typedef short int (*kvx_tb_TXBuildFontTable)(char**, short int (*)(short int, unsigned char*), kvx_txrecord**);
#define KVX_TB_TXUPDATEFONTTABLE 145
typedef short int (*kvx_tb_TXUpdateFontTable)(char**, short int (*)(const unsigned char*, short int, short int*), unsigned char*);
#define KVX_TB_TXUPDATESTYLESCRAP 146
typedef short int (*kvx_tb_TXUpdateStyleScrap)(char**, char**);
#define KVX_TB_TXFINDWORD 147
typedef void (*kvx_tb_TXFindWord)(int, signed char, int*, int*, kvx_txrecord**);
#define KVX_TB_TXFINDLINE 148
typedef void (*kvx_tb_TXFindLine)(int, signed char, int*, int*, kvx_txrecord**);
#define KVX_TB_TXFINDPARAGRAPH 149
typedef void (*kvx_tb_TXFindParagraph)(int, signed char, int*, int*, kvx_txrecord**);
#define KVX_TB_TXCHARBYTE 150
typedef short int (*kvx_tb_TXCharByte)(int, kvx_txrecord**);
#define KVX_TB_TXCHARTYPE 151
typedef short int (*kvx_tb_TXCharType)(int, kvx_txrecord**);
#define KVX_TB_TXCLICK 152
typedef void (*kvx_tb_TXClick)(kvx_point, short unsigned int, unsigned int, kvx_txrecord**);
#define KVX_TB_MYVSPRINTF 154
typedef int (*kvx_tb_myvsprintf)(char*, const char*, va_list);
#define KVX_TB_MYVSSCANF 155
typedef int (*kvx_tb_myvsscanf)(const char*, const char*, va_list);
#define KVX_TB_XANSWER 156
typedef short int (*kvx_tb_xanswer)(const unsigned char*, short int, const unsigned char*, const unsigned char*, const unsigned char*);
#define KVX_TB_XASK 157
typedef short int (*kvx_tb_xask)(short int, const unsigned char*, unsigned char*, short int, short int, unsigned char*, bool, short int*, int*);
#define KVX_TB_XRUNLIST 158
typedef short int (*kvx_tb_xrunlist)(kvx_listparams*, char**);
#define KVX_TB_XANSWERFILE 159
typedef short int (*kvx_tb_xanswerfile)(const unsigned char*, const unsigned char*, const unsigned char*, const unsigned char*, unsigned char*, short int*, int*);
#define KVX_TB_XANSWERFOLDER 160
typedef short int (*kvx_tb_xanswerfolder)(const unsigned char*, unsigned char*, short int*, int*);
#define KVX_TB_GETPATH 161
typedef int (*kvx_tb_getpath)(unsigned char*, short int, short int, int);
#define KVX_TB_XANSWERPROGRAM 162
typedef short int (*kvx_tb_xanswerprogram)(const unsigned char*, const unsigned char*, unsigned char*);
#define KVX_TB_IMPORTIMAGESHORT 163
typedef int (*kvx_tb_importimageshort)(const unsigned char*, kvx_picture***);
#define KVX_TB_GETCACHEPICTURE 164
typedef short int (*kvx_tb_getcachepicture)(kvx_spot*, kvx_picturebuffer*);
#define KVX_TB_LOWDEFINE 165
typedef short int (*kvx_tb_lowdefine)(kvx_objectread*, const unsigned char*, short int);
#define KVX_TB_LOWUSERPROP 166
typedef short int (*kvx_tb_lowuserprop)(kvx_objectread*, const unsigned char*, kvx_value*);
#define KVX_TB_LOWUSERPROPIDX 167
typedef short int (*kvx_tb_lowuserpropidx)(kvx_objectread*, int, kvx_value*);
#define KVX_TB_LOWUSERPROPHAND 168
typedef short int (*kvx_tb_lowuserprophand)(kvx_objectread*, const unsigned char*, char***);
#define KVX_TB_LOWSETUSERPROP 169
typedef short int (*kvx_tb_lowsetuserprop)(kvx_objectread*, const unsigned char*, kvx_value*);
#define KVX_TB_LOWSETUSERPROPIDX 170
typedef short int (*kvx_tb_lowsetuserpropidx)(kvx_objectread*, int, kvx_value*);
#define KVX_TB_OBJECTCURSOR 171
typedef void (*kvx_tb_objectcursor)(short int);
#define KVX_TB_PROPUTIL 172
typedef short int (*kvx_tb_proputil)(char**, const unsigned char*, kvx_value*);
#define KVX_TB_PROPUTILIDX 173
typedef short int (*kvx_tb_proputilidx)(char**, int, kvx_value*);
#define KVX_TB_PROPHANDUTIL 174
typedef short int (*kvx_tb_prophandutil)(char**, const unsigned char*, char***);
#define KVX_TB_PROPHANDUTILIDX 175
typedef short int (*kvx_tb_prophandutilidx)(char**, int, char***);
#define KVX_TB_PROPUSERUTIL 176
typedef short int (*kvx_tb_propuserutil)(char**, kvx_value*);
#define KVX_TB_MODPROPERTY 177
typedef short int (*kvx_tb_modproperty)(char**, const unsigned char*, kvx_value*);
#define KVX_TB_MODPROPERTYIDX 178
typedef short int (*kvx_tb_modpropertyidx)(char**, int, kvx_value*);
#define KVX_TB_LOWMOVEPICTUREDATA 179
typedef short int (*kvx_tb_lowmovepicturedata)(kvx_objectread*, char**, int, int, short int, short int);
#define KVX_TB_SHUFFLEPICTURE 180
typedef short int (*kvx_tb_shufflepicture)(kvx_objectread*, short int, short int, short int);
#define KVX_TB_SHUFFLEUPROPS 181
typedef short int (*kvx_tb_shuffleuprops)(kvx_objectread*, short int, short int);
#define KVX_TB_COMODPROPERTY 182
typedef short int (*kvx_tb_comodproperty)(char**, char***, short int*, short int, const unsigned char*);
#define KVX_TB_SETGROUP 183
typedef short int (*kvx_tb_setgroup)(char**);
#define KVX_TB_SETUNGROUP 184
typedef short int (*kvx_tb_setungroup)(char**);
#define KVX_TB_STRINGTODOUBLE 185
typedef short int (*kvx_tb_stringtodouble)(const unsigned char*, double*);
#define KVX_TB_DOUBLETOSTRING 186
typedef void (*kvx_tb_doubletostring)(double, unsigned char*);
#define KVX_TB_FINDREZ 187
typedef short int (*kvx_tb_findrez)(kvx_project*, unsigned int, const unsigned char*, int*);
#define KVX_TB_LOWREZ 188
typedef short int (*kvx_tb_lowrez)(kvx_project*, unsigned int, const unsigned char*, unsigned int, int*, char***, bool (*)(char**));
#define KVX_TB_SENDXRTNEVENT 189
typedef short int (*kvx_tb_sendxrtnevent)(const void*, short int, void*);
#define KVX_TB_KILLPICTBUFFER 190
typedef void (*kvx_tb_killpictbuffer)(kvx_spot*);
#define KVX_TB_STRINGTOTOKEN 191
typedef short int (*kvx_tb_stringtotoken)(const unsigned char*, unsigned int);
#define KVX_TB_UPDATEWINDOW 192
typedef void (*kvx_tb_updatewindow)(kvx_windowrecord*, unsigned char);
#define KVX_TB_REDRAWBEHIND 193
typedef void (*kvx_tb_redrawbehind)(void);
#define KVX_TB_TXGETINFO 195
typedef short int (*kvx_tb_TXGetInfo)(unsigned int, void*, kvx_txrecord**);
#define KVX_TB_TXSETINFO 196
typedef short int (*kvx_tb_TXSetInfo)(unsigned int, const void*, kvx_txrecord**);
#define KVX_TB_TXSETDESTRECT 197
typedef void (*kvx_tb_TXSetDestRect)(const kvx_longrect*, kvx_txrecord**);
#define KVX_TB_TXSETVIEWRECT 198
typedef void (*kvx_tb_TXSetViewRect)(const kvx_longrect*, kvx_txrecord**);
#define KVX_TB_PACK 199
typedef short int (*kvx_tb_pack)(char**);
#define KVX_TB_UNPACK 200
typedef short int (*kvx_tb_unpack)(char**);
#define KVX_TB_GETSIZE 201
typedef unsigned int (*kvx_tb_getsize)(char**);
#define KVX_TB_BWMATCHPROC 203
typedef unsigned char (*kvx_tb_bwmatchproc)(kvx_rgbcolor*, long int*);
#define KVX_TB_DONTACTIVATEPROC 204
typedef int (*kvx_tb_dontActivateProc)(kvx_eventhandlercall*, kvx_event*, void*);
#define KVX_TB_WIDGET 206
typedef int (*kvx_tb_widget)(short int, kvx_windowrecord*, short int, long int);
#define KVX_TB__TXDONTERASE 207
typedef void (*kvx_tb__TXDontErase)(const kvx_rect*, kvx_txrecord**);
#define KVX_TB_PDRAWRTSANITYCHECKEDRECTPROC 208
typedef void (*kvx_tb_PdrawRTsanitycheckedrectproc)(short int, const kvx_rect*);
#define KVX_TB_DETACHSUITEMEMBERS 209
typedef short int (*kvx_tb_DetachSuiteMembers)(unsigned int, char***, void*);
#define KVX_TB_PDRAWRTDONTERASERECTPROC 210
typedef void (*kvx_tb_PdrawRTdonteraserectproc)(short int, const kvx_rect*);
#define KVX_TB_PDRAWRTDONTERASERGNPROC 211
typedef void (*kvx_tb_PdrawRTdonterasergnproc)(short int, kvx_region**);
#define KVX_TB_LDESTVIEW 212
typedef void (*kvx_tb_ldestview)(const kvx_spot*, kvx_longrect*, kvx_longrect*);
#define KVX_TB_TXFEATUREFLAG 213
typedef short int (*kvx_tb_TXFeatureFlag)(short int, short int, kvx_txrecord**);
#define KVX_TB_TXSETALIGNMENT 214
typedef short int (*kvx_tb_TXSetAlignment)(short int, kvx_txrecord**);
#define KVX_TB_LOWCLIPUP 215
typedef void (*kvx_tb_lowclipup)(void);
#define KVX_TB_LOWCLIPDOWN 216
typedef void (*kvx_tb_lowclipdown)(void);
#define KVX_TB_LOWFIXBAR 217
typedef void (*kvx_tb_lowfixbar)(void);
#define KVX_TB_LOWRECTBAR 218
typedef void (*kvx_tb_lowrectbar)(void);
#define KVX_TB_LOWGETINTERIOR 219
typedef void (*kvx_tb_lowgetinterior)(kvx_rect*);
#define KVX_TB_PEDITRTHANDLEMOUSEWHEELPROC 221
typedef int (*kvx_tb_PeditRThandlemousewheelproc)(kvx_eventhandlercall*, kvx_event*, void*);
#define KVX_TB_PAPPRTDOCKMENUHANDLERPROC 225
typedef int (*kvx_tb_PappRTDockMenuHandlerProc)(kvx_eventhandlercall*, kvx_event*, void*);
#define KVX_TB_PSCRIRTAUTOINDENTPROC 226
typedef void (*kvx_tb_PscriRTautoindentproc)(int, int, kvx_txrecord**);
#define KVX_TB_PDIALOGRTFILTERFILTER 227
typedef unsigned char (*kvx_tb_PdialogRTfilterfilter)(kvx_windowrecord*, kvx_eventrecord*, short int*);
#define KVX_TB_PAPPRTEXPANDCOLLAPSEWINDOWPROC 228
typedef int (*kvx_tb_PappRTExpandCollapseWindowProc)(kvx_eventhandlercall*, kvx_event*, void*);
#define KVX_TB_WEOLDSTUPIDERTEXT 229
typedef kvx_txrecord** (*kvx_tb_weoldstupidertext)(const kvx_longrect*, const kvx_longrect*, kvx_spot*);
#define KVX_TB_WENEWPACKTEXT 230
typedef short int (*kvx_tb_wenewpacktext)(kvx_spot*, kvx_txrecord**);
#define KVX_TB_GETTXRECDIRTYFLAG 231
typedef int (*kvx_tb_GetTXRecDirtyFlag)(kvx_txrecord**);
#define KVX_TB_SETTXRECDIRTYFLAG 232
typedef int (*kvx_tb_SetTXRecDirtyFlag)(kvx_txrecord**, int);
#define KVX_TB_PUTDOWNSPOTWEREC 233
typedef short int (*kvx_tb_putdownspotwerec)(kvx_spot*, short int);
#define KVX_TB_MYLISTDEFINITION 234
typedef void (*kvx_tb_MyListDefinition)(short int, unsigned char, kvx_rect*, kvx_point, short int, short int, kvx_list**);
#define KVX_TB_TXSTREAMRANGE 235
typedef short int (*kvx_tb_TXStreamRange)(int, int, unsigned int, unsigned int, char**, kvx_txrecord**);
#define KVX_TB_TXPUT 236
typedef short int (*kvx_tb_TXPut)(int, int, const void*, int, unsigned int, unsigned int, unsigned int, const unsigned int*, char** const*, kvx_txrecord**);
#define KVX_TB_TXINSERTOBJECT 237
typedef short int (*kvx_tb_TXInsertObject)(unsigned int, char**, kvx_point, kvx_txrecord**);
#define KVX_TB_TXGETOBJECTATOFFSET 238
typedef short int (*kvx_tb_TXGetObjectAtOffset)(int, kvx_txobject***, kvx_txrecord**);
#define KVX_TB_TXGETSELECTEDOBJECT 239
typedef short int (*kvx_tb_TXGetSelectedObject)(kvx_txobject***, kvx_txrecord**);
#define KVX_TB_TXGETOBJECTOFFSET 240
typedef int (*kvx_tb_TXGetObjectOffset)(kvx_txobject**);
#define KVX_TB_TXGETOBJECTREFCON 241
typedef unsigned int (*kvx_tb_TXGetObjectRefCon)(kvx_txobject**);
#define KVX_TB_TXSETOBJECTREFCON 242
typedef void (*kvx_tb_TXSetObjectRefCon)(kvx_txobject**, unsigned int);
#define KVX_TB_TXGETOBJECTPROPERTY 243
typedef short int (*kvx_tb_TXGetObjectProperty)(kvx_txobject**, unsigned int, unsigned int, int, int*, void*);
#define KVX_TB_TXSETOBJECTPROPERTY 244
typedef short int (*kvx_tb_TXSetObjectProperty)(kvx_txobject**, unsigned int, unsigned int, int, const void*);
#define KVX_TB_TXREMOVEOBJECTPROPERTY 245
typedef short int (*kvx_tb_TXRemoveObjectProperty)(kvx_txobject**, unsigned int, unsigned int);
#define KVX_TB_TXGETOBJECTFRAME 246
typedef short int (*kvx_tb_TXGetObjectFrame)(kvx_txobject**, kvx_longrect*);
#define KVX_TB_TXGETOBJECTBASELINE 247
typedef short int (*kvx_tb_TXGetObjectBaseline)(kvx_txobject**);
#define KVX_TB_TXSETOBJECTBASELINE 248
typedef short int (*kvx_tb_TXSetObjectBaseline)(kvx_txobject**, short int);
#define KVX_TB_TXGETOBJECTSIZE 249
typedef kvx_point (*kvx_tb_TXGetObjectSize)(kvx_txobject**);
#define KVX_TB_TXSETOBJECTSIZE 250
typedef short int (*kvx_tb_TXSetObjectSize)(kvx_txobject**, kvx_point);
#define KVX_TB_TXSETOBJECTPLACEMENT 251
typedef short int (*kvx_tb_TXSetObjectPlacement)(kvx_txobject**, const kvx_txobjectplacement*);
#define KVX_TB_TXGETOBJECTOWNER 252
typedef kvx_txrecord** (*kvx_tb_TXGetObjectOwner)(kvx_txobject**);
#define KVX_TB_TXGETOBJECTTYPE 253
typedef unsigned int (*kvx_tb_TXGetObjectType)(kvx_txobject**);
#define KVX_TB_TXFINDNEXTOBJECT 254
typedef int (*kvx_tb_TXFindNextObject)(int, kvx_txobject***, kvx_txrecord**);
#define KVX_TB_TXFINDPREVIOUSOBJECT 255
typedef int (*kvx_tb_TXFindPreviousObject)(int, kvx_txobject***, kvx_txrecord**);
#define KVX_TB_TXGETOBJECTDATAHANDLE 256
typedef char** (*kvx_tb_TXGetObjectDataHandle)(kvx_txobject**);
#define KVX_TB_TXGETPROPERTY 257
typedef short int (*kvx_tb_TXGetProperty)(unsigned int, unsigned int, int, int*, void*, kvx_txrecord**);
#define KVX_TB_TXSETPROPERTY 258
typedef short int (*kvx_tb_TXSetProperty)(unsigned int, unsigned int, int, const void*, kvx_txrecord**);
#define KVX_TB_TXREMOVEPROPERTY 259
typedef short int (*kvx_tb_TXRemoveProperty)(unsigned int, unsigned int, kvx_txrecord**);
#define KVX_TB_TXSETOBJECTDATAHANDLE 263
typedef void (*kvx_tb_TXSetObjectDataHandle)(kvx_txobject**, char**);
#define KVX_TB_TXGETOBJECTBYINDEX 264
typedef unsigned char (*kvx_tb_TXGetObjectByIndex)(kvx_txrecord**, int, kvx_txobject***);
#define KVX_TB_TXINSERTFORMATTEDTEXT 275
typedef short int (*kvx_tb_TXInsertFormattedText)(const void*, int, char**, char**, char**, char**, kvx_txrecord**);
#define KVX_TB_IMPORTIMAGE 276
typedef int (*kvx_tb_importimage)(char**, kvx_picture***);
#define KVX_TB_VERIFYSTAR 277
typedef int (*kvx_tb_verifystar)(short int, int, const unsigned char*);
#define KVX_TB_UPDATEWORD 278
typedef void (*kvx_tb_updateword)(kvx_windowentry*);
#define KVX_TB_TXCONTINUOUSRULER 279
typedef unsigned char (*kvx_tb_TXContinuousRuler)(kvx_txruler*, unsigned int*, kvx_txrecord**);
#define KVX_TB_TXGETONEATTRIBUTE 280
typedef short int (*kvx_tb_TXGetOneAttribute)(int, unsigned int, void*, int, kvx_txrecord**);
#define KVX_TB_TXOFFSETTOPARARUN 281
typedef int (*kvx_tb_TXOffsetToParaRun)(int, kvx_txrecord**);
#define KVX_TB_FINDPICTBUFFER 282
typedef long int (*kvx_tb_findpictbuffer)(kvx_spot*, kvx_picturebuffer*);
#define KVX_TB_GET_ID_FROM_SPOT 283
typedef short int (*kvx_tb_get_id_from_spot)(kvx_spot*, kvx_cxxstring*, int);
#define KVX_TB_NEWGETLONGPATH 284
typedef int (*kvx_tb_newgetlongpath)(const unsigned char*, short int, int, char***, const kvx_fileurl**);
#define KVX_TB_XANSWERFILELONG 285
typedef short int (*kvx_tb_xanswerfilelong)(const unsigned char*, const unsigned char*, const unsigned char*, const unsigned char*, const unsigned char*, const unsigned char*, const unsigned char*, unsigned char*, short int*, int*);

/* States the symbols the engine looks for besides kvx_main. */
#define KVX_DECLARE_EXTERNAL()                                                            \
  __attribute__((visibility("default"))) const int32_t kvx_abi_version = KVX_ABI_VERSION; \
  __attribute__((visibility("default"))) const struct kvx_host* kvx_host = 0

#ifdef __cplusplus
}
#endif

#endif
