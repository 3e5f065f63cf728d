#pragma once

#include "core/legend/Tables.h"

#include <QString>
#include <QStringView>

namespace vorlane {

// A status as one English word, as the JSON of vorlane-cli, the stored work
// and the report's style classes write it: "none", "warning", "ok", "error".
QString StatusWord(StatusIcon status);

// The status a word names; None for any other word.
StatusIcon StatusOfWord(QStringView word);

}  // namespace vorlane
