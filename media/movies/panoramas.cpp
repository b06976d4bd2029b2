// Panorama movies: no player of this system shows panoramas or object movies with their nodes
// and hot spots, so every movie is an ordinary one, and the panorama words answer so.
#include "media/movies/panoramas.h"

#include <algorithm>
#include <array>

#include "media/movies/movietable.h"
#include "media/movies/moviewords.h"
#include "shell/globals.h"
#include "system/capabilityprobes.h"

namespace {

constexpr short kResultNoPanorama = 68, kResultNoPanoramas = 69;
constexpr std::array<SInt16, 16> kPanoramaWords{
    tkallowqtvrmessages, tkcorrectionmode, tkcurrentnodeid,   tkcurrentnodename, tkcurrentnodetype,
    tkmoviecursor,       tkfieldofview,    tkhotspotenabled,  tkhotspotdisabled, tkpanangle,
    tktiltangle,         tkviewcenter,     tkvisiblehotspots, tkswingdirection,  tkswingspeed,
    tkswingtransition};

}  // namespace

bool panoramaproperty(SInt16 word) {
  return std::find(kPanoramaWords.begin(), kPanoramaWords.end(), word) != kPanoramaWords.end();
}

short panoramaanswer(const moov& record) {
  if (!panoramaspresent()) return kResultNoPanoramas;
  return record.panorama == 0 ? kResultNoPanorama : 0;
}
