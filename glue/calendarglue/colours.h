// Calendar colours: the stored "#rrggbb" form and the "red:green:blue" text of the exports.
#pragma once

#include <cstdint>
#include <optional>

#include <QString>

QString storedcolour(unsigned red, unsigned green, unsigned blue);
// "255:0:0" of a stored colour; empty when there is none or it cannot be read.
QString colourtext(const QString& stored);
// The stored form of a text of three whole numbers from 0 to 255 joined by colons; none otherwise.
std::optional<QString> colourfromtext(const QString& text);
