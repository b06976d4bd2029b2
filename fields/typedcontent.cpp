// Typed content loading: content codes, extensions, decoder steps and a file's text.
#include "fields/typedcontent.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/core/bigendian.h"
#include "platform/core/files/catalog.h"
#include "platform/core/files/filetypes.h"
#include "platform/core/files/forks.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "store/memoryguard.h"
#include "system/filekinds.h"
#include "system/filerefs.h"
#include "values/textsniffers.h"

namespace {

// Script errors.
enum : SInt16 {
  kNoMemory = 37,
  kEmptyFile = 163,
  kCannotReadFile = 183,
  kNoSuchFolder = 186,
  kCannotDecode = 191,
  kAccessRefused = 235,
};

// The sizes are compared first because std::equal reads as many characters from b as a has. The
// casts matter for characters above 127: tolower is undefined for negative values.
bool sametext(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return std::tolower((unsigned char)x) == std::tolower((unsigned char)y); });
}

// The text after the last '.', or empty.
std::string_view extensionof(std::string_view text) {
  // Only the last dot counts, so "notes.tar.gz" gives "gz" and "notes." gives nothing. The cut at
  // 255 fits the length byte of a Str255.
  const size_t dot = text.rfind('.');
  if (dot == std::string_view::npos) return {};
  return text.substr(dot + 1, 255);
}

// Each byte is widened before it is shifted, since a first byte of 0x80 or more would overflow a
// signed int. The bytes 0, 0, 1, 2 give 258.
std::uint32_t bigendian32(const unsigned char* p) {
  return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// The reader ran short of memory: the guard frees what it can for the next try.
SInt16 shortage(const urldecoder& state) {
  nomemory(2 * Size(state.totalinput));
  return kNoMemory;
}

// Shared by the lookup, the alias resolution and the opening of the fork. A missing file in a
// folder that exists is neither of the named cases and so answers kCannotReadFile.
SInt16 openerror(OSErr err) {
  if (err == dirNFErr || err == nsvErr) return kNoSuchFolder;
  if (err == afpAccessDenied) return kAccessRefused;
  return kCannotReadFile;
}

}  // namespace

SInt16 url_set_type(urldecoder* state, ConstStr255Param type) {
  const std::string_view word = PascalView(type);
  struct Row {
    const char* word;
    SInt16 code;
  } static constexpr rows[] = {
      {"pict", kContentPicture}, {"pic", kContentPicture}, {"pct", kContentPicture}, {"gif", kContentGIF},
      {"jpeg", kContentJPEG},    {"jpg", kContentJPEG},    {"text", kContentText},   {"txt", kContentText},
      {"rtf", kContentRTF},      {"rtfd", kContentRTFD},   {"htm", kContentHTML},    {"html", kContentHTML},
      {"utxt", kContentUnicodeText}, {"utf8", kContentUTF8}, {"doc", kContentDoc},   {"docx", kContentDocx},
      {"webarchive", kContentWebArchive}, {"pdf", kContentPDF},
  };
  // An unknown or empty word is not an error: the code simply stays kContentOther.
  state->contentcode = kContentOther;
  for (const Row& row : rows)
    if (sametext(word, row.word)) {
      state->contentcode = row.code;
      break;
    }
  if (state->contentcode == kContentPicture) state->pictureflags = 0;
  return 0;
}

void typefromurl(ConstStr255Param path, Str255 type) { SetPascal(type, extensionof(PascalView(path))); }

// The length comes from the handle's size, so the path needs no terminator. A null or emptied
// handle gives an empty type.
void typefromurlh(Handle path, Str255 type) {
  const std::string_view text = path != nullptr && *path != nullptr
                                    ? std::string_view(*path, size_t(GetHandleSize(path)))
                                    : std::string_view();
  SetPascal(type, extensionof(text));
}

SInt16 url_set_buf(urldecoder* state, const char* input, UInt32 length) {
  // Only the pointer is kept, so the caller's buffer must stay in place until url_decompress has
  // read it.
  state->input = input;
  state->inputlength = length;
  // Buffers of 1000 and 500 bytes make 1500, the total from which shortage works out its request.
  state->totalinput = length == 0 ? 0 : state->totalinput + length;
  return 0;
}

