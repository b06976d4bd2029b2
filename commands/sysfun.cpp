// The built-in function dispatch: every function word to the handler of its family.
//
// A word that no family computes answers 41, like the words that name no function.
#include "commands/functions.h"

#include <array>

#include "commands/currentfunctions.h"
#include "commands/datefunctions.h"
#include "commands/describe.h"
#include "commands/dragdatafunction.h"
#include "commands/funzero.h"
#include "commands/geometryfunctions.h"
#include "commands/mathfunctions.h"
#include "commands/mergefunctions.h"
#include "commands/numberfunction.h"
#include "commands/oneargfunctions.h"
#include "commands/scripthierarchy.h"
#include "commands/shellfunction.h"
#include "commands/textmetrics.h"
#include "dialogs/resourcedialogs.h"
#include "media/movies/moviefunction.h"
#include "externals/spellcheck.h"
#include "properties/commonprops.h"
#include "properties/windowrestriction.h"
#include "script/evalroutes.h"
#include "script/atom.h"
#include "script/scripterrors.h"
#include "script/tokens.h"
#include "system/scriptfunction.h"
#include "values/fred.h"
#include "values/offsetfunctions.h"

namespace {

enum : SInt16 { tkcurrentmenu = 3032, tkcurrentwindow = 3033 };

short notafunction(hier*, atom*, const char*, Handle, long*, fred*) { return neverfunproc(); }

// The handler of a token: a compare tree on the token, grouped by family.
constexpr funhandler handlerof(SInt16 token) {
  switch (token) {
    // Argument-less words.
    case 2029: case 3003: case 3004: case 3005: case 3007: case 3008: case 3009: case 3010: case 3013:
    case 3014: case 3015: case 3016: case 3018: case 3019: case 3020: case 3021: case 3022: case 3023:
    case 3024: case 3025: case 3035: case 3044: case 3045: case 3046: case 3052: case 3053: case 3054:
    case 3055: case 3056: case 3057: case 3058: case 3059: case 3062: case 3064: case 3069: case 3083:
    case 3084: case 3085: case 3086: case 3088: case 3090: case 3093: case 3095: case 3096: case 3097:
    case 3098: case 3099: case 3100: case 3101: case 3102: case 3103: case 3109: case 3110: case 3111:
    case 3113: case 3114: case 3115: case 3117: case 3121: case 3122: case 3123: case 3124: case 3125:
    case 3126: case 3127: case 3128: case 3129: case 3130: case 3131: case 3132: case 3133: case 3135:
    case 3136: case 3137: case 3138: case 3140: case 3141: case 3143: case 3146: case 3147: case 3153:
    case 3154: case 3155: case 3156: case 3157: case 3158: case 3159: case 3160: case 3161: case 3162:
    case 3163: case 3165: case 3168: case 3169: case 3170: case 3171: case 3174: case 3178: case 3180:
    case 3184: case 3187: case 3188: case 3189: case 3194: case 3197: case 3198: case 3199: case 3203:
    case 4060:
      return funzero;
    // One operand.
    case 3011: case 3017: case 3036: case 3039: case 3043: case 3065: case 3066: case 3072: case 3073:
    case 3074: case 3075: case 3082: case 3089: case 3091: case 3092: case 3105: case 3112: case 3120:
    case 3134: case 3142: case 3175: case 3177: case 3186: case 3191: case 3192: case 3193: case 3195:
      return funsing;
    // Maths, finance, lists, counts.
    case 3001: case 3006: case 3028: case 3049: case 3050: case 3051: case 3078: case 3079: case 3081:
    case 3149: case 3166: case 3173: case 3179: case 3190:
      return funmath;
    case 3002: case 3027: return fundual;
    case 3012: case 3087: case 3094: case 3176: return funlist;
    case 4190: return funumbr;
    // Text.
    case 3145: return funreplace;
    case 3047: return funerrortext;
    case 3077: case 3106: return funoffs;
    // Dates, times, versions, memory and the shell.
    case 9001: case 9002: case 9003: return funcase;
    case 3034: return fundate;
    case 3185: return funtime;
    case 3040: case 3196: return fundisk;
    case 3063: return funhasmemory;
    case 3164: return funshell;
    // Geometry.
    case 3061: case 3080: return funlocs;
    case 3068: case 3108: case 3116: case 3118: case 3144: case 3151: return funrects;
    case 3067: case 3107: case 3119: case 3139: case 3148: case 3167: return funquads;
    case 3070: case 3200: return fungraph;
    // Text metrics, selections, messages and the n-th menu or window.
    case 3181: return funtextheightsum;
    case 3182: return funtextmargins;
    case 3183: return funtextwidthmax;
    case 3060: return getselected;
    case 3041: return fundoasmsg;
    case 3032: case 3033: return funcurr;
    // Objects.
    case 3037: return fundescribe;
    case 3048: return funexists;
    case 3076: return listlevels;
    case 3026: return funcommon;
    // Dialogs.
    case 3038: return fundialog;
    // Drag and drop.
    case 3042: return fundragdata;
    // Movies.
    case 3104: return funmovie;
    // The glue's spelling and language services.
    case 3172: return funspellcheck;
    // The machine's scripting languages.
    case 4239: return funscript;
    default:
      return notafunction;
  }
}

// The functions of operands alone: numbers, texts and lists computed, no statement run (value and
// merge evaluate texts as scripts).
constexpr bool levelfree(SInt16 token) {
  const funhandler handler = handlerof(token);
  if (handler == funsing) return token != tkvalue && token != tkmerge;
  return handler == funmath || handler == fundual || handler == funlist || handler == funoffs ||
         handler == funreplace;
}

constexpr auto levelfreefunctions = [] {
  std::array<bool, std::size_t(functiontokens.last - functiontokens.first + 1)> table{};
  for (std::size_t i = 0; i < table.size(); ++i) table[i] = levelfree(SInt16(functiontokens.first + SInt16(i)));
  return table;
}();

}  // namespace

void installfunctionhooks() {
  evalhooks.sysfun = sysfun;
  evalhooks.levelfreefunctions = levelfreefunctions.data();
}

short neverfunproc() { return kFunErrNotFunction; }

short sysfun(hier* h, atom* t, const char* text, Handle vars, long* used, fred* value) {
  const SInt16 token = t[0].token == tkthe ? t[1].token : t[0].token;
  if ((token == tkcurrentmenu || token == tkcurrentwindow || token == tkdialog) && windowrestricted()) {
    return kFunErrRestricted;
  }
  const short err = handlerof(token)(h, t, text, vars, used, value);
  if (err > 0) posterror(h, t, text);
  return err;
}
