#include "core/findings/NameRules.h"

#include "core/text/CharClass.h"
#include "core/text/CharSet.h"

#include <string_view>

namespace vorlane::findings {

namespace {

// Ideographs that tell two parts of one kind apart: 第一/第二, 上/下 ….
constexpr std::u16string_view Qualifiers =
    u"一二三四五六七八九十上下左右前后内外顶底首尾主副正反进出入大小长短高低横纵竖甲乙丙丁东南西北单双始终";

}  // namespace

bool NamesConflict(QStringView a, QStringView b)
{
    static const CharSet qualifiers{Qualifiers};
    a = WithoutLeadingVerb(a);
    b = WithoutLeadingVerb(b);
    if (a.endsWith(b) || b.endsWith(a))
        return false;
    qsizetype common = 0;
    while (common < a.size() && common < b.size() && a[a.size() - 1 - common] == b[b.size() - 1 - common])
        ++common;
    if (common < 2)
        return true;
    // Two wordings of one part: the same start and end, something else
    // between (接收器磁屏蔽构件, 接收器屏蔽构件).
    if (a.front() == b.front())
        return true;
    // Qualifiers, or letters and digits of a designation (LED光源, UV光源).
    const QChar x = a[a.size() - 1 - common];
    const QChar y = b[b.size() - 1 - common];
    if ((qualifiers.has(x.unicode()) && qualifiers.has(y.unicode())) || (IsLatinOrDigit(x) && IsLatinOrDigit(y)))
        return true;
    // A word of two changed before a shared ending of two (操作面板,
    // 控制面板), unless a qualifier is changed or the ending is a part of an
    // owner (底座外表面, 壳体外表面 end in more than two alike).
    if (a.size() != 4 || b.size() != 4 || common != 2)
        return false;
    static constexpr std::u16string_view OwnedEndings[] = {u"表面", u"边缘", u"端面", u"侧面", u"内壁", u"外壁",
                                                           u"侧壁", u"顶部", u"底部", u"端部", u"一端", u"一侧",
                                                           u"两端", u"两侧", u"中部", u"内腔", u"外侧", u"内侧"};
    const QStringView ending = a.last(2);
    for (const std::u16string_view owned : OwnedEndings) {
        if (ending == QStringView(owned.data(), static_cast<qsizetype>(owned.size())))
            return false;
    }
    for (qsizetype k = 0; k < 2; ++k) {
        if (!IsHanUnit(a[k]) || !IsHanUnit(b[k]) || qualifiers.has(a[k].unicode()) || qualifiers.has(b[k].unicode()))
            return false;
    }
    return true;
}

}  // namespace vorlane::findings
