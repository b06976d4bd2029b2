// What the standard drawing procedures report to an open region or polygon recording.
#pragma once

#include "platform/gui/draw/port.h"
#include "platform/core/draw/regiondata.h"

bool IsRecordingRegion(GrafPtr port);
void RecordFramedArea(GrafPtr port, const RegionData& area);
void RecordEdge(GrafPtr port, Point from, Point to);
void RecordPolyLine(GrafPtr port, Point from, Point to);
