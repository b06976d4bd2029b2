// A calendar's notes on its calendar-service source: the service's sources carry a title and a
// colour but no notes, so the notes are a setting of an extension of our own, kept in the
// source's key file under [Kestravox Calendar] like the service's own extensions.
#pragma once

#include <libedataserver/libedataserver.h>

#include <QString>

QString sourcenotes(ESource* source);
void setsourcenotes(ESource* source, const QString& notes);
