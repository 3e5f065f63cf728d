/*
 * Tests the reading of reference labels. CanonicalLabel folds each kind of dash, with any blank
 * after it, into an ASCII hyphen. ClassifyLabel tells compound labels from others. ReadLabelChain
 * reads a label from a given offset and records as a stop each point where it could end. In 长10mm
 * the chain stops only at 10 and runsOn is set.
 */
#include "core/text/Labels.h"

#include <gtest/gtest.h>

#include <QString>

using namespace vorlane;
using namespace Qt::StringLiterals;

namespace {

// Every dash and the blanks of a conversion read as one label.
TEST(LabelGrammar, CanonicalFormOfEveryDash)
{
    for (const QString& written : {u"2-1"_s, u"2‑1"_s, u"2–1"_s, u"2－1"_s, u"2−1"_s, u"2﹣1"_s, u"2‐1"_s, u"2‒1"_s,
                                   u"2—1"_s, u"2- 1"_s, u"2-\u30001"_s, u"2‑ 1"_s}) {
        EXPECT_EQ(CanonicalLabel(written), u"2-1"_s) << written.toStdString();
        EXPECT_EQ(ClassifyLabel(written), LabelKind::Compound) << written.toStdString();
    }
}

TEST(LabelGrammar, CompoundForms)
{
    for (const char* label : {"1E1", "4M2", "3A1", "7M1", "E12", "21a", "10'", "2-1-1", "E12-1a", "11W"})
        EXPECT_EQ(ClassifyLabel(QString::fromUtf8(label)), LabelKind::Compound) << label;
    // Rejected forms: two letters after digits, two letters before them, a doubled dash, a
    // trailing dash, a doubled prime, a lone letter, and a letter then a dash.
    for (const char* label : {"1ab", "AB12", "2--1", "2-", "10''", "E", "E-1"})
        EXPECT_NE(ClassifyLabel(QString::fromUtf8(label)), LabelKind::Compound) << label;
}

struct ChainCase {
    const char* text;
    qsizetype at;
    std::vector<const char*> stops;  // canonical forms, shortest first
    bool runsOn;
};

TEST(LabelGrammar, ChainStopsAtEveryPlaceALabelCouldEnd)
{
    const std::vector<ChainCase> cases = {
        {"部件2- 1，", 2, {"2", "2-1"}, false},
        {"部件2‑1-1a", 2, {"2", "2-1", "2-1-1", "2-1-1a"}, false},
        {"电机11W工作", 2, {"11", "11W"}, false},
        {"卡爪3A1，", 2, {"3", "3A1"}, false},
        {"端子E12", 2, {"E12"}, false},
        {"机座10′与", 2, {"10", "10'"}, false},
        {"长10mm", 1, {"10"}, true},
        {"原轮廓A变形", 3, {"A"}, false},
        {"2-1a3", 0, {"2", "2-1", "2-1a3"}, false},
    };
    for (const ChainCase& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        LabelChain chain;
        // at is the 0-based offset where the label starts, and the chain may run up to the text's
        // end.
        ASSERT_TRUE(ReadLabelChain(text, c.at, text.size(), chain)) << c.text;
        std::vector<QString> stops;
        for (int k = 0; k < chain.stopCount; ++k)
            stops.push_back(chain.canonicalOf(chain.stops[k]).toString());
        std::vector<QString> expected;
        for (const char* stop : c.stops)
            expected.push_back(QString::fromUtf8(stop));
        EXPECT_EQ(stops, expected) << c.text;
        EXPECT_EQ(chain.runsOn, c.runsOn) << c.text;
    }
    LabelChain chain;
    EXPECT_FALSE(ReadLabelChain(u"LED灯"_s, 0, 4, chain));  // a word, no letter label
    // Ideographs start no label.
    EXPECT_FALSE(ReadLabelChain(u"底座"_s, 0, 2, chain));
}

}  // namespace
