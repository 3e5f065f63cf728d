// Legend recognition and the legend paragraph finder over any text, and the
// mode read from its form: every span lies in the text, every row reads
// back from its written form, a legend given in any form reads as one of
// the two readers reads it.
#include "core/legend/LegendForm.h"
#include "core/legend/LegendParagraph.h"
#include "core/legend/LegendRecognition.h"
#include "core/legend/LegendText.h"
#include "core/text/DocumentMode.h"
#include "core/text/Labels.h"
#include "fuzz/FuzzInput.h"

#include <cstddef>
#include <cstdint>

using namespace vorlane;

namespace {

// A zero length at the very end passes; offset equal to text.size() with length 0 is within.
bool Within(QStringView text, qsizetype offset, qsizetype length)
{
    return offset >= 0 && length >= 0 && offset + length <= text.size();
}

// Shared by the recognizer and the paragraph finder. Each doubt must name an existing row, point
// into the text and carry a message.
void CheckDoubts(QStringView text, const LegendTable& rows, const std::vector<LegendDoubt>& doubts)
{
    for (const LegendDoubt& doubt : doubts) {
        fuzz::Require(rows.isValidIndex(doubt.row), "a doubt names a row");
        fuzz::Require(Within(text, doubt.offset, doubt.length), "a doubt's place lies in the text");
        fuzz::Require(!doubt.message.isEmpty(), "a doubt says why");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = fuzz::FuzzText(data, size);

    const RecognizedLegend recognized = RecognizeLegendWithDoubts(text);
    // Reading with doubts must give the same rows as the plain recognizer.
    fuzz::Require(recognized.rows == RecognizeLegend(text), "the rows with doubts are the rows");
    fuzz::Require(recognized.places.size() == static_cast<size_t>(recognized.rows.rowCount()), "a place per row");
    for (const RowPlace& place : recognized.places)
        fuzz::Require(Within(text, place.offset, place.length), "a row's place lies in the text");
    CheckDoubts(text, recognized.rows, recognized.doubts);
    // The recognized rows are written out and read back by the plain-text reader, which must give
    // one row per recognized place.
    fuzz::Require(ReadLegendText(WriteRecognizedLegend(recognized.rows)).rows().size() == recognized.places.size(),
                  "every row reads back from the written form");
    for (const LegendEntry& row : recognized.rows)
        fuzz::Require(ClassifyLabel(row.numeral) != LabelKind::Other, "a numeral is a label or none");

    const GivenLegend given = ReadLegendInAnyForm(text);
    // given.recognized tells which reader produced the legend, and its rows must equal that
    // reader's rows for the same text.
    fuzz::Require(given.legend == (given.recognized ? recognized.rows : ReadLegendText(text)),
                  "a given legend reads as one of the two readers reads it");

    const LegendParagraph found = FindLegendParagraph(text);
    if (found.found) {
        // The paragraph index starts at 1, and its offset and length must lie in the text.
        fuzz::Require(found.span.index >= 1 && Within(text, found.span.offset(), found.span.length),
                      "the legend paragraph lies in the text");
        fuzz::Require(found.text == text.sliced(found.span.offset(), found.span.length), "its text is its span");
        fuzz::Require(!found.legend.isEmpty(), "a legend paragraph has rows");
        CheckDoubts(text, found.legend, found.doubts);
    } else {
        fuzz::Require(found.legend.isEmpty() && found.doubts.empty(), "no paragraph, no rows");
    }

    const ModeReading mode = ReadDocumentMode(text, true);
    // Reading the mode from the text alone never yields the Chosen basis.
    fuzz::Require(mode.basis != ModeBasis::Chosen, "no mode is chosen here");
    return 0;
}
