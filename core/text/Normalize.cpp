#include "core/text/Normalize.h"

#include "core/text/TextOps.h"

namespace vorlane {

namespace {

constexpr char16_t FullComma = u'，';

// Replacements 1 to 5 and 7 map one character onto one character.
char16_t MapUnit(char16_t c)
{
    switch (c) {
    case u',': return FullComma;
    case u')': return u'）';
    case u'(': return u'（';
    case u':': return u'：';
    case u';': return u'；';
    case u'~': return u'～';
    default: return c;
    }
}

}  // namespace

QString NormalizePass(QStringView text)
{
    QString s = Trim(text);
    s = ReplaceAll(s, u",", u"，");
    s = ReplaceAll(s, u")", u"）");
    s = ReplaceAll(s, u"(", u"（");
    s = ReplaceAll(s, u":", u"：");
    s = ReplaceAll(s, u";", u"；");
    s = ReplaceAll(s, u"，，", u"，");
    s = ReplaceAll(s, u"~", u"～");
    return s;
}

// The passes only ever trim once (no replacement creates or removes a code
// unit of U+0020 or below), map the six ASCII characters, and halve runs of
// "，" until each run is a single "，". So the end result is: trim, map, and
// collapse every run of "，" into one. `dropped` hears of each unit of the
// trimmed text left out, by its index there.
template <typename Dropped>
QString Normalized(QStringView trimmed, Dropped&& dropped)
{
    QString out(trimmed.size(), Qt::Uninitialized);
    QChar* o = out.data();
    qsizetype n = 0;
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        const char16_t c = MapUnit(trimmed[i].unicode());
        if (c == FullComma && n > 0 && o[n - 1].unicode() == FullComma) {
            dropped(i);
            continue;
        }
        o[n++] = QChar(c);
    }
    out.truncate(n);
    return out;
}

QString NormalizeText(QStringView text)
{
    return Normalized(TrimView(text), [](qsizetype) {});
}

QString NormalizeText(QStringView text, std::vector<std::pair<qsizetype, qsizetype>>& dropped)
{
    dropped.clear();
    const QStringView trimmed = TrimView(text);
    const qsizetype offset = trimmed.data() - text.data();
    if (offset > 0)
        dropped.emplace_back(0, offset);
    QString out = Normalized(trimmed, [&](qsizetype i) {
        if (!dropped.empty() && dropped.back().second == offset + i)
            ++dropped.back().second;
        else
            dropped.emplace_back(offset + i, offset + i + 1);
    });
    if (const qsizetype end = offset + trimmed.size(); end < text.size())
        dropped.emplace_back(end, text.size());
    return out;
}

bool IsNormalized(QStringView text)
{
    if (!text.isEmpty() && (IsBlankUnit(text.front()) || IsBlankUnit(text.back())))
        return false;
    char16_t previous = 0;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (MapUnit(c) != c || (c == FullComma && previous == FullComma))
            return false;
        previous = c;
    }
    return true;
}

TextEdit DiffEdit(QStringView before, QStringView after)
{
    const qsizetype limit = qMin(before.size(), after.size());
    qsizetype prefix = 0;
    while (prefix < limit && before[prefix] == after[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < limit - prefix && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    // Keep surrogate pairs whole: an edit that starts or ends inside a pair
    // would put the editor's cursor between its halves.
    if (prefix > 0 && before[prefix - 1].isHighSurrogate())
        --prefix;
    if (suffix > 0 && before[before.size() - suffix].isLowSurrogate())
        --suffix;
    return TextEdit{prefix, before.size() - prefix - suffix,
                    after.sliced(prefix, after.size() - prefix - suffix).toString()};
}

}  // namespace vorlane
