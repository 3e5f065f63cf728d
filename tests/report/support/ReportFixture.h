#pragma once

#include "report/ReportInput.h"

#include <QString>

namespace vorlane::test {

// A small report whose every user text is hostile: markup, "&", quotes, a
// formula, a control character. Its text has three lines; the finding's
// place is 「底板2」 at line 2, column 1.
ReportInput HostileReportInput();

// The document text of HostileReportInput, CR LF breaks.
QString HostileText();

// The FindingPlace of `own` at its first occurrence in `text` at or after
// `from` (0-based), with an excerpt of `before` code units before it and
// `after` after it, cut marks "…" where the line goes on.
FindingPlace PlaceOf(const QString& text, const QString& own, qsizetype from = 0, qsizetype before = 4,
                     qsizetype after = 6);

}  // namespace vorlane::test
