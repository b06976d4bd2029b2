// Saving and restoring the drawing state of a text record's port.
#include "textengine/txportstate.h"

void _TXSaveQDEnvironment(GrafPtr port, TXQDEnvironment* environment) {
  *environment = TXQDEnvironment{};
  GetPort(&environment->savedPort);
  if (port) SetPort(port);
  GetPenState(&environment->pen);
  GetForeColor(&environment->fore);
  if (const GrafPtr current = CurrentPort()) {
    environment->font = current->txFont;
    environment->face = current->txFace;
    environment->size = current->txSize;
    environment->mode = current->txMode;
  }
  PenNormal();
  TextMode(srcOr);
}

void _TXRestoreQDEnvironment(const TXQDEnvironment* environment) {
  SetPenState(&environment->pen);
  TextFont(environment->font);
  TextFace(environment->face);
  TextSize(environment->size);
  TextMode(environment->mode);
  RGBForeColor(&environment->fore);
  SetPort(environment->savedPort);
}
