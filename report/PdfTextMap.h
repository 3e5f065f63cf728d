#pragma once

#include <QByteArray>
#include <QHash>

class QRawFont;

namespace vorlane {

// Text taken out of a PDF (search, copy, screen readers) comes from each
// font's ToUnicode map, which Qt's PDF writer builds by giving every glyph
// the lowest code point the font draws with it. CJK fonts draw a Kangxi or
// CJK radical (⽀ U+2F40, ⻓ U+2ED3) with the same glyph as its ideograph
// (支 U+652F, 长 U+957F), so 「支架」 and 「长度」 would read back as radicals.
// These two functions put the ideographs back.

// The code points from U+2E80 to U+4DBF that `font` draws with the glyph of
// a CJK unified ideograph (U+4E00 to U+9FFF), each mapped to the first such
// ideograph.
QHash<char16_t, char16_t> SharedGlyphIdeographs(const QRawFont& font);

// Rewrites, in place, the targets of the ToUnicode maps in `pdf` (the
// sections between "begincmap" and "endcmap") that are single code units
// found in `map`. Each four-digit hex target is replaced by four digits, so
// the file keeps its length and every offset in it. Returns how many targets
// changed. Maps written in a compressed stream are not seen.
int RemapToUnicode(QByteArray& pdf, const QHash<char16_t, char16_t>& map);

}  // namespace vorlane
