#include "core/drafts/DraftLine.h"

#include "core/text/DocumentText.h"
#include "core/text/TextOps.h"

#include <algorithm>
#include <utility>

namespace vorlane {

namespace {

QChar* Put(QChar* out, QStringView text)
{
    return std::copy(text.begin(), text.end(), out);
}

}  // namespace

void DraftLine::set(QStringView body, Rules rules)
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
void DraftLine::setWithoutBracketedNumerals(QStringView body, bool keepDigits)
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

void DraftLine::replaceAll(QStringView find, QStringView replacement)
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
void DraftLine::deleteClaimsKeyword()
{
    // All three need the bare keyword: without it, none changes anything.
    if (!Contains(m_line, u"其特征在于"))
        return;
    replaceAll(u"其特征在于，", u"");
    replaceAll(u"其特征在于：", u"");
    replaceAll(u"其特征在于", u"");
}

// The single pass of set(); false when its line may differ from the
// steps' (see there).
bool DraftLine::setInOnePass(QStringView body, Rules rules)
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
        const bool startsStep =
            (c == u'（') | (c == u'其') | (rules.independentMark & (c == u'一')) | (rules.dropDescribed & (c == u'所'));
        if (startsStep) [[unlikely]] {
            switch (c) {
            case u'（': {
                qsizetype end = i + 1;
                while (end < n && IsAsciiDigit(d[end]))
                    ++end;
                if (end > i + 1 && end < n && d[end] == u'）') {
                    if (rules.keepDigits) {
                        out = Put(out, body.sliced(i + 1, end - i - 1));
                        afterBareKeyword = false;
                    } else if (out != m_line.data() && end + 1 < n) {
                        // Taking the numeral out joins what stood around it:
                        // a "所述" or "一种" made so is for the steps to see.
                        const char16_t before = out[-1].unicode();
                        const char16_t after = d[end + 1].unicode();
                        if ((rules.dropDescribed && before == u'所' && after == u'述')
                            || (rules.independentMark && before == u'一' && after == u'种'))
                            return false;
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
            default: break;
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

}  // namespace vorlane
