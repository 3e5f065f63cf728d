/*
 * Works out which mode (claims or description) a document text is read in, and turns modes into
 * captions for the window and words for the command line. ReadDocumentMode takes a chosen mode
 * first. Otherwise it uses the keyword rule, or, when reading by form, one scan over the lines: a
 * description heading decides at once, and claim-numbered lines decide only after the whole scan.
 * The caption and word functions are plain lookups on the result.
 */
#include "core/text/DocumentMode.h"

#include "core/text/ClaimForm.h"
#include "core/text/Headings.h"
#include "core/text/TextOps.h"
#include "core/text/UnitSearch.h"

namespace vorlane {

ModeReading ReadDocumentMode(QStringView text, bool byForm, std::optional<DocumentMode> chosen)
{
    // A chosen mode wins without looking at the text at all.
    if (chosen)
        return {*chosen, ModeBasis::Chosen};
    // The keyword reading is worked out up front because it is the answer both when form is not
    // used and when the scan finds neither description headings nor claim lines.
    const ModeReading byKeyword{DocumentModeOf(text), ModeBasis::Keyword};
    if (!byForm)
        return byKeyword;
    const char16_t* d = text.utf16();
    const qsizetype n = text.size();
    bool firstLine = true;
    bool claimForm = false;
    for (qsizetype start = 0; start < n;) {
        const qsizetype end = FindAnyUnit(d, start, n, {u'\r', u'\n'});
        const QStringView line = text.sliced(start, end - start);
        start = end + 1;
        const qsizetype at = SkipLineMarks(line, 0);
        // Blank and mark-only lines leave firstLine untouched, so a leading empty line does not
        // stop 「1.一种…」 from counting as the first line.
        if (at >= line.size())
            continue;
        if (const std::optional<Section> section = SectionOfHeadingLine(line)) {
            // The first description heading returns at once, even if claim-form lines came before
            // it, because a description may quote claims.
            if (IsDescriptionSection(*section))
                return {DocumentMode::Description, ModeBasis::DescriptionHeadings};
            // Headings that are not description headings also skip the firstLine reset, so 「权利要求书」
            // followed by 「1.一种装置」 still reads claim 1 as the first line.
            continue;  // 权利要求书 above the first claim
        }
        // Example: 「2.根据权利要求1所述的…」 on any line gives number 2 with its body at 根据, which opens a
        // dependent claim and sets claimForm.
        if (ClaimNumber number; IsAsciiDigit(line[at]) && ReadClaimNumber(line, at, number)) {
            if ((firstLine && number.number == 1 && OpensIndependentClaim(line, number.body))
                || OpensDependentClaim(line, number.body))
                claimForm = true;
        }
        firstLine = false;
    }
    // Claims win only after the full pass has found no description heading.
    if (claimForm)
        return {DocumentMode::Claims, ModeBasis::ClaimForm};
    return byKeyword;
}

QString ModeCaption(DocumentMode mode)
{
    return mode == DocumentMode::Claims ? QStringLiteral("权利要求书") : QStringLiteral("说明书");
}

QString ModeReadingCaption(const ModeReading& reading)
{
    const QString caption = ModeCaption(reading.mode);
    switch (reading.basis) {
    case ModeBasis::Keyword: return caption;
    case ModeBasis::ClaimForm: return caption + QStringLiteral("（按权利要求编号格式识别）");
    case ModeBasis::DescriptionHeadings: return caption + QStringLiteral("（按说明书章节标题识别）");
    case ModeBasis::Chosen: return caption + QStringLiteral("（指定）");
    }
    // Reached only for a basis value outside the listed enumerators.
    return caption;
}

QString ModeWord(DocumentMode mode)
{
    return mode == DocumentMode::Claims ? QStringLiteral("claims") : QStringLiteral("description");
}

std::optional<DocumentMode> ModeOfWord(QStringView word)
{
    // The comparison is exact and case-sensitive, so "Claims" gives no mode.
    if (word == u"claims")
        return DocumentMode::Claims;
    if (word == u"description")
        return DocumentMode::Description;
    return std::nullopt;
}

}  // namespace vorlane
