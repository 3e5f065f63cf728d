// Normalisation over any text against its definitions: NormalizeText is
// NormalizePass repeated until nothing changes, PastedText is that of the
// editor's line breaks, and DiffEdit's one replacement turns one into the
// other.
#include "core/text/Normalize.h"
#include "core/text/PastedText.h"
#include "fuzz/FuzzInput.h"

#include <cstddef>
#include <cstdint>

using namespace vorlane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = fuzz::Utf16Text(data, size);
    QString repeated = NormalizePass(text);
    for (QString next = NormalizePass(repeated); next != repeated; next = NormalizePass(repeated))
        repeated = next;
    const QString normalized = NormalizeText(text);
    fuzz::Require(normalized == repeated, "NormalizeText is NormalizePass until nothing changes");
    fuzz::Require(IsNormalized(text) == (normalized == text), "IsNormalized agrees with NormalizeText");
    fuzz::Require(PastedText(text) == NormalizeText(EditorLineBreaks(text)), "PastedText normalises the line breaks");

    const TextEdit edit = DiffEdit(text, normalized);
    fuzz::Require(edit.start >= 0 && edit.removed >= 0 && edit.start + edit.removed <= text.size(), "edit in range");
    QString edited = text;
    edited.replace(edit.start, edit.removed, edit.inserted);
    fuzz::Require(edited == normalized, "DiffEdit turns the text into its normal form");
    return 0;
}
