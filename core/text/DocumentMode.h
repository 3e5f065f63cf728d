#pragma once

#include "core/text/DocumentText.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace vorlane {

// What decided the mode a text is read in.
enum class ModeBasis {
    Keyword,              // 其特征在于 in the text, or not (the program's own rule)
    ClaimForm,            // numbered claims: a first claim 「1.一种…」 or claims 「N.根据权利要求M…」
    DescriptionHeadings,  // headings of a description (技术领域, 具体实施方式 …)
    Chosen,               // given by the user (--mode, the window's choice)
};

struct ModeReading {
    DocumentMode mode = DocumentMode::Description;
    ModeBasis basis = ModeBasis::Keyword;
    friend bool operator==(const ModeReading&, const ModeReading&) = default;
};

// The mode of a document text.
//  - `chosen`: that mode (basis Chosen).
//  - `byForm` false: DocumentModeOf, the keyword rule.
//  - `byForm`: a text with a heading line of a description section
//    (SectionOfHeadingLine) is a description even if it quotes 其特征在于;
//    otherwise claims by their form: a first line that is claim 1 opening
//    an independent claim (「1.一种…」), or a numbered line that opens a
//    dependent claim (「2.根据权利要求1所述的…」); otherwise the keyword rule.
// One pass over the text; only line starts are looked at closely.
ModeReading ReadDocumentMode(QStringView text, bool byForm, std::optional<DocumentMode> chosen = std::nullopt);

// The mode as the drafter reads it: "权利要求书" or "说明书".
QString ModeCaption(DocumentMode mode);

// The same with how it was
// decided when not by the keyword: 「权利要求书（按编号格式识别）」,
// 「说明书（按章节标题识别）」, 「权利要求书（指定）」.
QString ModeReadingCaption(const ModeReading& reading);

// The mode's word for the command line's and the batch's JSON: "claims" or
// "description"; and back (nothing for any other word).
QString ModeWord(DocumentMode mode);
std::optional<DocumentMode> ModeOfWord(QStringView word);

}  // namespace vorlane
