#pragma once

#include "cli/CommandLine.h"
#include "core/legend/Tables.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

namespace vorlane {

// What applies to every document of a batch unless the document says
// otherwise.
struct BatchSettings final {
    enum class Legend {
        None,      // a document without its own legend has none (the check's empty-legend error)
        Given,     // the rows of --legend FILE
        FromText,  // the legend found in the document's text
    };
    Legend legend = Legend::None;
    LegendTable legendRows;  // Given: the rows, counts unset
    // Strict: the program's own legend reader only (no legend recognition,
    // no legend from the text).
    bool strict = false;
    // How every document is read and what is looked for (AnalysisOptionsOf),
    // unless `strict`, which reads as AnalysisOptions::Strict(); its mode is
    // that of every document that names none.
    AnalysisOptions options;
    CommandLine reading;  // files: the encoding and the size limit
};

// One result of a batch: one JSON object on one line, ended by LF, UTF-8,
// keys in this order:
// {"id": "a", "mode": "description", "legend": [...], "suspects": [...],
//  "findings": [...], "error": null}
// "legend", "suspects" and "findings" (with "findingsTruncated" after it when
// a kind was cut short) are those of check --format json; "findings" is null
// when strict, which looks for none. When the document could not be
// checked, "error" is the message and "mode", "legend", "suspects" and
// "findings" are null; "id" is null when it could not be read.

// A document of batch input as its line gives it.
struct BatchInput final {
    QString text;
    std::optional<QString> legend;                    // the document's own legend text
    std::optional<bool> fromText;                     // the document's "legendFromText"
    std::optional<DocumentMode> mode = std::nullopt;  // the document's "mode"
};

// One JSON Lines input line read: an object {"id": string or number,
// "text": string, "legend": string, "legendFromText": boolean, "mode":
// "claims" or "description"}; "text" is required, keys not named here are
// ignored (but must be JSON); "mode" chooses the mode as --mode does. A number
// id is kept as written, digits and all, however large.
struct BatchLine final {
    QString idJson = QStringLiteral("null");  // the id as JSON, for the result
    std::optional<BatchInput> input;          // set when the line could be read
    QString error;                            // otherwise, why not
};
BatchLine ReadBatchLine(const QByteArray& line);

// The result of one JSON Lines input line (ReadBatchLine). The legend is
// "legend" (ReadGivenLegend), or with "legendFromText": true the legend
// paragraph of the text, or else the settings' legend ("legendFromText":
// false turns FromText off). Messages name no line number: the result's
// place is the line's, however the input was split. Never throws.
QByteArray CheckJsonLine(const QByteArray& line, const BatchSettings& settings);

// The result of the document file at `path`, read like a file of check
// (Word or text, settings.reading's encoding and size limits); the id is the
// path. A path holding tabs names the parts of one application, file by
// file (JoinedApplication). `admit` is told the input as it is read. Never
// throws.
QByteArray CheckDocumentFile(const QString& path, const BatchSettings& settings, const InputAdmission& admit = {});

// The result for an input line longer than `limit` bytes, which was not read.
QByteArray TooLongLineResult(qint64 limit);

}  // namespace vorlane
