#pragma once

#include <QString>
#include <QStringView>

namespace vorlane {

// The line breaks of a text as the editor keeps them once the text has been
// put into it: CR LF, a lone CR, a lone LF, the paragraph separator U+2029
// and the line separator U+2028 each become one CR LF, and so do the
// noncharacters U+FDD0 and U+FDD1, which the editor takes as frame marks and
// turns into breaks. Nothing else changes.
QString EditorLineBreaks(QStringView text);

// The document text that pasting `text` into the empty editor leaves: its
// line breaks as above, then the normalisation of every edit (NormalizeText).
QString PastedText(QStringView text);

}  // namespace vorlane
