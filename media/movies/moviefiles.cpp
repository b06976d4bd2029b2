// Movie files from script paths: the file a play opens (searched in the usual folders) and the file
// a recording creates.
#include "media/movies/moviefiles.h"

#include <optional>

#include "media/existingfile.h"
#include "media/sound/soundwords.h"
#include "media/movies/movietable.h"
#include "platform/core/files/fileurl.h"
#include "platform/core/memory.h"
#include "platform/media/mediaplatform.h"
#include "shell/globals.h"
#include "system/filerefs.h"
#include "store/projectrecord.h"

namespace {

// Turns script paths into movie files. moviefrompath looks for an existing file, opens it through
// the media platform and fills the record; moviecreatepath only works out the POSIX path for a new
// one. Both report failure through soundresult and return false, and the record or string passed
// in is then left as it was.
constexpr short kResultCannotCreate = 10;

// The path's file: in the folder the path gives, then the default folder, the current project's
// folder, the application's folder and the user's Movies folder.
bool findmoviefile(Handle path, std::string* posix) {
  Str255 name{};
  SInt16 volume = 0;
  SInt32 folder = 0;
  if (decomposepath(path, name, &volume, &folder, nullptr) != 0 || name[0] == 0) return false;
  if (existingfile(volume, folder, name, posix)) return true;
  // From here on only the file's name counts; the folder written in the path is no longer used.
  if (existingfile(mainglobals.defaultvolume, mainglobals.defaultfolder, name, posix)) return true;
  if (const file* project = mainglobals.current.project;
      project != nullptr && existingfile(project->fs.volume, project->fs.folderid, name, posix))
    return true;
  if (existingfile(mainglobals.appvref, mainglobals.appdirid, name, posix)) return true;
  const folderref movies = mainglobals.moviesfolder;
  // A volume reference of 0 means there is no Movies folder to search.
  return movies.vref != 0 && existingfile(movies.vref, movies.dirid, name, posix);
}

}  // namespace

bool moviefrompath(Handle path, moov* record) {
  std::string posix;
  const mediaplatform* m = media();
  int error = 0;
  // No media platform, no file found and a failed open all end as player 0, so one branch below
  // handles them.
  const int player = m != nullptr && findmoviefile(path, &posix) ? m->movieopen(posix, &error) : 0;
  int width = 0, height = 0;
  std::int64_t milliseconds = 0;
  if (player == 0 || !m->movieinfo(player, &width, &height, &milliseconds)) {
    // A player that opened but gave no information is closed here, since no record will hold it.
    if (player != 0) m->movieclose(player);
    soundresult(kResultCannotOpen);
    return false;
  }
  record->player = player;
  record->path = posix;
  record->naturalwidth = SInt16(width);
  record->naturalheight = SInt16(height);
  // Multiplying before dividing, in 64 bits, keeps the part of a second: at a scale of 600, 2500
  // ms becomes 1500.
  record->duration = SInt32(milliseconds * kMovieScale / 1000);
  record->box = Rect{0, 0, SInt16(height), SInt16(width)};
  return true;
}

bool moviecreatepath(Handle path, std::string* posix) {
  Str255 name{};
  SInt16 volume = 0;
  SInt32 folder = 0;
  CFURLRef url = nullptr;
  const bool named = decomposepath(path, name, &volume, &folder, &url) == 0 && name[0] != 0 && url != nullptr;
  // Empty both when the path could not be taken apart and when its URL has no POSIX form, so the
  // one test below covers both.
  const std::optional<std::string> where = named ? CFURLCopyFileSystemPath(url, kCFURLPOSIXPathStyle) : std::nullopt;
  CFURLRelease(url);
  if (!where) {
    soundresult(kResultCannotCreate);
    return false;
  }
  *posix = *where;
  return true;
}
