/*
 * Walks the claims' full-width opening brackets, keeps those that read as reference signs, and
 * takes the name written before each one, recording each distinct name once with its label and
 * span.
 */
#include "core/application/ClaimTerms.h"

#include "core/findings/Labels.h"
#include "core/text/CharClass.h"
#include "core/text/Names.h"

#include <QSet>

namespace vorlane::application {

std::vector<ClaimTerm> ClaimIntroducedTerms(QStringView claims)
{
    std::vector<ClaimTerm> terms;
    QSet<QString> seen;
    for (qsizetype i = claims.indexOf(u'（'); i >= 0; i = claims.indexOf(u'（', i + 1)) {
        const findings::BracketLabel sign = findings::ReadBracketLabel(claims, i, true);
        if (!sign.isSign)
            continue;
        qsizetype nameEnd = i;
        // Step back over blanks, so that a name written as 「底座 （1）」 still ends right before the
        // sign.
        while (nameEnd > 0 && IsBlank(claims[nameEnd - 1]))
            --nameEnd;
        const BackRun run = ReadBackRun(claims, nameEnd);
        const QStringView name = WithoutLeadingVerb(NameOfRun(run.view()));
        // Names of fewer than two characters are skipped.
        if (name.size() < 2)
            continue;
        const QString key = name.toString();
        // A repeated name keeps its first place only.
        if (seen.contains(key))
            continue;
        seen.insert(key);
        terms.push_back({key, sign.label.view().toString(), run.startOfLast(static_cast<int>(name.size())), nameEnd});
    }
    return terms;
}

}  // namespace vorlane::application
