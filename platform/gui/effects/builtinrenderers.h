// The built-in effect renderers (the registry lists them under their codes).
#pragma once

#include "platform/gui/effects/effectrenderers.h"

OSErr RenderCrossFade(const EffectFrame& frame);
OSErr RenderWipe(const EffectFrame& frame);
OSErr RenderPush(const EffectFrame& frame);
OSErr RenderSlide(const EffectFrame& frame);
OSErr RenderIris(const EffectFrame& frame);
