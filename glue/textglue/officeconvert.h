// Binary Word documents converted by the office suite, run headless as a program of its own:
// no library reads them.
#pragma once

#include <QByteArray>

#include <optional>

enum class officeconversion { wordtortf, rtftoword, wordtotext };

// The converted bytes (text as UTF-8 without a byte order mark); none when the office suite is
// not installed, fails, gives nothing, or takes longer than a minute (it is then killed).
std::optional<QByteArray> officeconvert(const QByteArray& input, officeconversion conversion);
