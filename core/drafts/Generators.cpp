/*
 * Turns claims into draft text: each generator reads ClaimSentences, rewrites every body through
 * one reused DraftLine and appends the result with CR LF. A dependent line is compared with the
 * previous dependent line and skipped when equal; swapping afterwards hands the old storage to the
 * next line.
 */
#include "core/drafts/Generators.h"

#include "core/drafts/ClaimFrame.h"
#include "core/drafts/DraftLine.h"

#include <utility>
#include <vector>

namespace vorlane {

namespace {

constexpr QStringView LineBreak = u"\r\n";
constexpr QStringView FurtherImprovementLine = u"作为上述技术方案的进一步改进：";
constexpr QStringView EmbodimentOpening = u"如图1所示，";

// Appends `line` with its line break.
void AppendLine(QString& out, QStringView line)
{
    out.append(line);
    out.append(LineBreak);
}

}  // namespace

QString GenerateSummary(QStringView documentText)
{
    const std::vector<ClaimSentence> sentences = ClaimSentences(documentText);
    QString out;
    if (sentences.empty())
        return out;
    out.reserve(documentText.size() + 64);

    bool afterIndependent = false;
    DraftLine line;
    QString previousDependentLine;
    for (const ClaimSentence& sentence : sentences) {
        // Empty rules: numerals go with their digits, "一种" and "所述" stay, and the keyword is
        // removed.
        line.set(sentence.body, {});
        if (sentence.independent) {
            AppendLine(out, line.text());
            afterIndependent = true;
            continue;
        }
        // Set only after an independent claim and cleared by the first dependent one, so claims 1,
        // 2, 3, 4 (independent, dependent, dependent, independent) then 5 dependent give 1,
        // improvement, 2, 3, 4, improvement, 5.
        if (afterIndependent)
            AppendLine(out, FurtherImprovementLine);
        if (line.text() != previousDependentLine)
            AppendLine(out, line.text());
        // The storage of the previous line serves the next one.
        std::swap(previousDependentLine, line.text());
        afterIndependent = false;
    }
    return out;
}

QString GenerateEmbodiment(QStringView documentText)
{
    const std::vector<ClaimSentence> sentences = ClaimSentences(documentText);
    // The opening carries no line break, so the first claim's line continues it; it is returned
    // even when no claim is read.
    QString out(EmbodimentOpening.toString());
    if (sentences.empty())
        return out;
    out.reserve(documentText.size() + documentText.size() / 4 + 64);

    DraftLine line;
    QString previousDependentLine;
    for (const ClaimSentence& sentence : sentences) {
        // Only independent claims get "一种" replaced.
        line.set(sentence.body, {true, sentence.independent, true});
        if (sentence.independent) {
            AppendLine(out, line.text());
            continue;
        }
        QString& text = line.text();
        if (text.startsWith(u'它'))
            text.replace(0, 1, QStringLiteral("本实施例"));
        if (text != previousDependentLine)
            AppendLine(out, text);
        std::swap(previousDependentLine, text);
    }
    return out;
}

}  // namespace vorlane