SInt16 url_decompress_init(urldecoder* state) {
  if (state->contentcode != kContentRTF) return 0;
  const OSErr err = RTFInitialize(&state->stylescrap, &state->rtf);
  return err == memFullErr ? shortage(*state) : SInt16(err);
}

SInt16 url_decompress(urldecoder* state) {
  if (state->contentcode != kContentRTF) return 0;
  const OSErr err = RTFDecode(state->stylescrap, state->input, long(state->inputlength), &state->rtf);
  if (err == memFullErr) return shortage(*state);
  return err == noErr ? 0 : kCannotDecode;
}

// Passes all the bytes through the decoding steps as a single buffer. The output is set to the raw
// bytes before RTF text replaces them, so after a failed decode the caller still finds the input
// there.
SInt16 decodetypedtext(SInt16 contentcode, const std::string& bytes, std::string* text) {
  urldecoder state{};
  state.contentcode = contentcode;
  url_set_buf(&state, bytes.data(), UInt32(bytes.size()));
  SInt16 err = url_decompress_init(&state);
  if (err == 0) err = url_decompress(&state);
  *text = bytes;
  if (err == 0 && contentcode == kContentRTF && state.stylescrap) {
    // The scrap: a count of runs, the runs, the text, the tail.
    const Size size = GetHandleSize(state.stylescrap);
    // The first two bytes count the runs, so with 3 runs the text starts at 2 + 3 * kRunBytes. A
    // scrap with no room for text makes head reach or pass end, and the result is empty.
    const Size head = size >= 2 ? 2 + rtfstream::kRunBytes * Size(getbe16(*state.stylescrap)) : size;
    const Size end = size - rtfstream::kTailBytes;
    text->assign(head < end ? *state.stylescrap + head : nullptr, head < end ? std::size_t(end - head) : 0);
  }
  // Called after a failed step too, so that the scrap is released; the earlier error takes
  // precedence in the answer.
  const SInt16 done = url_decompress_done(&state);
  return err != 0 ? err : done;
}

SInt16 url_decompress_done(urldecoder* state) {
  if (state->contentcode == kContentRTF) {
    const OSErr err = RTFDone(state->stylescrap, &state->rtf);
    // The scrap ended with RTFDone, so the pointer is cleared to keep it from being used again.
    state->stylescrap = nullptr;
    return err;
  }
  if (state->contentcode == kContentJPEG && state->jpegdata != nullptr) {
    DisposeHandle(state->jpegdata);
    state->jpegdata = nullptr;
  }
  return 0;
}

