// The legend reader over any text: one row per item, each split at its
// first "、" with nothing lost.
#include "core/legend/LegendText.h"
#include "fuzz/FuzzInput.h"

#include <cstddef>
#include <cstdint>

using namespace vorlane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Reads the bytes as UTF-16 text.
    const QString text = fuzz::Utf16Text(data, size);
    // The split items are the reference the table is checked against, row for row.
    const QStringList items = SplitLegendItems(text);
    const LegendTable legend = ReadLegendText(text);
    fuzz::Require(legend.rowCount() == items.size(), "one row per item");
    for (int r = 0; r < legend.rowCount(); ++r) {
        const LegendEntry& row = legend.row(r);
        const QString& item = items[r];
        // Only the first 、 splits; "10、a、b" gives numeral "10" and name "a、b".
        if (item.contains(u'、'))
            fuzz::Require(row.numeral + u'、' + row.name == item && !row.numeral.contains(u'、'),
                          "numeral before the first 、, name after it");
        else
            fuzz::Require(row.numeral.isEmpty() && row.name == item, "an item without 、 is all name");
    }
    // The written form is produced only so the writer runs on every table; its result is not
    // checked.
    WriteLegendText(legend);
    return 0;
}
