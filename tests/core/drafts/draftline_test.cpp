#include "core/drafts/DraftLine.h"

#include "core/text/Regex.h"
#include "core/text/TextOps.h"

#include <gtest/gtest.h>

#include <QString>

#include <iterator>
#include <random>
#include <string>

using namespace vorlane;

namespace {

// A claim's line as the generator's steps define it: whole-text
// replacements one after the other.
QString StepByStep(const QString& body, DraftLine::Rules rules)
{
    QString line = rules.keepDigits ? Regex(QStringLiteral("(（)([0-9]+)(）)")).replaceAll(body, u"$2")
                                    : Regex(QStringLiteral("（[0-9]+）")).replaceAll(body, u"");
    if (rules.independentMark)
        line = ReplaceAll(line, u"一种", u"本实施例的");
    if (rules.dropDescribed)
        line = ReplaceAll(line, u"所述", u"");
    for (const QStringView keyword : {u"其特征在于，", u"其特征在于：", u"其特征在于"})
        line = ReplaceAll(line, keyword, u"");
    return line;
}

TEST(DraftLine, OnePassGivesWhatTheStepsGive)
{
    // Pieces of the steps' texts, so that removing one joins others into a
    // new match: a keyword around a bracketed numeral or a "所述", a
    // bracket around digits that were bracketed themselves, a "，" after a
    // keyword that went.
    const QString pieces[] = {"其",    "其特征", "特征在于", "在于", "其特征在于", "，", "：",
                              "（4）", "（4）",  "（56）",   "（",   "）",         "7",  "一",
                              "种",    "一种",   "所",       "述",   "所述",       "它", "底座"};
    std::uniform_int_distribution<size_t> pick(0, std::size(pieces) - 1);
    std::uniform_int_distribution<int> length(0, 16);
    DraftLine line;  // reused, as the generators reuse it from claim to claim
    for (unsigned seed = 1; seed <= 5000; ++seed) {
        std::mt19937 random(seed);
        QString body;
        for (int n = length(random); n > 0; --n)
            body += pieces[pick(random)];
        for (int r = 0; r < 8; ++r) {
            const DraftLine::Rules rules{(r & 1) != 0, (r & 2) != 0, (r & 4) != 0};
            line.set(body, rules);
            ASSERT_EQ(line.text(), StepByStep(body, rules))
                << "seed " << seed << " rules " << r << " body '" << body.toStdString() << "'";
        }
    }
}

}  // namespace