SInt16 getextdata(ConstStr255Param name, SInt16 volume, SInt32 folderid, SInt16* contentcode, Handle* data) {
  *data = nullptr;
  // Kept because *contentcode is overwritten before the size is known: an empty file gives the
  // asked code back, and the ".txtn" test needs it too.
  const SInt16 asked = *contentcode;
  FSRef ref;
  if (const OSErr err = FSMakeFSRef(volume, folderid, name, &ref); err != noErr) return openerror(err);
  Boolean isFolder = false, wasAliased = false;
  if (const OSErr err = FSResolveAliasFile(&ref, true, &isFolder, &wasAliased); err != noErr) return openerror(err);
  SInt16 fork = 0;
  if (const OSErr err = FSOpenFork(&ref, 0, nullptr, fsRdPermission, &fork); err != noErr) return openerror(err);
  // Once the fork is open, every failure has to leave through here so that it is closed.
  auto fail = [&](SInt16 error) {
    FSCloseFork(fork);
    return error;
  };

  FSCatalogInfo info{};
  if (FSGetCatalogInfo(&ref, kFSCatInfoNodeFlags | kFSCatInfoFinderInfo, &info, nullptr, nullptr, nullptr) != noErr)
    return fail(kCannotReadFile);
  // The extension, with its dot, of the name's last part; known only when the type says nothing.
  std::string extension;
  OSType type = info.finderInfo.fileType;
  // The extension is filled in only for these types. A file with another type leaves it empty, and
  // then neither the ".plist" nor the ".txtn" step below applies.
  if (type == 0 || type == fourcc("????") || type == fourcc("HTML")) {
    // This is the name passed in, so for an alias the extension is the alias's own while the type
    // came from its target.
    std::string_view last = PascalView(name);
    if (const size_t colon = last.rfind(':'); colon != std::string_view::npos) last.remove_prefix(colon + 1);
    if (const size_t dot = last.rfind('.'); dot != std::string_view::npos) extension.assign(last.substr(dot, 255));
    Str255 dotted;
    SetPascal(dotted, extension);
    if (const OSType derived = FileTypeFromExtension(dotted); derived != 0) type = derived;
  }
  if (type == fourcc("RTF ")) {
    *contentcode = kContentRTF;
  } else if (type == fourcc("utxt")) {
    *contentcode = kContentUnicodeText;
  } else if (*contentcode == kContentOther) {
    *contentcode = kContentText;
  }

  SInt64 size = 0;
  if (FSGetForkSize(fork, &size) != noErr) return fail(kCannotReadFile);
  if (size == 0) {
    *contentcode = asked;
    return fail(kEmptyFile);
  }
  if (size > kLongestContentFile) return fail(kNoMemory);
  SInt64 start = 0, length = size;
  bool binaryplist = false;
  unsigned char header[12];
  UInt32 got = 0;
  if (size > 7 && sametext(extension, ".plist")) {
    binaryplist = FSReadFork(fork, fsFromStart, 0, 8, header, &got) == noErr && got == 8 &&
                  std::memcmp(header, "bplist00", 8) == 0;
  } else if (asked != kContentRawText && size > 11 && sametext(extension, ".txtn")) {
    // The header is two zero bytes, two bytes not checked here, "utxt", then a big-endian byte
    // count; the text starts at byte 12. In a 100-byte file a count of 40 reads 40 bytes, and a
    // count of 500 is cut to 88.
    if (FSReadFork(fork, fsFromStart, 0, 12, header, &got) == noErr && got == 12 && header[0] == 0 &&
        header[1] == 0 && std::memcmp(header + 4, "utxt", 4) == 0) {
      start = 12;
      // A count past the file's end reads what the file holds.
      length = std::min<SInt64>(bigendian32(header + 8), size - 12);
    }
  }
  // The guard is asked for far more than the bytes themselves. With the size limit checked above,
  // the most is 3 * 50,000,000 + 40,000 = 150,040,000, which fits a 32-bit Size.
  if (nomemory(Size(3 * length + 40000)) != 0) return fail(kNoMemory);
  Handle bytes = NewHandle(Size(length));
  if (bytes == nullptr) return fail(kNoMemory);
  // A ".txtn" count of 0 gets here with nothing to read and succeeds with an empty handle.
  if (length > 0) {
    const OSErr err = FSReadFork(fork, fsFromStart, start, UInt32(length), *bytes, &got);
    // Reaching the end of the file is no failure as long as every byte asked for arrived.
    if ((err != noErr && err != eofErr) || got != UInt32(length)) {
      DisposeHandle(bytes);
      return fail(kCannotReadFile);
    }
  }
  FSCloseFork(fork);
  // The conversion works on the handle itself, which is then handed to the caller.
  if (binaryplist) convertbinaryplist(bytes, nullptr);
  *data = bytes;
  return 0;
}

// Unlike strchr this does not stop at a zero byte. The length test keeps a negative length from
// turning into a huge unsigned one.
char* strnchr(char* text, char c, long length) {
  if (text == nullptr || length < 1) return nullptr;
  return static_cast<char*>(std::memchr(text, c, size_t(length)));
}

void myreplacechar(char* text, long length, char from, char to) {
  if (text == nullptr) return;
  for (long i = 0; i < length; ++i)
    if (text[i] == from) text[i] = to;
}
