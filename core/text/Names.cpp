#include "core/text/Names.h"

#include "core/text/CharClass.h"
#include "core/text/CharSet.h"
#include "core/text/TextOps.h"

#include <algorithm>
#include <string>

namespace vorlane {

namespace {

bool In(char16_t c, std::u16string_view set)
{
    return set.find(c) != std::u16string_view::npos;
}

bool EndsWith(QStringView s, std::u16string_view word)
{
    return s.size() >= static_cast<qsizetype>(word.size())
           && s.sliced(s.size() - static_cast<qsizetype>(word.size()))
                  == QStringView(word.data(), static_cast<qsizetype>(word.size()));
}

bool StartsWith(QStringView s, std::u16string_view word)
{
    return s.size() >= static_cast<qsizetype>(word.size())
           && s.first(static_cast<qsizetype>(word.size()))
                  == QStringView(word.data(), static_cast<qsizetype>(word.size()));
}

// A run that ends with one of these takes a quantity or a position next, not
// a reference sign: 「为5」, 「大于2」, 「第1」, 「约3」, 「长度30」.
constexpr std::u16string_view QuantityEnd =
    u"第为于是有约共达至到和或及与等即各每了在以将被使其之的个述该仅只均都近余逾超过需要含括用如若当按此这少多"
    u"度径量率积距离压流数值差温速宽厚深长高";

// Words that take a quantity although their last character ends names too
// (温度计, 加速计): they are told by the character before.
constexpr std::u16string_view QuantityWords[] = {u"合计", u"共计", u"总计", u"累计", u"小计", u"约计", u"统计"};

// Names ending with these number things other than parts.
constexpr std::u16string_view OtherNumbered[] = {
    u"步骤", u"实施例", u"实施方式", u"权利要求", u"对比例", u"比较例", u"示例", u"例子", u"方案", u"方式", u"条件",
    u"公式", u"标记",   u"标号",     u"符号",     u"数字",   u"规格",   u"批次", u"样品", u"试样", u"阶段", u"工序",
    u"段落", u"章节",   u"页码",     u"实验",     u"试验",   u"表格",   u"附件", u"情形", u"情况", u"组别", u"类型",
    u"种类", u"版本",   u"模式",     u"图",       u"表",     u"式",     u"例",   u"号",   u"项",   u"页",   u"章",
    u"步",   u"批",     u"版",       u"则",       u"年",     u"月",     u"日",   u"时",   u"秒",   u"天",
};

// Words that stand between names: a name starts after the last of them.
constexpr std::u16string_view Separators[] = {
    u"所述", u"通过", u"包括", u"包含", u"设置", u"设有", u"具有", u"位于", u"置于", u"设于", u"装于",
    u"穿过", u"经过", u"使得", u"分别", u"以及", u"或者", u"并且", u"而且", u"其中", u"至少", u"若干",
    u"每个", u"各个", u"所在", u"之间", u"之中", u"能够", u"可以", u"用于", u"用来", u"以便",
};
constexpr std::u16string_view SeparatorUnits = u"该的与和及或在于将即并且其各每个以至到为是有使还也再均都当若等之经";

// A count word and a classifier (两个, 四根, 一对, 多组), unless 第 makes it
// part of a name (第一组弹簧).
constexpr std::u16string_view CountWords = u"一二两三四五六七八九十几多数";
constexpr std::u16string_view Classifiers = u"个根对组条块只件片套台层排列种类段节道处副";

template <size_t N>
CharSet LastUnits(const std::u16string_view (&words)[N], std::initializer_list<std::u16string_view> more = {})
{
    std::u16string last;
    for (const std::u16string_view word : words)
        last.push_back(word.back());
    for (const std::u16string_view part : more)
        last.append(part);
    return CharSet{std::u16string_view(last)};
}

// The end (exclusive) of the last separator in `run`, 0 when there is none.
qsizetype NameStart(QStringView run)
{
    // The code units a separator can end with, so that most places are
    // passed over in one lookup.
    static const CharSet ends = LastUnits(Separators, {SeparatorUnits, Classifiers, u"一"});
    static const CharSet separatorUnits{SeparatorUnits};
    static const CharSet classifiers{Classifiers};
    static const CharSet countWords{CountWords};
    const qsizetype n = run.size();
    for (qsizetype end = n - 1; end > 0; --end) {
        const char16_t c = run[end - 1].unicode();
        if (!ends.has(c))
            continue;
        // A separator ending at `end` (the name then starts there).
        const QStringView before = run.first(end);
        for (const std::u16string_view word : Separators) {
            if (word.back() == c && EndsWith(before, word))
                return end;
        }
        if (separatorUnits.has(c)) {
            // 个 of 第一个 and 一 of 第一 belong to the name.
            if (!(c == u'个' && end >= 3 && run[end - 3] == u'第'))
                return end;
        }
        if (classifiers.has(c) && end >= 2 && countWords.has(run[end - 2].unicode())
            && !(end >= 3 && run[end - 3] == u'第'))
            return end;
        // A lone 一 before a name (「装配一行星架」), not 第一, 统一, 唯一, 一体, 一字.
        if (c == u'一' && end < n - 1 && !(end >= 2 && In(run[end - 2].unicode(), u"第统唯"))
            && !In(run[end].unicode(), u"体字"))
            return end;
    }
    return 0;
}

}  // namespace

bool IsNameLetter(QChar c)
{
    return (ClassesOf(c) & (chars::Han | chars::Latin | chars::Roman)) != 0;
}

qsizetype PageFooterStart(QStringView text, qsizetype last)
{
    // CN 数字 字母 [数字] (权利要求书|说明书|说明书附图|说明书摘要|摘要附图) 数字 / 数字 页
    if (last < 0 || last >= text.size() || text[last] != u'页')
        return -1;
    const auto digit = [&](qsizetype i) { return i >= 0 && IsAsciiDigit(text[i]); };
    qsizetype i = last - 1;
    if (!digit(i))
        return -1;
    while (digit(i))
        --i;
    if (i < 0 || text[i] != u'/')
        return -1;
    --i;
    if (!digit(i))
        return -1;
    while (digit(i))
        --i;
    bool word = false;
    for (const std::u16string_view w :
         {std::u16string_view(u"权利要求书"), std::u16string_view(u"说明书附图"), std::u16string_view(u"说明书摘要"),
          std::u16string_view(u"摘要附图"), std::u16string_view(u"说明书")}) {
        const auto n = static_cast<qsizetype>(w.size());
        if (i + 1 - n >= 0 && text.sliced(i + 1 - n, n) == QStringView(w.data(), n)) {
            i -= n;
            word = true;
            break;
        }
    }
    if (!word)
        return -1;
    if (digit(i))
        --i;
    if (i < 0 || !(text[i].unicode() >= u'A' && text[i].unicode() <= u'Z'))
        return -1;
    --i;
    const qsizetype digitsEnd = i;
    while (digit(i))
        --i;
    if (digitsEnd - i < 6 || i < 1 || text[i] != u'N' || text[i - 1] != u'C')
        return -1;
    return i - 1;
}

BackRun ReadBackRun(QStringView text, qsizetype end)
{
    BackRun run;
    char16_t chars[MaxRun];
    qsizetype offsets[MaxRun];
    int n = 0;
    qsizetype i = end - 1;
    const auto take = [&](qsizetype at) {
        chars[n] = text[at].unicode();
        offsets[n] = at;
        ++n;
    };
    while (i >= 0 && n < MaxRun) {
        const QChar c = text[i];
        if (c == u'页' && n > 0) {
            // A page footer of a converted document inside a name.
            const qsizetype footer = PageFooterStart(text, i);
            if (footer > 0 && IsHanUnit(text[footer - 1])) {
                i = footer - 1;
                continue;
            }
        }
        if (IsNameLetter(c)) {
            take(i--);
            continue;
        }
        // Digits beside a letter of the name (M8螺栓, 3D打印头).
        if (IsAsciiDigit(c) && n > 0) {
            qsizetype from = i;
            while (from > 0 && IsAsciiDigit(text[from - 1]))
                --from;
            const bool beside = IsLatinLetter(text[i + 1]) || (from > 0 && IsLatinLetter(text[from - 1]));
            if (!beside || n + (i - from + 1) > MaxRun)
                break;
            while (i >= from)
                take(i--);
            continue;
        }
        if (n > 0 && IsLineWrapGap(text, i)) {
            --i;
            continue;
        }
        break;
    }
    run.size = n;
    for (int k = 0; k < n; ++k) {
        run.chars[k] = chars[n - 1 - k];
        run.offsets[k] = offsets[n - 1 - k];
    }
    return run;
}

QStringView NameOfRun(QStringView run)
{
    static const CharSet quantityEnd{QuantityEnd};
    static const CharSet quantityWordEnds = LastUnits(QuantityWords);
    static const CharSet otherEnds = LastUnits(OtherNumbered);
    if (run.isEmpty() || quantityEnd.has(run.back().unicode()))
        return {};
    if (quantityWordEnds.has(run.back().unicode())) {
        for (const std::u16string_view word : QuantityWords) {
            if (EndsWith(run, word))
                return {};
        }
    }
    if (otherEnds.has(run.back().unicode())) {
        for (const std::u16string_view word : OtherNumbered) {
            if (word.back() == run.back().unicode() && EndsWith(run, word))
                return {};
        }
    }
    const QStringView name = run.sliced(NameStart(run));
    return name.size() >= 2 ? name : QStringView();
}

QStringView WithoutLeadingVerb(QStringView name)
{
    // Verbs that stand straight before the name of a part.
    static constexpr std::u16string_view Verbs[] = {
        u"靠近", u"远离", u"穿设", u"穿出", u"伸入", u"伸出", u"插入", u"套设", u"套装", u"贯穿", u"朝向", u"背离",
        u"抵接", u"抵靠", u"贴合", u"覆盖", u"包覆", u"容纳", u"围绕", u"环绕", u"接触", u"啮合", u"卡接", u"铰接",
        u"焊接", u"连接", u"连通", u"固定", u"固接", u"安装", u"装配", u"驱动", u"带动", u"推动", u"支撑", u"承载",
        u"设置", u"开设", u"形成", u"构成", u"夹持", u"压紧", u"配合", u"对准", u"正对", u"相对",
    };
    // Most names start with no verb's first ideograph: one test for them.
    static const CharSet firsts = [] {
        std::u16string units;
        for (const std::u16string_view verb : Verbs)
            units += verb.front();
        return CharSet{units};
    }();
    if (name.size() < 4 || !firsts.has(name.front().unicode()))
        return name;
    for (const std::u16string_view verb : Verbs) {
        const auto n = static_cast<qsizetype>(verb.size());
        if (name.size() >= n + 2 && StartsWith(name, verb))
            return name.sliced(n);
    }
    return name;
}

bool ContainsName(QStringView text, QStringView name)
{
    if (name.isEmpty())
        return false;
    for (qsizetype at = text.indexOf(name.front()); at >= 0; at = text.indexOf(name.front(), at + 1)) {
        qsizetype i = at;
        qsizetype k = 0;
        while (k < name.size() && i < text.size()) {
            if (k > 0 && IsLineWrapGap(text, i)) {
                ++i;
                continue;
            }
            if (text[i] != name[k])
                break;
            ++i;
            ++k;
        }
        if (k == name.size())
            return true;
    }
    return false;
}

bool NameEndsAt(QStringView text, qsizetype end, QStringView name)
{
    // Written straight, as nearly always.
    const qsizetype size = name.size();
    if (size <= end) {
        const QChar* t = text.data() + end - size;
        const QChar* m = name.data();
        qsizetype k = 0;
        while (k < size && t[k] == m[k])
            ++k;
        if (k == size)
            return true;
    }
    // With line-wrap spaces read through.
    qsizetype i = end - 1;
    for (qsizetype k = name.size() - 1; k >= 0; --k, --i) {
        if (i < 0)
            return false;
        if (k < name.size() - 1 && IsLineWrapGap(text, i))
            --i;
        if (i < 0 || text[i] != name[k])
            return false;
    }
    return true;
}

}  // namespace vorlane
