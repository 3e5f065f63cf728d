#pragma once

#include "core/analysis/Analysis.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace vorlane::test {

// The documents on which every front end (the window, its report, check,
// findings, batch) must show the same analysis. Paths are relative to the
// test data folder (tests/data).
struct ConsistencyDocument {
    const char* name;
    QString textFile;
    QString legendFile;  // empty: the legend paragraph found in the text (--legend-from-text)
};

inline std::vector<ConsistencyDocument> ConsistencyDocuments()
{
    return {
        // A description with wrong names, a wrong numeral and an uncited figure.
        {"description with errors", QStringLiteral("consistency/description-errors.txt"),
         QStringLiteral("consistency/description-legend.txt")},
        // Claims, one line without 其特征在于, a reference to a later claim.
        {"claims", QStringLiteral("consistency/claims.txt"), QStringLiteral("consistency/claims-legend.txt")},
        // Published: paragraph numbers, headings, 具体实施方式, compound labels,
        // the legend paragraph in the text.
        {"published description", QStringLiteral("cli/real-description.txt"), QString()},
        // A legend as documents write it (「图中：1-筒体；2-侧门；3-底座。」).
        {"legend as documents write it", QStringLiteral("consistency/drum.txt"),
         QStringLiteral("consistency/drum-legend.txt")},
    };
}

// The options tried: as the window starts (all on), the program's own
// check, and each option off alone; with the command line's switches for
// them.
struct ConsistencyOptions {
    QStringList switches;
    AnalysisOptions options;
    // --strict: the program's own legend reader too (and no legend taken
    // from the text).
    bool strict = false;
};

inline std::vector<ConsistencyOptions> ConsistencyOptionSets()
{
    return {
        {{}, AnalysisOptions{}, false},
        {{QStringLiteral("--strict")}, AnalysisOptions::Strict(), true},
        {{QStringLiteral("--whole-text")}, AnalysisOptions{{true, false, true}, true, 1000}, false},
        {{QStringLiteral("--count-paragraph-numbers")}, AnalysisOptions{{false, true, true}, true, 1000}, false},
        {{QStringLiteral("--no-compound-labels")}, AnalysisOptions{{true, true, false}, true, 1000}, false},
        {{QStringLiteral("--no-findings")}, AnalysisOptions{{true, true, true}, false, 1000}, false},
    };
}

}  // namespace vorlane::test
