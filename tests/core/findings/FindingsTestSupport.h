#pragma once

#include "core/findings/Findings.h"
#include "core/legend/LegendText.h"
#include "core/text/PastedText.h"

#include <QString>

#include <string>
#include <vector>

namespace vorlane::test {

// A finding in one line: "kind numeral name expected @place|place", each
// place as the text it covers.
inline std::string Summary(QStringView text, const Finding& f)
{
    QString out = FindingKindName(f.kind) + u' ' + f.numeral + u' ' + f.name + u' ' + f.expected + QStringLiteral(" @");
    for (size_t k = 0; k < f.places.size(); ++k) {
        if (k > 0)
            out += u'|';
        out += text.sliced(f.places[k].index - 1, f.places[k].length);
    }
    return out.toStdString();
}

// The findings of a text pasted into the editor, against a legend in the
// program's format (empty: no legend), in their order.
inline std::vector<std::string> Summaries(const QString& pasted, const QString& legendText,
                                          const FindingsOptions& options = {})
{
    const QString text = PastedText(pasted);
    const LegendTable legend = legendText.isEmpty() ? LegendTable() : ReadLegendText(legendText);
    std::vector<std::string> out;
    for (const Finding& f : FindFindings(text, DocumentModeOf(text), legend, options).findings)
        out.push_back(Summary(text, f));
    return out;
}

}  // namespace vorlane::test
