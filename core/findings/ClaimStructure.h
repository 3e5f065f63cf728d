#pragma once

#include "core/findings/PairFindings.h"
#include "core/findings/SpareVector.h"

#include <QStringView>

#include <functional>
#include <span>
#include <vector>

namespace vorlane::findings {

// A reference to other claims inside a claim: 「权利要求3」, 「权利要求1或2」,
// 「权利要求1-3任一项」, 「权利要求1至3中任一项」, 「前述权利要求中任一项」.
struct ClaimReference {
    size_t numbersBegin = 0;  // the numbers as written, ranges expanded:
    size_t numbersEnd = 0;    // ClaimSet::numbers(ref)
    bool allEarlier = false;  // 「前述/上述权利要求」: every claim before
    Span span;                // from 「权利要求」 to the last number
};

// One claim: its number as written, the text after the number, and its
// references. A claim is dependent when a reference stands in its head (the
// text before its first "，" or 「其特征在于」), as in 「根据权利要求1所述的装置，」;
// 「一种机器人，包括如权利要求1所述的…」 refers to claims without depending on them.
struct Claim {
    int number = 0;
    Span numberSpan;             // the digits
    Span text;                   // after the number and its mark, to the next claim
    size_t referencesBegin = 0;  // ClaimSet::references(claim)
    size_t referencesEnd = 0;
    size_t validBegin = 0;  // ClaimSet::valid(claim)
    size_t validEnd = 0;
    bool dependent = false;
};

// The claims of a claims text. A claim starts at a line that begins with its
// number and a mark (「1.」, 「1 .」, 「1、」, 「1．」; blanks, Markdown marks and
// table bars before it are allowed), or after 「。」 with such a number followed
// by an opening such as 「根据」 or 「一种」. A number other than the one due
// must be followed by such an opening. The claims end where the description
// begins: at its first paragraph number (「[0001]」) or a section heading.
// Everything is kept in a few flat arrays, so that a long set of claims costs
// few allocations. The text is read in one pass, which also hands every
// "（" inside the claims to `onBracket` (with where the claims begin); it
// returns where the pass goes on.
using BracketReader = std::function<qsizetype(qsizetype open, qsizetype claimsBegin)>;

class ClaimSet final {
public:
    const std::vector<Claim>& all() const { return *m_claims; }
    Span region;  // from the first claim to the end of the last

    std::span<const ClaimReference> references(const Claim& claim) const
    {
        return std::span<const ClaimReference>(*m_references)
            .subspan(claim.referencesBegin, claim.referencesEnd - claim.referencesBegin);
    }
    std::span<const int> numbers(const ClaimReference& ref) const
    {
        return std::span<const int>(*m_numbers).subspan(ref.numbersBegin, ref.numbersEnd - ref.numbersBegin);
    }
    // The claims (indexes into `claims`) a claim refers to that exist and
    // come before it, each once, in order.
    std::span<const int> valid(const Claim& claim) const
    {
        return std::span<const int>(*m_valid).subspan(claim.validBegin, claim.validEnd - claim.validBegin);
    }
    bool hasReferences(const Claim& claim) const { return claim.referencesEnd > claim.referencesBegin; }
    // The index of the first claim numbered `number`, -1 when there is none.
    int indexOf(int number) const;

private:
    friend ClaimSet ReadClaims(QStringView text, const BracketReader& onBracket);
    struct ClaimsTag;
    struct NumbersTag;
    struct ValidTag;
    struct IndexTag;
    SpareVector<Claim, ClaimsTag> m_claims;
    SpareVector<ClaimReference, ClaimSet> m_references;
    SpareVector<int, NumbersTag> m_numbers;
    SpareVector<int, ValidTag> m_valid;
    SpareVector<int, IndexTag> m_indexByNumber;
};
ClaimSet ReadClaims(QStringView text, const BracketReader& onBracket = {});

}  // namespace vorlane::findings
