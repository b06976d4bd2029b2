// The media layer's table, the one routine the module gives out.
#include <QByteArray>
#include <QCoreApplication>

#include "platform/media/compressiondialog.h"
#include "platform/media/macedecoder.h"
#include "platform/media/mediaplatform.h"
#include "platform/media/moviefiles.h"
#include "platform/media/movieplayers.h"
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
  // Movie frames become pixels on the processor. Where the display offers OpenGL the toolkit would
  // draw each one through it on the media thread, which a loaded machine makes slower than the
  // player waits for its frames: the movie then stops at its first frame. The card windows draw
  // without OpenGL already.
  QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets);
  static const mediaplatform table{
      .hasoutput = hasoutput,
      .channelqueue = channelqueue,
      .channelloop = channelloop,
      .channelclose = channelclose,
      .channelfinish = channelfinish,
      .channelpending = channelpending,
      .outputvolume = outputvolume,
      .setoutputvolume = setoutputvolume,
      .hasinput = hasinput,
      .recordstart = recordstart,
      .recordstop = recordstop,
      .inputdevices = inputdevices,
      .recorddialog = recorddialog,
      .voices = voices,
      .speak = speak,
      .texttophonemes = texttophonemes,
      .slowestrate = slowestrate,
      .fastestrate = fastestrate,
      .hastone = hastone,
      .instrumentname = instrumentname,
      .instruments = instruments,
      .rendertune = rendertune,
      .recogavailable = recogavailable,
      .recogopen = recogopen,
      .recogclose = recogclose,
      .recogsetphrases = recogsetphrases,
      .recogstart = recogstart,
      .recogstop = recogstop,
      .recogheard = recogheard,
      .recogstatus = recogstatus,
      .decodemace = decodemace,
      .fileopen = fileopen,
      .filestart = filestart,
      .filerewind = filerewind,
      .fileended = fileended,
      .fileseconds = fileseconds,
      .fileclose = fileclose,
      .movieopen = movieopen,
      .movieclose = movieclose,
      .movieinfo = movieinfo,
      .movieplay = movieplay,
      .moviepause = moviepause,
      .movieseek = movieseek,
      .moviesetrate = moviesetrate,
      .movieposition = movieposition,
      .movieended = movieended,
      .moviesetvolume = moviesetvolume,
      .movieframe = movieframe,
      .writeropen = writeropen,
      .writerframe = writerframe,
      .writerclose = writerclose,
      .compressiondialog = compressiondialog,
  };
  return &table;
}
