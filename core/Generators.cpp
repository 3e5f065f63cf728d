/*
 * Rewrites a claims text as draft prose for a patent description. Both generators split the text
 * with ClaimSentences and emit one CR LF line per sentence. GenerateSummary removes bracketed
 * numerals and the claims keyword, and puts kFurtherImprovementLine before the first dependent
 * claim after each independent one. GenerateEmbodiment opens with kEmbodimentOpening, keeps the
 * numerals without brackets, drops 所述, and rewrites 一种 and a leading 它. Both skip a dependent line
 * equal to the last dependent line, even across an intervening independent claim.
 */
#include "core/Generators.h"

#include "core/ClaimFrame.h"
#include "core/Regex.h"
#include "core/TextOps.h"

#include <utility>

namespace vorlane {

namespace {

constexpr QStringView kLineBreak = u"\r\n";
constexpr QStringView kFurtherImprovementLine = u"作为上述技术方案的进一步改进：";
constexpr QStringView kEmbodimentOpening = u"如图1所示，";

// Removes the three forms of the claims keyword, longest first, so the
// punctuation that follows it goes with it.
QString DeleteClaimsKeyword(QStringView line)
{
    QString out = ReplaceAll(line, u"其特征在于，", u"");
    out = ReplaceAll(out, u"其特征在于：", u"");
    return ReplaceAll(out, u"其特征在于", u"");
}

// Appends `line` with its line break.
void AppendLine(QString& out, QStringView line)
{
    out.append(line);
    out.append(kLineBreak);
}

}  // namespace

QString GenerateSummary(QStringView documentText)
{
    const std::vector<ClaimSentence> sentences = ClaimSentences(documentText);
    QString out;
    if (sentences.empty())
        return out;
    // Only a capacity hint: the output is about the input's size plus the inserted lines.
    out.reserve(documentText.size() + 64);
    // Compiled once per run: a fixed pattern that always compiles.
    const Regex bracketedNumeral(QStringLiteral("（[0-9]+）"));
    const auto clean = [&bracketedNumeral](QStringView body) {
        return DeleteClaimsKeyword(bracketedNumeral.replaceAll(body, u""));
    };

    // Set by an independent claim and cleared by the next dependent one, so the improvement line
    // comes once per run. Sentences I, D, D, I, D give I, improvement, D, D, I, improvement, D.
    bool afterIndependent = false;
    QString previousDependentLine;
    for (const ClaimSentence& sentence : sentences) {
        if (sentence.independent) {
            AppendLine(out, clean(sentence.body));
            afterIndependent = true;
            continue;
        }
        if (afterIndependent)
            AppendLine(out, kFurtherImprovementLine);
        QString line = clean(sentence.body);
        // The comparison is made after cleaning. The previous line is updated even when skipped,
        // so three equal lines A, A, A leave one A.
        if (line != previousDependentLine)
            AppendLine(out, line);
        previousDependentLine = std::move(line);
        afterIndependent = false;
    }
    return out;
}

QString GenerateEmbodiment(QStringView documentText)
{
    const std::vector<ClaimSentence> sentences = ClaimSentences(documentText);
    // Unlike the summary, an empty claims text still yields the opening rather than an empty
    // string.
    QString out(kEmbodimentOpening.toString());
    if (sentences.empty())
        return out;
    out.reserve(documentText.size() + 64);
    // Compiled once per run; "$2" keeps the digits and drops the brackets.
    const Regex bracketedNumeral(QStringLiteral("(（)([0-9]+)(）)"));

    QString previousDependentLine;
    for (const ClaimSentence& sentence : sentences) {
        // Numerals come first: 「底座（1）」 becomes 「底座1」 before the word replacements run.
        QString line = bracketedNumeral.replaceAll(sentence.body, u"$2");
        if (sentence.independent) {
            // Only independent claims get this, and every occurrence in the line is replaced.
            line = ReplaceAll(line, u"一种", u"本实施例的");
            line = DeleteClaimsKeyword(ReplaceAll(line, u"所述", u""));
            AppendLine(out, line);
            continue;
        }
        line = DeleteClaimsKeyword(ReplaceAll(line, u"所述", u""));
        // Only a 它 that opens a dependent line is replaced, one character for the four-character
        // phrase. Independent lines never update previousDependentLine.
        if (line.startsWith(u'它'))
            line.replace(0, 1, QStringLiteral("本实施例"));
        if (line != previousDependentLine)
            AppendLine(out, line);
        previousDependentLine = std::move(line);
    }
    return out;
}

}  // namespace vorlane
