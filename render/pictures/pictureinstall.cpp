// Fills the hooks that lead to the picture layer.
#include "render/pictures/pictureinstall.h"

#include "media/pictureroutes.h"
#include "render/pictures/picturecache.h"
#include "render/pictures/picturefilters.h"
#include "store/memoryroutes.h"

void installpictures() {
  memoryhooks.cleanpicts = cleanpicts;
  picturehooks.purgepictbuffer = purgepictbuffer;
  installpicturefilters();
}
