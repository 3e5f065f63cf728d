#include "core/findings/ClaimTerms.h"

#include "core/text/PastedText.h"

#include <gtest/gtest.h>

using namespace vorlane;
using namespace vorlane::findings;
using namespace Qt::StringLiterals;

namespace {

QStringView At(QStringView text, Span span)
{
    return text.sliced(span.begin, span.end - span.begin);
}

}  // namespace

// The names before signs that no introducer reads, each with its label; a
// verb before the name is no part of it.
TEST(SignedTerms, TakesTheNameBeforeEachSign)
{
    const QString claims = PastedText(u"1.一种夹具，包括底座(1)和设于所述底座(1)上的支架(2)，其特征在于，"
                                      u"所述支架(2)连接第一连杆(3)。"_s);
    std::vector<SignedTerm> terms;
    ReadSignedTerms(claims, {0, claims.size()}, terms);
    ASSERT_EQ(terms.size(), 5u);
    EXPECT_EQ(At(claims, terms[0].name), u"底座"_s);
    EXPECT_EQ(terms[0].label, u"1"_s);
    EXPECT_EQ(At(claims, terms[1].name), u"底座"_s);
    EXPECT_EQ(At(claims, terms[2].name), u"支架"_s);
    EXPECT_EQ(terms[2].label, u"2"_s);
    EXPECT_EQ(At(claims, terms[4].name), u"第一连杆"_s);
    EXPECT_EQ(terms[4].label, u"3"_s);
    // The introducer's reader stops at the first sign: 支架 and 第一连杆 are
    // this reader's alone.
    std::vector<Span> introduced;
    ReadIntroducedTerms(claims, {0, claims.size()}, introduced);
    for (const Span& t : introduced) {
        EXPECT_NE(At(claims, t), u"支架"_s);
        EXPECT_NE(At(claims, t), u"第一连杆"_s);
    }
    // A sign with no name of two letters before it gives no term.
    const QString bare = PastedText(u"1.如(1)所示。"_s);
    terms.clear();
    ReadSignedTerms(bare, {0, bare.size()}, terms);
    EXPECT_TRUE(terms.empty());
}

// The terms after an introducer or a count, through lists; a claim's
// reference after an introducer is none.
TEST(IntroducedTerms, ReadsTheItemsAfterAnIntroducer)
{
    const struct {
        QString claim;
        QStringList terms;
    } cases[] = {
        {u"1.一种夹具，包括底座、支架和螺栓。"_s, {u"夹具"_s, u"底座"_s, u"支架"_s, u"螺栓"_s}},
        {u"2.根据权利要求1所述的夹具，所述底座设有若干滑槽。"_s, {u"滑槽"_s}},
        {u"11.一种机器人，包括如权利要求1-10任一所述的动力单元。"_s, {u"机器人"_s}},
    };
    for (const auto& c : cases) {
        const QString claim = PastedText(c.claim);
        std::vector<Span> introduced;
        ReadIntroducedTerms(claim, {0, claim.size()}, introduced);
        QStringList read;
        for (const Span& t : introduced)
            read.append(At(claim, t).toString());
        EXPECT_EQ(read, c.terms) << c.claim.toStdString();
    }
}
