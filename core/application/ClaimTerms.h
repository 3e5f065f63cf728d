#pragma once

#include <QString>
#include <QStringView>

#include <vector>

namespace vorlane::application {

// A term a claim introduces: the name, the label of the reference sign it
// stands before (empty for none) and where the name stands, [begin, end)
// 0-based in the text given.
struct ClaimTerm {
    QString name;
    QString label;
    qsizetype begin = 0;
    qsizetype end = 0;
};

// The terms the claims in `claims` introduce, each name once, at its first
// place: the names written before reference signs 「底座（1）」, read as the
// findings read names (NameOfRun, without a verb before them). Terms written
// without a sign are not read: which of them a claim introduces is the
// antecedent reader's to say, and this is the one place to take it from.
std::vector<ClaimTerm> ClaimIntroducedTerms(QStringView claims);

}  // namespace vorlane::application
