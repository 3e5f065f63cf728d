#include "cli/BatchDocument.h"

#include "cli/CheckReport.h"
#include "cli/CliError.h"
#include "cli/InputFile.h"
#include "core/check/Check.h"
#include "core/legend/LegendText.h"
#include "core/text/PastedText.h"
#include "documents/BoundedRead.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

#include <cmath>
#include <exception>
#include <new>
#include <optional>

namespace vorlane {

namespace {

const QString NullJson = QStringLiteral("null");

QByteArray ErrorResult(const QString& idJson, const QString& message)
{
    return (QStringLiteral("{\"id\": ") + idJson +
            QStringLiteral(", \"mode\": null, \"legend\": null, \"suspects\": null, \"findings\": null, \"error\": ") +
            JsonString(message) + QStringLiteral("}\n"))
        .toUtf8();
}

// A document to check: its text as given and the legend it names, if any.
struct BatchInput {
    QString text;
    std::optional<QString> legend;   // the document's own legend text
    std::optional<bool> fromText;    // the document's "legendFromText"
};

// The rows to check against, or CliError.
LegendTable LegendFor(const BatchInput& input, const BatchSettings& settings)
{
    if (input.legend && input.fromText.value_or(false))
        throw CliError(QStringLiteral("\"legend\" and \"legendFromText\": true exclude each other"));
    if (input.legend)
        return ReadLegendText(EditorLineBreaks(*input.legend));
    BatchSettings::Legend source = settings.legend;
    if (input.fromText)
        source = *input.fromText ? BatchSettings::Legend::FromText
                 : source == BatchSettings::Legend::Given ? source
                                                          : BatchSettings::Legend::None;
    switch (source) {
    case BatchSettings::Legend::Given: return settings.legendRows;
    case BatchSettings::Legend::FromText:
        // Interim: the legend cannot be found in a text before legend
        // recognition is part of the core.
        throw CliError(QStringLiteral("a legend cannot be taken from the text in this build"));
    case BatchSettings::Legend::None: break;
    }
    return {};
}

// The result of checking `input`; CliError and the core's exceptions pass.
QByteArray Checked(const QString& idJson, const BatchInput& input, const BatchSettings& settings)
{
    const QString text = PastedText(input.text);
    LegendTable legend = LegendFor(input, settings);
    SuspectTable suspects;
    const CheckOutcome outcome = RunCheck(text, legend, suspects);
    if (outcome.result != CheckResult::Done)
        return ErrorResult(idJson, outcome.message);
    // Interim: "findings" stays an empty array until the core reports findings.
    return (QStringLiteral("{\"id\": ") + idJson + QStringLiteral(", \"mode\": ") + JsonString(ModeWord(outcome.mode)) +
            QStringLiteral(", \"legend\": ") + LegendJson(legend) + QStringLiteral(", \"suspects\": ") +
            SuspectsJson(suspects) + QStringLiteral(", \"findings\": [], \"error\": null}\n"))
        .toUtf8();
}

// Runs `check`, turning every exception into an error result.
template <typename Check>
QByteArray Guarded(const QString& idJson, Check check)
{
    try {
        return check();
    } catch (const CliError& e) {
        return ErrorResult(idJson, e.message());
    } catch (const std::bad_alloc&) {
        return ErrorResult(idJson, QStringLiteral("out of memory while checking this document"));
    } catch (const std::exception& e) {
        return ErrorResult(idJson, QString::fromUtf8(e.what()));
    } catch (...) {
        return ErrorResult(idJson, QStringLiteral("unexpected error while checking this document"));
    }
}

// The id as JSON: a string as it is, an integer without a fraction, null
// when absent; CliError for any other value.
QString IdJson(const QJsonValue& id)
{
    if (id.isUndefined() || id.isNull())
        return NullJson;
    if (id.isString())
        return JsonString(id.toString());
    if (id.isDouble()) {
        const double value = id.toDouble();
        if (std::trunc(value) == value && std::fabs(value) < 9007199254740992.0)
            return QString::number(static_cast<qint64>(value));
        return QString::number(value, 'g', 17);
    }
    throw CliError(QStringLiteral("\"id\" is neither a string nor a number"));
}

}  // namespace

QByteArray CheckJsonLine(const QByteArray& line, qint64 number, const BatchSettings& settings)
{
    QString idJson = NullJson;
    return Guarded(idJson, [&] {
        const auto where = [number](const QString& what) { return QStringLiteral("line %1: %2").arg(number).arg(what); };
        if (line.trimmed().isEmpty())
            return ErrorResult(idJson, where(QStringLiteral("blank, no JSON object")));
        QJsonParseError parseError;
        const QJsonDocument document = QJsonDocument::fromJson(line, &parseError);
        if (parseError.error != QJsonParseError::NoError)
            return ErrorResult(idJson, where(QStringLiteral("not valid JSON: %1 at byte %2")
                                                 .arg(parseError.errorString())
                                                 .arg(parseError.offset)));
        if (!document.isObject())
            return ErrorResult(idJson, where(QStringLiteral("not a JSON object")));
        const QJsonObject object = document.object();
        idJson = IdJson(object.value(u"id"));

        BatchInput input;
        const QJsonValue text = object.value(u"text");
        if (text.isUndefined() || text.isNull())
            return ErrorResult(idJson, where(QStringLiteral("no \"text\"")));
        if (!text.isString())
            return ErrorResult(idJson, where(QStringLiteral("\"text\" is not a string")));
        input.text = text.toString();
        if (const QJsonValue legend = object.value(u"legend"); legend.isString())
            input.legend = legend.toString();
        else if (!legend.isUndefined() && !legend.isNull())
            return ErrorResult(idJson, where(QStringLiteral("\"legend\" is not a string")));
        if (const QJsonValue fromText = object.value(u"legendFromText"); fromText.isBool())
            input.fromText = fromText.toBool();
        else if (!fromText.isUndefined() && !fromText.isNull())
            return ErrorResult(idJson, where(QStringLiteral("\"legendFromText\" is not true or false")));
        return Checked(idJson, input, settings);
    });
}

QByteArray CheckDocumentFile(const QString& path, const BatchSettings& settings)
{
    const QString idJson = JsonString(path);
    return Guarded(idJson, [&] {
        // "-" would be standard input, which holds the list or nothing.
        if (path == u"-")
            throw CliError(QStringLiteral("standard input is no document of --files; name the file ./-"));
        BatchInput input;
        input.text = ReadInputFile(path, settings.reading);
        return Checked(idJson, input, settings);
    });
}

QByteArray TooLongLineResult(qint64 number, qint64 limit)
{
    return ErrorResult(NullJson, QStringLiteral("line %1: longer than %2 (see --max-input-size)")
                                     .arg(number)
                                     .arg(ByteSizeText(limit)));
}

}  // namespace vorlane
