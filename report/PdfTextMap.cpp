/*
 * Fixes the ToUnicode maps of a written PDF so that text drawn with an ideograph's glyph reads
 * back as that ideograph. SharedGlyphIdeographs asks the font for the glyph of every code unit in
 * two ranges and pairs the code points that share a glyph. RemapToUnicode then walks each cmap in
 * the PDF bytes, taking its bfrange and bfchar sections line by line, and rewrites matching
 * four-digit hex targets in place. The map is the only data passed between the two.
 */
#include "report/PdfTextMap.h"

#include <QRawFont>

#include <vector>

namespace vorlane {

namespace {

constexpr char16_t FirstUnified = 0x4E00;
constexpr char16_t LastUnified = 0x9FFF;
constexpr char16_t FirstShared = 0x2E80;
constexpr char16_t LastShared = 0x4DBF;

// One char per code point, so glyph i belongs to first + i; both ranges lie in the BMP outside the
// surrogates. A failed lookup gives all zeros, which counts the same as no glyph.
std::vector<quint32> GlyphsOf(const QRawFont& font, char16_t first, char16_t last)
{
    std::vector<QChar> chars;
    chars.reserve(last - first + 1u);
    // A char32_t counter cannot wrap past last, so the loop ends even for a range ending at
    // 0xFFFF.
    for (char32_t c = first; c <= last; ++c)
        chars.push_back(QChar(static_cast<char16_t>(c)));
    std::vector<quint32> glyphs(chars.size(), 0);
    int count = static_cast<int>(glyphs.size());
    if (!font.glyphIndexesForChars(chars.data(), static_cast<int>(chars.size()), glyphs.data(), &count))
        return std::vector<quint32>(chars.size(), 0);
    return glyphs;
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The hex string tokens <...> of [from, to): their offsets just after '<'
// and their lengths.
struct HexToken {
    qsizetype at;
    qsizetype length;
};

std::vector<HexToken> HexTokens(const QByteArray& pdf, qsizetype from, qsizetype to)
{
    std::vector<HexToken> tokens;
    for (qsizetype i = from; i < to; ++i) {
        if (pdf[i] != '<')
            continue;
        qsizetype j = i + 1;
        // Only hex digits may stand between the brackets. Anything else, white space or the second
        // '<' of a dictionary opener, ends the scan without a token, and scanning resumes past
        // that character.
        while (j < to && HexValue(pdf[j]) >= 0)
            ++j;
        if (j < to && pdf[j] == '>')
            tokens.push_back({i + 1, j - i - 1});
        i = j;
    }
    return tokens;
}

int Remap(QByteArray& pdf, const HexToken& token, const QHash<char16_t, char16_t>& map)
{
    // Only four digits make one UTF-16 code unit; longer targets, such as surrogate pairs, and
    // shorter ones are left alone.
    if (token.length != 4)
        return 0;
    char16_t value = 0;
    for (qsizetype k = 0; k < 4; ++k)
        value = static_cast<char16_t>(value * 16 + HexValue(pdf[token.at + k]));
    const auto found = map.constFind(value);
    if (found == map.constEnd())
        return 0;
    static const char digits[] = "0123456789ABCDEF";
    for (qsizetype k = 0; k < 4; ++k)
        pdf[token.at + k] = digits[(found.value() >> (12 - 4 * k)) & 0xF];
    return 1;
}

// The lines of one bfrange or bfchar section; `sources` hex tokens lead
// each entry before its targets.
int RemapSection(QByteArray& pdf, qsizetype from, qsizetype to, bool range, const QHash<char16_t, char16_t>& map)
{
    int changed = 0;
    qsizetype lineStart = from;
    while (lineStart < to) {
        qsizetype lineEnd = pdf.indexOf('\n', lineStart);
        if (lineEnd < 0 || lineEnd > to)
            lineEnd = to;
        const std::vector<HexToken> tokens = HexTokens(pdf, lineStart, lineEnd);
        if (range && tokens.size() >= 3) {
            // A '[' on the line marks the list form <lo> <hi> [<t1> <t2> ...]; each of its targets
            // stands for one code and is remapped on its own.
            const bool list = pdf.indexOf('[', lineStart) >= 0 && pdf.indexOf('[', lineStart) < lineEnd;
            const bool single = pdf.mid(tokens[0].at, tokens[0].length) == pdf.mid(tokens[1].at, tokens[1].length);
            // A range mapped to one start target counts up from it: left alone
            // unless it covers one code.
            if (list) {
                for (size_t t = 2; t < tokens.size(); ++t)
                    changed += Remap(pdf, tokens[t], map);
            } else if (single && tokens.size() == 3) {
                changed += Remap(pdf, tokens[2], map);
            }
        } else if (!range && tokens.size() == 2) {
            // A bfchar line holds exactly a source and a target; other lines are skipped.
            changed += Remap(pdf, tokens[1], map);
        }
        lineStart = lineEnd + 1;
    }
    return changed;
}

int RemapSections(QByteArray& pdf, qsizetype from, qsizetype to, const QByteArray& begin, const QByteArray& end,
                  bool range, const QHash<char16_t, char16_t>& map)
{
    int changed = 0;
    // The next search starts at the end marker, so sections are taken in order and none twice.
    for (qsizetype at = pdf.indexOf(begin, from); at >= 0 && at < to; at = pdf.indexOf(begin, at)) {
        const qsizetype sectionEnd = pdf.indexOf(end, at);
        if (sectionEnd < 0 || sectionEnd > to)
            break;
        changed += RemapSection(pdf, at + begin.size(), sectionEnd, range, map);
        at = sectionEnd;
    }
    return changed;
}

}  // namespace

QHash<char16_t, char16_t> SharedGlyphIdeographs(const QRawFont& font)
{
    QHash<char16_t, char16_t> map;
    if (!font.isValid())
        return map;
    const std::vector<quint32> unified = GlyphsOf(font, FirstUnified, LastUnified);
    QHash<quint32, char16_t> ideographOfGlyph;
    ideographOfGlyph.reserve(static_cast<qsizetype>(unified.size()));
    for (size_t i = 0; i < unified.size(); ++i) {
        // The ascending loop and the contains check keep the lowest ideograph for each glyph.
        // Glyph 0 means the font lacks the character.
        if (unified[i] != 0 && !ideographOfGlyph.contains(unified[i]))
            ideographOfGlyph.insert(unified[i], static_cast<char16_t>(FirstUnified + i));
    }
    const std::vector<quint32> shared = GlyphsOf(font, FirstShared, LastShared);
    for (size_t i = 0; i < shared.size(); ++i) {
        if (shared[i] == 0)
            continue;
        const auto found = ideographOfGlyph.constFind(shared[i]);
        if (found != ideographOfGlyph.constEnd())
            map.insert(static_cast<char16_t>(FirstShared + i), found.value());
    }
    return map;
}

int RemapToUnicode(QByteArray& pdf, const QHash<char16_t, char16_t>& map)
{
    if (map.isEmpty())
        return 0;
    int changed = 0;
    static const QByteArray begin("begincmap");
    static const QByteArray end("endcmap");
    for (qsizetype at = pdf.indexOf(begin); at >= 0; at = pdf.indexOf(begin, at)) {
        const qsizetype cmapEnd = pdf.indexOf(end, at);
        if (cmapEnd < 0)
            break;
        // Sections are searched only between this cmap's markers. Rewrites keep every byte offset,
        // so the later searches stay correct.
        changed += RemapSections(pdf, at, cmapEnd, "beginbfrange", "endbfrange", true, map);
        changed += RemapSections(pdf, at, cmapEnd, "beginbfchar", "endbfchar", false, map);
        at = cmapEnd;
    }
    return changed;
}

}  // namespace vorlane
