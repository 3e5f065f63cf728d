#include "core/drafts/Generators.h"

#include "core/drafts/ClaimFrame.h"
#include "core/text/DocumentText.h"
#include "core/text/TextOps.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace vorlane {

namespace {

constexpr QStringView LineBreak = u"\r\n";
constexpr QStringView FurtherImprovementLine = u"作为上述技术方案的进一步改进：";
constexpr QStringView EmbodimentOpening = u"如图1所示，";

// The line a generator builds from one claim. Each step rewrites it as the
// corresponding whole-text replacement would (matches taken left to right,
// replaced text not searched again), in storage that is reused from line to
// line; a step that finds nothing to replace copies nothing.
class DraftLine final {
public:
    // What a generator does to a claim's body, all but the leading "它".
    struct Rules {
        bool keepDigits = false;         // 「（12）」 becomes 「12」, else nothing
        bool independentMark = false;    // "一种" becomes "本实施例的"
        bool dropDescribed = false;      // "所述" goes
    };

    // The line becomes `body` rewritten by the generator's steps in their
    // order: the bracketed numerals, then "一种" and "所述" as `rules` ask,
    // then the three forms of the claims keyword. The texts of the steps
    // share no code unit, so a step finds in the text it is given what it
    // finds in `body`, unless an earlier step joined text together: into a
    // new claims keyword, or a keyword followed by "，" or "：" where `body`
    // has something else. A single pass doing all steps at once leaves both
    // cases to see in its line: a claims keyword, or a "，" or "：" it kept
    // right after a keyword it removed alone. It is taken when neither shows;
    // otherwise the steps run one by one.
    void set(QStringView body, Rules rules)
    {
        if (!setInOnePass(body, rules)) {
            setWithoutBracketedNumerals(body, rules.keepDigits);
            if (rules.independentMark)
                replaceAll(u"一种", u"本实施例的");
            if (rules.dropDescribed)
                replaceAll(u"所述", u"");
            deleteClaimsKeyword();
        }
    }

    // The line becomes `body` with every 「（」 digits 「）」 replaced: by
    // nothing, or by its digits when `keepDigits` (the matches of
    // "（[0-9]+）" and "(（)([0-9]+)(）)" with "$2").
    void setWithoutBracketedNumerals(QStringView body, bool keepDigits)
    {
        m_line.resize(body.size());
        QChar* out = m_line.data();
        qsizetype copied = 0;
        for (qsizetype open = body.indexOf(u'（'); open >= 0; open = body.indexOf(u'（', open + 1)) {
            qsizetype end = open + 1;
            while (end < body.size() && IsAsciiDigit(body[end]))
                ++end;
            if (end == open + 1 || end >= body.size() || body[end] != u'）')
                continue;
            out = Put(out, body.sliced(copied, open - copied));
            if (keepDigits)
                out = Put(out, body.sliced(open + 1, end - open - 1));
            copied = end + 1;
            open = end;
        }
        out = Put(out, body.sliced(copied));
        m_line.truncate(out - m_line.constData());
    }

    void replaceAll(QStringView find, QStringView replacement)
    {
        const QStringView line(m_line);
        m_found.clear();
        for (qsizetype at = IndexOf(line, find); at >= 0; at = IndexOf(line, find, at + find.size()))
            m_found.push_back(at);
        if (m_found.empty())
            return;
        m_spare.resize(line.size() + static_cast<qsizetype>(m_found.size()) * (replacement.size() - find.size()));
        QChar* out = m_spare.data();
        qsizetype copied = 0;
        for (const qsizetype at : m_found) {
            out = Put(out, line.sliced(copied, at - copied));
            out = Put(out, replacement);
            copied = at + find.size();
        }
        Put(out, line.sliced(copied));
        std::swap(m_line, m_spare);
    }

    // Removes the three forms of the claims keyword, longest first, so the
    // punctuation that follows it goes with it.
    void deleteClaimsKeyword()
    {
        // All three need the bare keyword: without it, none changes anything.
        if (!Contains(m_line, u"其特征在于"))
            return;
        replaceAll(u"其特征在于，", u"");
        replaceAll(u"其特征在于：", u"");
        replaceAll(u"其特征在于", u"");
    }

    QString& text() { return m_line; }

private:
    // The single pass of set(); false when its line may differ from the
    // steps' (see there).
    bool setInOnePass(QStringView body, Rules rules)
    {
        constexpr QStringView Implementation = u"本实施例的";
        const qsizetype n = body.size();
        // "一种" grows by three code units.
        m_line.resize(rules.independentMark ? n + n / 2 * 3 : n);
        const QChar* d = body.data();
        QChar* out = m_line.data();
        bool keptKeywordStart = false;  // a "其" stayed
        bool afterBareKeyword = false;  // a keyword without "，" or "：" went just before
        qsizetype i = 0;
        while (i < n) {
            const char16_t c = d[i].unicode();
            // Most code units start no step: one test without branches
            // sends them straight to the copy.
            if ((c == u'（') | (c == u'其') | (rules.independentMark & (c == u'一'))
                | (rules.dropDescribed & (c == u'所'))) [[unlikely]] {
                switch (c) {
                case u'（': {
                    qsizetype end = i + 1;
                    while (end < n && IsAsciiDigit(d[end]))
                        ++end;
                    if (end > i + 1 && end < n && d[end] == u'）') {
                        if (rules.keepDigits) {
                            out = Put(out, body.sliced(i + 1, end - i - 1));
                            afterBareKeyword = false;
                        }
                        i = end + 1;
                        continue;
                    }
                    break;
                }
                case u'一':
                    if (rules.independentMark && i + 1 < n && d[i + 1] == u'种') {
                        out = Put(out, Implementation);
                        afterBareKeyword = false;
                        i += 2;
                        continue;
                    }
                    break;
                case u'所':
                    if (rules.dropDescribed && i + 1 < n && d[i + 1] == u'述') {
                        i += 2;
                        continue;
                    }
                    break;
                case u'其':
                    if (body.sliced(i).startsWith(ClaimsKeyword)) {
                        i += ClaimsKeyword.size();
                        if (i < n && (d[i] == u'，' || d[i] == u'：'))
                            ++i;
                        else
                            afterBareKeyword = true;
                        continue;
                    }
                    keptKeywordStart = true;
                    break;
                default:
                    break;
                }
            }
            if (afterBareKeyword) [[unlikely]] {
                if (d[i] == u'，' || d[i] == u'：')
                    return false;
                afterBareKeyword = false;
            }
            *out++ = d[i++];
        }
        m_line.truncate(out - m_line.constData());
        return !keptKeywordStart || !Contains(m_line, ClaimsKeyword);
    }

    static QChar* Put(QChar* out, QStringView text)
    {
        return std::copy(text.begin(), text.end(), out);
    }

    QString m_line;
    QString m_spare;
    std::vector<qsizetype> m_found;  // where replaceAll found its text
};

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
        line.set(sentence.body, {});
        if (sentence.independent) {
            AppendLine(out, line.text());
            afterIndependent = true;
            continue;
        }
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
    QString out(EmbodimentOpening.toString());
    if (sentences.empty())
        return out;
    out.reserve(documentText.size() + documentText.size() / 4 + 64);

    DraftLine line;
    QString previousDependentLine;
    for (const ClaimSentence& sentence : sentences) {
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
