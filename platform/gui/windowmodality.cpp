// Window modality: an application-modal window takes every click of the process while it shows.
#include <QWidget>

#include "platform/gui/windowmodality.h"
#include "platform/gui/windowrecord.h"
#include "platform/gui/windows.h"

OSStatus SetWindowModality(WindowRef window, UInt32 modality, WindowRef) {
  if (window == nullptr || window->widget == nullptr) return paramErr;
  if (modality != kWindowModalityNone && modality != kWindowModalityAppModal) return paramErr;
  window->widget->setWindowModality(modality == kWindowModalityAppModal ? Qt::ApplicationModal : Qt::NonModal);
  return noErr;
}
