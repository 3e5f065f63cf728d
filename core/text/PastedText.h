#pragma once

#include <QString>
#include <QStringView>

#include <vector>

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

// Where units of PastedText(text) come from: for each of `pastedIndexes`
// (0-based into the pasted text, ascending), the 0-based index in `text` of
// the unit it was made from; both halves of a CR LF made from one line break
// come from that break. An index at or past the pasted text's end gives
// text.size(). Cost: linear in the text and the indexes.
std::vector<qsizetype> PastedTextSources(QStringView text, const std::vector<qsizetype>& pastedIndexes);

}  // namespace vorlane
