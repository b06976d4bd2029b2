// Token numbers of the script language by class, and the ones the engine names in code.
#pragma once

#include "platform/core/mactypes.h"

// Internal tokens made by the tokenizer (7 only by the variable lookup).
inline constexpr SInt16 tkendofline = 0;
inline constexpr SInt16 tkendoftext = 1;
inline constexpr SInt16 tkstring = 2;
inline constexpr SInt16 tknumber = 3;
inline constexpr SInt16 tkunknown = 4;
inline constexpr SInt16 tkleftparen = 5;
inline constexpr SInt16 tkrightparen = 6;
inline constexpr SInt16 tkvariable = 7;

// Operators.
inline constexpr SInt16 tkminus = 1001;
inline constexpr SInt16 tknot = 1002;
inline constexpr SInt16 tkpower = 1003;
inline constexpr SInt16 tkmult = 1004;
inline constexpr SInt16 tkdivide = 1005;
inline constexpr SInt16 tkdiv = 1006;
inline constexpr SInt16 tkmod = 1007;
inline constexpr SInt16 tkplus = 1008;
inline constexpr SInt16 tkconcat = 1009;
inline constexpr SInt16 tkcatspace = 1010;
inline constexpr SInt16 tklessthan = 1011;
inline constexpr SInt16 tkgreaterthan = 1012;
inline constexpr SInt16 tklessequal = 1013;
inline constexpr SInt16 tkgreaterequal = 1014;
inline constexpr SInt16 tkcontains = 1015;
inline constexpr SInt16 tkisnotin = 1016;
inline constexpr SInt16 tkisin = 1017;
inline constexpr SInt16 tkis = 1018;
inline constexpr SInt16 tkisnot = 1019;
inline constexpr SInt16 tkand = 1020;
inline constexpr SInt16 tkor = 1021;
inline constexpr SInt16 tkiswithin = 1022;
inline constexpr SInt16 tknotwithin = 1023;
inline constexpr SInt16 tkthere = 1024;
inline constexpr SInt16 tkthereis = 1025;
inline constexpr SInt16 tkthereisnot = 1026;
inline constexpr SInt16 tkstarts = 1027;
inline constexpr SInt16 tkends = 1028;

// Words the tokenizer treats specially.
inline constexpr SInt16 tkcomma = 5024;
inline constexpr SInt16 tkcase = 10004;
inline constexpr SInt16 tkcatch = 10005;
inline constexpr SInt16 tkelse = 10007;
inline constexpr SInt16 tkend = 10008;
inline constexpr SInt16 tkexit = 10010;
inline constexpr SInt16 tkswitch = 10019;
inline constexpr SInt16 tktry = 10022;
inline constexpr SInt16 tkthen = 10023;
inline constexpr SInt16 tkcard = 11037;
inline constexpr SInt16 tkfunction = 11127;
inline constexpr SInt16 tkon = 11221;
inline constexpr SInt16 tkthis = 11333;
inline constexpr SInt16 tkwindow = 11372;

// The classes, as first and last token number.
struct tokenrange {
  SInt16 first;
  SInt16 last;
};
inline constexpr tokenrange operatortokens{1001, 1028};
inline constexpr tokenrange commandtokens{2001, 2222};
inline constexpr tokenrange functiontokens{3001, 3203};
inline constexpr tokenrange propertytokens{4001, 4316};
inline constexpr tokenrange constanttokens{5001, 5037};
inline constexpr tokenrange ordinaltokens{7001, 7013};
inline constexpr tokenrange chunktokens{8001, 8004};
inline constexpr tokenrange modifiertokens{9001, 9003};
inline constexpr tokenrange controltokens{10001, 10024};
inline constexpr tokenrange nountokens{11001, 11379};

constexpr bool intokenrange(SInt16 token, tokenrange range) { return token >= range.first && token <= range.last; }
