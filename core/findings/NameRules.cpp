#include "core/findings/NameRules.h"

#include "core/text/CharClass.h"
#include "core/text/CharSet.h"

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
    return (qualifiers.has(x.unicode()) && qualifiers.has(y.unicode())) || (IsLatinOrDigit(x) && IsLatinOrDigit(y));
}

}  // namespace vorlane::findings
