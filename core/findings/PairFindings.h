#pragma once

#include "core/findings/FindingCollector.h"
#include "core/findings/LegendIndex.h"
#include "core/text/DocumentText.h"

#include <QHash>
#include <QString>
#include <QStringView>

#include <vector>

namespace vorlane::findings {

// A span of the document text, 0-based [begin, end).
struct Span {
    qsizetype begin = 0;
    qsizetype end = 0;
};

// The numeral–name pairs of a text and what is wrong with them:
//  - wrong-name: a legend label whose name is not written before it, where
//    another row's name or a name in no row is;
//  - wrong-numeral: a legend name written before a label no row holds;
//  - for labels no row holds (every label without a legend), the name each
//    label has in most of its places, then numeral-two-names for places that
//    name another part and name-two-numerals for a name that two labels share.
// Places are the name and the label together.
class PairFindings final {
public:
    PairFindings(QStringView text, DocumentMode mode, const LegendIndex& legend, FindingCollector& out);

    // The name written before a sign, as an id of names(), -1 for none.
    struct WrittenName {
        int name = -1;
        qsizetype begin = 0;
    };

    // The names written before signs: the legend's names first, with the
    // legend's ids, then every other name in the order met.
    const std::vector<QString>& names() const { return m_names; }

    // One reference sign: its canonical label, where its name must end
    // (directly before the label, or before "（" in claims) and where the sign
    // ends. Returns the name written before it.
    WrittenName addSign(QStringView label, qsizetype nameEnd, qsizetype signEnd);
    // A capital letter that follows a legend name and is a legend label;
    // only checked against the legend.
    void addLetter(QStringView label, qsizetype nameEnd, qsizetype signEnd);
    // Infers the names of the labels no row holds and reports what disagrees.
    void finish();

private:
    struct Unknown {
        QString label;
        QString name;  // empty: no name before it
        qsizetype begin = 0;
        qsizetype end = 0;
    };

    QString writtenForm(const QString& name, QStringView label) const;
    int nameId(QStringView name);
    void wrongName(QStringView label, int labelId, const QString& name, bool otherRow, qsizetype begin, qsizetype end);

    QStringView m_text;
    DocumentMode m_mode;
    const LegendIndex& m_legend;
    FindingCollector& m_out;
    std::vector<Unknown> m_unknown;
    std::vector<QString> m_names;
    QHash<QStringView, int> m_nameIds;  // views into m_names
};

// Feeds `pairs` the reference signs of a description in `scope`: a label
// directly after an ideograph, not after "图", no paragraph number (with
// `skipParagraphNumbers`), and not a quantity (ReadTextLabel). Letter labels
// of the legend are read where they follow an ideograph. `digitRuns`, when
// given, are where the digit runs of the scope start (ascending, 0-based in
// the text; CheckByproducts), so that the text need not be searched for them.
void ReadDescriptionSigns(QStringView text, Span scope, bool skipParagraphNumbers, bool compoundLabels,
                          const LegendIndex& legend, PairFindings& pairs,
                          const std::vector<qsizetype>* digitRuns = nullptr);

// The name written before a reference sign of claims (as PairFindings::
// WrittenName): where it starts and its id, -1 for none.
struct ClaimSign {
    qsizetype nameBegin = 0;
    int name = -1;
};

// Feeds `pairs` the reference sign whose "（" is at `open`, if it is one: a
// label in full-width brackets after an ideograph (spaces between allowed,
// none of it before `claimsBegin`), and appends it to `signs`. Returns where
// reading goes on.
qsizetype ReadClaimSign(QStringView text, qsizetype open, qsizetype claimsBegin, bool compoundLabels,
                        PairFindings& pairs, std::vector<ClaimSign>& signs);

}  // namespace vorlane::findings
