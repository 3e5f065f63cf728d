/*
 * Maps each StatusIcon to its one-word name and back again. StatusOfWord tries only Warning, Ok
 * and Error, so "none" and any unknown word both give None.
 */
#include "core/legend/StatusWords.h"

namespace vorlane {

QString StatusWord(StatusIcon status)
{
    switch (status) {
    case StatusIcon::Warning: return QStringLiteral("warning");
    case StatusIcon::Ok: return QStringLiteral("ok");
    case StatusIcon::Error: return QStringLiteral("error");
    case StatusIcon::None: break;
    }
    // Out-of-range values also give "none".
    return QStringLiteral("none");
}

StatusIcon StatusOfWord(QStringView word)
{
    for (const StatusIcon status : {StatusIcon::Warning, StatusIcon::Ok, StatusIcon::Error}) {
        if (word == StatusWord(status))
            return status;
    }
    return StatusIcon::None;
}

}  // namespace vorlane
