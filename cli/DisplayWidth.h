#pragma once

#include <QString>
#include <QStringView>

namespace vorlane {

// Terminal columns of one code point: 2 for East Asian Wide and Fullwidth
// characters (CJK ideographs, kana, hangul, full-width forms, "、", "。"…),
// 0 for combining marks and format characters, 1 for everything else.
int CodePointWidth(char32_t codePoint);

// Terminal columns of a text: the sum over its code points.
int DisplayWidth(QStringView text);

// The text made safe for one table cell: each C0 control character and DEL
// is shown as its Control Picture (tab as "␉", line feed as "␊").
QString CellText(QStringView text);

}  // namespace vorlane
