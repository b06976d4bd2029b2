// The media layer's table, the one routine the module gives out.
#include <QByteArray>

#include "platform/media/macedecoder.h"
#include "platform/media/mediaplatform.h"
#include "platform/media/recorddialog.h"
#include "platform/media/soundchannels.h"
#include "platform/media/soundfiles.h"
#include "platform/media/soundinput.h"
#include "platform/media/speechrecognition.h"
#include "platform/media/speechsynthesis.h"
#include "platform/media/tunesynthesis.h"

extern "C" __attribute__((visibility("default"))) const mediaplatform* kvmediaplatform() {
  // Sound files play through GStreamer, whatever the toolkit would choose.
  if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "gstreamer");
  static const mediaplatform table{
      hasoutput,  channelqueue,   channelloop,    channelclose, channelpending, outputvolume,
      setoutputvolume, hasinput,  recordstart,    recordstop,   recorddialog, voices,         speak,
      texttophonemes, slowestrate, fastestrate,   hastone,      instrumentname, rendertune,
      recogavailable, recogopen,  recogclose,     recogsetphrases, recogstart,  recogstop,
      recogheard,     decodemace, fileopen,       filestart,      filerewind,   fileended,      fileseconds,
      fileclose,
  };
  return &table;
}
