#include "core/text/Numbers.h"

#include "core/text/CharClass.h"
#include "core/text/CharSet.h"
#include "core/text/TextOps.h"

#include <string>

namespace vorlane {

namespace {

bool StartsWith(QStringView s, std::u16string_view word)
{
    return s.size() >= static_cast<qsizetype>(word.size())
           && s.first(static_cast<qsizetype>(word.size()))
                  == QStringView(word.data(), static_cast<qsizetype>(word.size()));
}

// Units and classifiers after a numeral, and words that start like one but
// are none (「支架2根部」).
constexpr std::u16string_view UnitWords[] = {
    u"分钟", u"小时", u"毫米", u"厘米", u"分米", u"千米", u"微米", u"纳米",   u"公里",
    u"千克", u"公斤", u"毫克", u"毫升", u"英寸", u"平方", u"立方", u"摄氏度", u"伏特",
    u"瓦特", u"安培", u"赫兹", u"牛顿", u"焦耳", u"千瓦", u"兆帕", u"转每分", u"转/分",
};
constexpr std::u16string_view UnitUnits = u"个倍只根条块台次层片组种颗粒张度秒年米吨℃°%‰％㎡㎜㎝㎏㎎㎞㎖";
constexpr std::u16string_view NotUnits[] = {
    u"只有", u"只能", u"只要", u"只需", u"只是", u"根部", u"根据", u"条形", u"条状", u"块状", u"台阶", u"台面", u"次级",
    u"层叠", u"层压", u"片状", u"组成", u"组装", u"组合", u"组件", u"张紧", u"张开", u"张力", u"度过", u"米字",
};

// What joins two numbers into one quantity, besides the range marks.
bool IsNumberJoin(QChar c)
{
    return c == u'.' || c == u'．' || c == u'/' || c == u'：' || c == u':' || c == u'×' || c == u'*';
}

bool JoinsNumbers(QChar c, bool dashIsRange)
{
    return IsNumberJoin(c) || IsRangeWord(c) || (IsRangeMark(c) && (dashIsRange || !IsDash(c)));
}

// After a figure number: the joins of a list (、 和 及 与 或 ， 以及) and of a
// range (the range marks, 至, 到), each followed by 图 or not.
FigureJoin FigureJoinAt(QStringView text, qsizetype i, qsizetype* after)
{
    if (i >= text.size())
        return FigureJoin::First;
    const QChar c = text[i];
    qsizetype j = i + 1;
    FigureJoin join = FigureJoin::First;
    if (IsListJoin(c))
        join = FigureJoin::List;
    else if (IsRangeMark(c) || IsRangeWord(c))
        join = FigureJoin::Range;
    else if (text.sliced(i).startsWith(u"以及"))
        join = FigureJoin::List, j = i + 2;
    if (join == FigureJoin::First)
        return join;
    if (j < text.size() && IsBlank(text[j]))
        ++j;
    if (j < text.size() && text[j] == u'图')
        ++j;
    else if (c == u'，')
        return FigureJoin::First;  // 「图1，3个」: a comma joins only 「，图3」
    if (j < text.size() && IsBlank(text[j]))
        ++j;
    if (j >= text.size() || !IsAsciiDigit(text[j]))
        return FigureJoin::First;
    *after = j;
    return join;
}

}  // namespace

bool StartsWithUnit(QStringView text, qsizetype at)
{
    // The first code units of every unit word and of every word that only
    // looks like one, so that most numerals are decided by one lookup.
    static const CharSet firsts = [] {
        std::u16string starts(UnitUnits);
        for (const std::u16string_view word : UnitWords)
            starts.push_back(word.front());
        for (const std::u16string_view word : NotUnits)
            starts.push_back(word.front());
        return CharSet{std::u16string_view(starts)};
    }();
    if (at >= text.size() || !firsts.has(text[at].unicode()))
        return false;
    const QStringView rest = text.sliced(at, std::min<qsizetype>(4, text.size() - at));
    for (const std::u16string_view word : NotUnits) {
        if (StartsWith(rest, word))
            return false;
    }
    for (const std::u16string_view word : UnitWords) {
        if (StartsWith(rest, word))
            return true;
    }
    static const CharSet units{UnitUnits};
    return units.has(rest.front().unicode());
}

bool MayFollowLabel(QChar c)
{
    static const CharSet set = [] {
        std::u16string units(UnitUnits);
        for (const std::u16string_view word : UnitWords)
            units.push_back(word.front());
        for (char16_t c = 0; c < 0xFFFF; ++c) {
            if (IsLatinLetter(QChar(c)) || IsDash(QChar(c)) || IsPrime(QChar(c)) || IsRangeMark(QChar(c))
                || IsRangeWord(QChar(c)) || IsNumberJoin(QChar(c)))
                units.push_back(c);
        }
        return CharSet{std::u16string_view(units), u"’"};
    }();
    return set.has(c.unicode());
}

bool FollowedByNumber(QStringView text, qsizetype i, bool dashIsRange)
{
    if (i + 1 >= text.size() || !JoinsNumbers(text[i], dashIsRange))
        return false;
    qsizetype j = i + 1;
    if (j < text.size() && IsBlank(text[j]))
        ++j;
    return j < text.size() && IsAsciiDigit(text[j]);
}

bool PrecededByNumber(QStringView text, qsizetype start, bool dashIsRange)
{
    qsizetype j = start - 1;
    if (j >= 0 && IsBlank(text[j]))
        --j;
    return j >= 1 && JoinsNumbers(text[j], dashIsRange) && IsAsciiDigit(text[j - 1]);
}

bool MayPrecedeQuantity(QChar c)
{
    static const CharSet set = [] {
        std::u16string joins;
        for (char16_t c = 0; c < 0xFFFF; ++c) {
            if (IsBlank(QChar(c)) || IsRangeMark(QChar(c)) || IsRangeWord(QChar(c)) || IsNumberJoin(QChar(c)))
                joins.push_back(c);
        }
        return CharSet{std::u16string_view(joins)};
    }();
    return set.has(c.unicode());
}

bool IsQuantity(QStringView text, qsizetype start, qsizetype end, bool dashIsRange)
{
    // Nearly every numeral stands between two characters that can make it
    // no quantity: one look at each.
    const bool before = start > 0 && MayPrecedeQuantity(text[start - 1]);
    const bool after = end < text.size() && MayFollowLabel(text[end]);
    if (before && PrecededByNumber(text, start, dashIsRange))
        return true;
    if (!after)
        return false;
    return IsLatinOrDigit(text[end]) || FollowedByNumber(text, end, dashIsRange) || StartsWithUnit(text, end);
}

qsizetype ReadFigureReference(QStringView text, qsizetype at, const std::function<void(const WrittenFigure&)>& onFigure)
{
    qsizetype i = at + 1;
    if (i < text.size() && IsBlank(text[i]))
        ++i;
    if (i >= text.size() || !IsAsciiDigit(text[i]))
        return at + 1;
    WrittenFigure figure;
    figure.begin = at;
    for (;;) {
        qsizetype e = i;
        while (e < text.size() && IsAsciiDigit(text[e]))
            ++e;
        figure.digits = i;
        figure.digitsEnd = e;
        if (e < text.size() && IsLatinLetter(text[e]) && !(e + 1 < text.size() && IsLatinLetter(text[e + 1])))
            ++e;
        figure.end = e;
        // A number after a list join that is a quantity (「图1、3个」) ends the list.
        if (figure.join != FigureJoin::First && StartsWithUnit(text, e))
            return i;
        onFigure(figure);
        qsizetype next = 0;
        const FigureJoin join = FigureJoinAt(text, e, &next);
        if (join == FigureJoin::First)
            return e;
        // A listed figure stands where its 图 or its number is written.
        qsizetype begin = next;
        if (begin > e && IsBlank(text[begin - 1]))
            --begin;
        if (begin > e && text[begin - 1] == u'图')
            --begin;
        figure.begin = begin;
        figure.join = join;
        i = next;
    }
}

}  // namespace vorlane
