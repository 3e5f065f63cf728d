#pragma once

#include "core/legend/Tables.h"
#include "core/text/CheckOptions.h"
#include "core/text/DocumentText.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace vorlane {

// Taking a legend name from the document text.

// The arrow keys on the legend list: Left makes the name one character
// longer, Right one shorter.
enum class NameStep { Longer, Shorter };

// The name length the step asks for: the current name's length (untrimmed)
// plus or minus one, at least 1.
qsizetype WantedNameLength(QStringView currentName, NameStep step);

// TextIndex of the first occurrence of `numeral` that names are taken in
// front of, 0 when there is none.
// Claims mode: the "（" of the first "（" numeral "）" in the text, matched as
// literal text, so pattern characters in a numeral stand for themselves.
// Description mode: the first digit of the first digit run equal to the
// numeral that is not a figure number.
TextIndex NameAnchor(QStringView text, QStringView numeral);

// The `length` characters right before `anchor` (all of them from the start
// of the text when fewer stand there), line breaks included as CR LF.
QString TextBeforeAnchor(QStringView text, TextIndex anchor, qsizetype length);

// The new name after an arrow key, or nothing when the numeral has no
// anchor (the name then stays).
std::optional<QString> SteppedName(QStringView text, QStringView numeral, QStringView currentName, NameStep step);

// The new name after an arrow key as the check reads the text: the anchor is
// the first occurrence of the numeral (as NameAnchor finds them) inside the
// check's scope with at least one character before it on its line (a legend
// row such as 「1、底座」 offers no name), and the name is taken from that
// line only, never across a line break: fewer characters stand there than
// wanted gives them all. With the options all off (CheckOptions::Strict()),
// SteppedName above.
std::optional<QString> SteppedName(QStringView text, QStringView numeral, QStringView currentName, NameStep step,
                                   const CheckOptions& options);

// The numeral "添加标号名称" reads after a selection that ends at editor
// position `selectionEnd`: among the ten characters from there on, the
// characters from the second up to the first "）". The first character,
// normally the opening "（", is not examined. Empty when there is no "）"
// from the third character on.
QString NumeralAfterSelection(QStringView text, RichPosition selectionEnd);

// Gives `name` to every row whose numeral equals `numeral`; returns how many
// rows were named. An empty numeral names no row: it is what a selection
// without a bracketed numeral after it reads, not a numeral of the legend.
int NameRowsWithNumeral(LegendTable& legend, QStringView numeral, const QString& name);

}  // namespace vorlane
