#pragma once

#include <QString>
#include <QStringView>

namespace vorlane {

// The two draft generators. Each takes the editor's document text (CR LF
// line breaks; trimmed here again) and returns the exact clipboard text:
// every line ended by CR LF, the empty output the empty text. Both read the
// claims through the claim frame (core/ClaimFrame.h) and drop a dependent
// claim's line that equals the line of the most recent earlier dependent
// claim, even with independent claims in between.

// "发明内容": bracketed ASCII numerals 「（1）」 and the phrase "其特征在于"
// removed; "作为上述技术方案的进一步改进：" opens each run of dependent
// claims that follows an independent claim.
QString GenerateSummary(QStringView documentText);

// "具体实施方式": opened by "如图1所示，"; numerals keep their digits and lose
// their brackets, "所述" and "其特征在于" are removed, an independent claim's
// "一种" becomes "本实施例的" and a dependent line's leading "它" becomes
// "本实施例".
QString GenerateEmbodiment(QStringView documentText);

}  // namespace vorlane
