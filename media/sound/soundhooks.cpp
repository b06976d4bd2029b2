// Putting the sound, tune and speech services where the engine calls them.
#include "media/sound/soundhooks.h"

#include "commands/mediavalueroutes.h"
#include "media/mediaroutes.h"
#include "media/sound/moviesounds.h"
#include "media/sound/soundfunctions.h"
#include "media/sound/soundqueue.h"
#include "media/sound/soundreports.h"
#include "media/sound/speechqueue.h"
#include "media/sound/speechrecognizer.h"
#include "media/sound/tunes.h"
#include "platform/media/mediaplatform.h"
#include "script/scriptroutes.h"

// Fills the engine's tables of function pointers with the sound, tune, speech and recognition
// services, so that script, media and value code reaches them through the hooks; it starts no
// sound itself.
void installsoundhooks() {
  scripthooks.soundisplaying = soundisplaying;
  scripthooks.checksound = checksound;
  scripthooks.checkspeech = checkspeech;
  // The address is stored, not the value, so a reader of the hook sees each later raise by
  // notesoundactivity and each lowering by soundisplaying.
  scripthooks.soundflag = &soundactivity;
  raisepollattention();
  mediahooks.opensound = opensound;
  mediahooks.closesound = closesound;
  mediahooks.closesoundchannels = [] {
    closesoundchannel(0);
    closesoundchannel(1);
    stoptunes();
    stopmoviesounds();
    stopspeech(1);
    if (recognitionopen()) closespeechrecog();
  };
  mediahooks.buildphrases = buildphrases;
  mediahooks.midinumtoname = midinumtoname;
  // Without a loaded layer the volume is dropped here; playsound compares the layer's volume with
  // soundvolumeword and sets it before starting a sound.
  mediahooks.setsoundvolume = [](UInt32 volume) {
    if (const mediaplatform* m = medialoaded()) m->setoutputvolume(volume);
  };
  mediahooks.initspeechrecog = initspeechrecog;
  mediahooks.closespeechrecog = closespeechrecog;
  mediahooks.setphrases = setphrases;
  mediavaluehooks.sound = soundfunctionvalue;
  mediavaluehooks.fileplaytime = fileplaytimevalue;
}
