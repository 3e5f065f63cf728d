#pragma once

#include "documents/DocumentRead.h"
#include "documents/InputLimits.h"

#include <QByteArray>

namespace vorlane {

// Reads the text of a Word document (.docx) held in `bytes`: the body of
// word/document.xml, in document order.
// - Each paragraph is one line; line breaks (w:br of any type, w:cr) break
//   the line, w:tab gives a tab.
// - A table row is one line whose cells are separated by tabs, and a
//   paragraph break inside a cell breaks the line: what Word itself puts on
//   the clipboard as plain text, so that opening a file gives what pasting
//   its text would.
// - Tracked changes show as accepted: inserted and moved-to text stays,
//   deleted and moved-from text is dropped. Field instructions are dropped,
//   field results stay. A w:sym gives the character it names. Headers,
//   footers, footnotes and comments, kept in other parts, are not read.
// `maxTextSize` bounds the unpacked size of word/document.xml (a zip bomb
// is refused as TooLarge, not unpacked). Its XML is read as it is unpacked,
// never held whole, and `admit` is told its bytes as they are unpacked:
// memory grows with the text (two bytes a unit) and the
// file, and the XML reader's own stays under XmlParserMemoryBudget, whatever
// the markup (a deeper nesting or a longer tag than that allows is TooLarge).
// A damaged archive or XML gives Damaged, a password-protected document
// Encrypted, a Word 97-2003 .doc Unsupported, a file that is no zip archive
// at all NotWordDocument. A NUL character in the text gives NotText and bytes
// not valid in UTF-8 InvalidBytes, both with their offset in
// word/document.xml, as the text reader refuses them. Lines end in LF and no
// line break ends the text.
DocumentRead ReadDocx(const QByteArray& bytes, qint64 maxTextSize = DefaultMaxInputSize,
                      const InputAdmission& admit = {});

// True when `bytes` start as a zip archive or an OLE compound file does:
// the two containers a Word document comes in
// (.docx; .doc or an encrypted .docx).
bool LooksLikeWordFile(const QByteArray& bytes);

}  // namespace vorlane
