/*
 * Turns one batch input, either a JSON Lines line or a file path (several paths joined by tabs),
 * into one result line of JSON. ReadBatchLine parses the line with this thread's simdjson parser
 * and validates each field into a BatchInput or an error. Checked chooses the legend through
 * LegendFor, runs Analyse and writes the result's fields. Guarded wraps both entry points, so any
 * exception becomes an error line that keeps the id read so far. ErrorResult writes the same keys
 * with null values, so each input yields exactly one line of one shape.
 */
#include "cli/BatchDocument.h"

#include "cli/CheckReport.h"
#include "cli/CliError.h"
#include "cli/InputFile.h"
#include "cli/LegendInput.h"
#include "core/analysis/Analysis.h"
#include "core/legend/LegendParagraph.h"
#include "core/text/ApplicationParts.h"
#include "core/text/DocumentMode.h"
#include "core/text/PastedText.h"
#include "core/text/TextOps.h"
#include "documents/BoundedRead.h"
#include "documents/JsonInput.h"

#include <exception>
#include <new>
#include <optional>
#include <string_view>

namespace vorlane {

namespace {

const QString NullJson = QStringLiteral("null");

// Every key of a result, nulled, with the message escaped by JsonString and a line break that ends
// the JSON Lines record.
QByteArray ErrorResult(const QString& idJson, const QString& message)
{
    return (QStringLiteral("{\"id\": ") + idJson
            + QStringLiteral(", \"mode\": null, \"legend\": null, \"suspects\": null, \"findings\": null, \"error\": ")
            + JsonString(message) + QStringLiteral("}\n"))
        .toUtf8();
}

// The rows to check `text` (pasted) against, or CliError; the doubts of the
// text's own legend paragraph go to `doubts`.
LegendTable LegendFor(const BatchInput& input, const QString& text, const BatchSettings& settings,
                      std::vector<LegendDoubt>& doubts)
{
    // Only a given legend together with true is refused; a legend with "legendFromText": false
    // passes, and the given legend wins below.
    if (input.legend && input.fromText.value_or(false))
        throw CliError(QStringLiteral("\"legend\" and \"legendFromText\": true exclude each other"));
    if (input.legend)
        return ReadGivenLegend(*input.legend, settings.strict);
    BatchSettings::Legend source = settings.legend;
    // The line's flag overrides the run's source. True reads the text's own legend; false keeps a
    // legend given to the run, otherwise none. For example, a run with a legend file and a line
    // with false still uses the file's rows.
    if (input.fromText)
        source = *input.fromText                          ? BatchSettings::Legend::FromText
                 : source == BatchSettings::Legend::Given ? source
                                                          : BatchSettings::Legend::None;
    switch (source) {
    // The rows read once in SettingsFor, shared by every document of the run.
    case BatchSettings::Legend::Given: return settings.legendRows;
    case BatchSettings::Legend::FromText: {
        if (settings.strict)
            throw CliError(QStringLiteral("--strict reads legends with the program's reader only; give this "
                                          "document a \"legend\""));
        // A blank text gets the check's own message.
        if (TrimView(text).isEmpty())
            return {};
        // The paragraph's doubts are handed on to Analyse through `doubts`.
        LegendParagraph found = FindLegendParagraph(text);
        if (!found.found)
            throw CliError(NoLegendParagraphMessage);
        doubts = std::move(found.doubts);
        return std::move(found.legend);
    }
    case BatchSettings::Legend::None: break;
    }
    return {};
}

// The result of checking `input`; CliError and the core's exceptions pass.
QByteArray Checked(const QString& idJson, const BatchInput& input, const BatchSettings& settings)
{
    // Normalised first, so the legend search and the analysis see the same text.
    const QString text = PastedText(input.text);
    std::vector<LegendDoubt> doubts;
    const LegendTable legend = LegendFor(input, text, settings, doubts);
    // --strict replaces the run's options as a whole; the mode is then set on either, the line's
    // own first, else the run's.
    AnalysisOptions options = settings.strict ? AnalysisOptions::Strict() : settings.options;
    options.mode = input.mode ? input.mode : settings.options.mode;
    const Analysis analysis = Analyse(text, legend, options, {}, doubts);
    if (!analysis.checked())
        return ErrorResult(idJson, analysis.outcome.message);
    // The findings as check reports them; none looked for gives null.
    const QString findings =
        analysis.findingsLookedFor ? FindingsJson(analysis.findings) : QStringLiteral("\"findings\": null");
    // The "parts" key appears only when the analysis found parts.
    return (QStringLiteral("{\"id\": ") + idJson + QStringLiteral(", \"mode\": ")
            + JsonString(ModeWord(analysis.outcome.mode))
            + (analysis.parts.empty() ? QString() : QStringLiteral(", ") + PartsJson(analysis.parts))
            + QStringLiteral(", \"legend\": ") + LegendJson(analysis.legend) + QStringLiteral(", \"suspects\": ")
            + SuspectsJson(analysis.suspects) + QStringLiteral(", ") + findings
            + QStringLiteral(", \"error\": null}\n"))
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

// The parser of this thread, kept from line to line for its buffers.
simdjson::ondemand::parser& ThreadParser()
{
    // One parser per worker thread, since a parser is never used by two threads at once; its
    // buffers are reused from line to line.
    thread_local simdjson::ondemand::parser parser;
    return parser;
}

// Gives the parser's buffers back when a line made them far larger than
// usual documents need.
class ParserRelease final {
public:
    explicit ParserRelease(simdjson::ondemand::parser& parser) : m_parser(parser) {}
    // Runs after `document` and `copy` in ReadBatchLine are destroyed (they are declared later),
    // so the parser is replaced only once nothing refers to it. Above 16 MiB of capacity the
    // parser is swapped for a fresh one, which frees the buffers.
    ~ParserRelease()
    {
        constexpr size_t Kept = size_t{16} << 20;
        if (m_parser.capacity() > Kept)
            m_parser = simdjson::ondemand::parser();
    }
    ParserRelease(const ParserRelease&) = delete;
    ParserRelease& operator=(const ParserRelease&) = delete;

private:
    simdjson::ondemand::parser& m_parser;
};

// A field of a line: missing, null, a value of the wanted type, or another
// value.
template <typename T>
struct LineField {
    enum class State { Missing, Null, Value, Other };
    // Missing stays the state when the key never appears.
    State state = State::Missing;
    std::optional<T> value;
};

// A field of the `wanted` type, read by `take` (which leaves a fault of the
// JSON in `error`), null, or another value, checked and skipped.
template <typename T, typename Take>
LineField<T> Field(simdjson::ondemand::value value, simdjson::ondemand::json_type wanted, simdjson::error_code& error,
                   Take take)
{
    using State = typename LineField<T>::State;
    LineField<T> field;
    simdjson::ondemand::json_type type;
    // On a type fault the state stays Missing; the caller returns on `error` before looking at it.
    if ((error = value.type().get(type)))
        return field;
    if (type == wanted) {
        field.value = take(value);
        field.state = State::Value;
        return field;
    }
    field.state = type == simdjson::ondemand::json_type::null ? State::Null : State::Other;
    // A null or wrongly typed value is still consumed, so the object's iteration can go on to the
    // next key.
    error = SkipJsonValue(value, 1);
    return field;
}

// A field that is a string or null.
LineField<QString> TextField(simdjson::ondemand::value value, simdjson::error_code& error)
{
    return Field<QString>(value, simdjson::ondemand::json_type::string, error,
                          [&](simdjson::ondemand::value& v) { return JsonText(v, error); });
}

// A field that is true, false or null.
LineField<bool> FlagField(simdjson::ondemand::value value, simdjson::error_code& error)
{
    return Field<bool>(value, simdjson::ondemand::json_type::boolean, error,
                       [&](simdjson::ondemand::value& v) -> std::optional<bool> {
                           // The raw token is compared whole, so a token that only begins like a
                           // boolean is a fault of the JSON, not a wrong value.
                           const std::string_view token = JsonToken(v);
                           if (token == "true" || token == "false")
                               return token == "true";
                           error = simdjson::T_ATOM_ERROR;
                           return std::nullopt;
                       });
}

// The id as JSON: a string as a JSON string, a number as written, null;
// nothing for any other value.
std::optional<QString> IdField(simdjson::ondemand::value value, simdjson::error_code& error)
{
    simdjson::ondemand::json_type type;
    if ((error = value.type().get(type)))
        return std::nullopt;
    if (type == simdjson::ondemand::json_type::string) {
        const std::optional<QString> text = JsonText(value, error);
        // A string id is written back as an escaped JSON string.
        return text ? std::optional<QString>(JsonString(*text)) : std::nullopt;
    }
    if (type == simdjson::ondemand::json_type::number) {
        // Kept as written: 123456789012345678901234567890 is no double, but an id.
        const std::string_view token = JsonToken(value);
        // Checks the token against the JSON number grammar before it is copied verbatim.
        if (!IsJsonNumber(token)) {
            error = simdjson::NUMBER_ERROR;
            return std::nullopt;
        }
        return QString::fromLatin1(token.data(), static_cast<qsizetype>(token.size()));
    }
    error = SkipJsonValue(value, 1);
    // Null becomes the id "null"; objects, arrays and booleans give nullopt, which ReadBatchLine
    // reports as a bad id.
    if (type == simdjson::ondemand::json_type::null)
        return NullJson;
    return std::nullopt;
}

}  // namespace

BatchLine ReadBatchLine(const QByteArray& line)
{
    BatchLine read;
    const auto invalid = [&](simdjson::error_code error) {
        // The id is reset, because a fault may come after an id was already read.
        read.idJson = NullJson;
        read.error = QStringLiteral("not valid JSON: %1").arg(JsonErrorText(error));
        return read;
    };
    if (QByteArrayView(line).trimmed().isEmpty()) {
        read.error = QStringLiteral("a blank line, no JSON object");
        return read;
    }
    simdjson::ondemand::parser& parser = ThreadParser();
    const ParserRelease release(parser);
    simdjson::padded_string copy;
    simdjson::ondemand::document document;
    // `copy` is declared here so that a padded copy made of the line lives as long as `document`
    // reads from it.
    if (const auto error = parser.iterate(PaddedJson(line, copy)).get(document))
        return invalid(error);
    simdjson::ondemand::json_type type;
    if (const auto error = document.type().get(type))
        return invalid(error);
    if (type != simdjson::ondemand::json_type::object) {
        read.error = QStringLiteral("not a JSON object");
        return read;
    }
    simdjson::ondemand::object object;
    if (const auto error = document.get_object().get(object))
        return invalid(error);
    // Every field is read, so that a fault of the JSON anywhere wins over
    // a wrong value; the last of a repeated key counts.
    bool badId = false;
    LineField<QString> text, legend, mode;
    LineField<bool> fromText;
    simdjson::error_code error = simdjson::SUCCESS;
    for (auto field : object) {
        std::string_view key;
        if ((error = field.unescaped_key().get(key)))
            return invalid(error);
        if (key == "id") {
            std::optional<QString> id = IdField(field.value(), error);
            // With a repeated "id", the last one decides both the id and whether it is bad.
            badId = !id;
            if (id)
                read.idJson = std::move(*id);
        } else if (key == "text") {
            text = TextField(field.value(), error);
        } else if (key == "legend") {
            legend = TextField(field.value(), error);
        } else if (key == "legendFromText") {
            fromText = FlagField(field.value(), error);
        } else if (key == "mode") {
            mode = TextField(field.value(), error);
        } else {
            error = SkipJsonValue(field.value(), 1);
        }
        if (error)
            return invalid(error);
    }
    // Content after the object, as in {"text": "a"} x, makes the line invalid JSON.
    if (!AtJsonEnd(document))
        return invalid(simdjson::TRAILING_CONTENT);

    using State = LineField<QString>::State;
    // The first failing test, in this order, gives the error; a bad id also resets the id to null.
    if (badId) {
        read.idJson = NullJson;
        read.error = QStringLiteral("\"id\" is neither a string nor a number");
    } else if (text.state == State::Missing || text.state == State::Null) {
        read.error = QStringLiteral("no \"text\"");
    } else if (text.state == State::Other) {
        read.error = QStringLiteral("\"text\" is not a string");
    } else if (legend.state == State::Other) {
        read.error = QStringLiteral("\"legend\" is not a string");
    } else if (fromText.state == LineField<bool>::State::Other) {
        read.error = QStringLiteral("\"legendFromText\" is not true or false");
    } else if (mode.state == State::Other) {
        read.error = QStringLiteral("\"mode\" is not a string");
    } else if (mode.state == State::Value && !ModeOfWord(*mode.value)) {
        read.error = QStringLiteral("\"mode\" is neither \"claims\" nor \"description\"");
    } else {
        // No mode, or a null mode, leaves nullopt, so Checked uses the run's mode.
        const std::optional<DocumentMode> chosen = mode.state == State::Value ? ModeOfWord(*mode.value) : std::nullopt;
        read.input = BatchInput{std::move(*text.value), std::move(legend.value), fromText.value, chosen};
    }
    return read;
}

QByteArray CheckJsonLine(const QByteArray& line, const BatchSettings& settings)
{
    QString idJson = NullJson;
    // Guarded holds a reference to `idJson`, so the assignment inside makes an exception's error
    // line carry the id read from the line.
    return Guarded(idJson, [&] {
        BatchLine read = ReadBatchLine(line);
        idJson = read.idJson;
        if (!read.input)
            return ErrorResult(read.idJson, read.error);
        return Checked(read.idJson, *read.input, settings);
    });
}

QByteArray CheckDocumentFile(const QString& path, const BatchSettings& settings, const InputAdmission& admit)
{
    // A file's id is its path as a JSON string, tabs included for joined parts.
    const QString idJson = JsonString(path);
    return Guarded(idJson, [&] {
        // "-" would be standard input, which holds the list or nothing.
        if (path == u"-")
            throw CliError(QStringLiteral("standard input is no document of --files; name the file ./-"));
        BatchInput input;
        // The parts of one application as files on one line, tab between.
        if (path.contains(u'\t')) {
            std::vector<QString> texts;
            // Each part is read and normalised separately, then joined; doubled tabs give empty
            // parts, which are skipped. For example, "a.docx\tb.docx" is read as two parts.
            for (const QString& part : path.split(u'\t', Qt::SkipEmptyParts))
                texts.push_back(PastedText(ReadInputFile(part, settings.reading, admit)));
            input.text = JoinedApplication(texts);
        } else {
            // A single file is normalised by PastedText inside Checked.
            input.text = ReadInputFile(path, settings.reading, admit);
        }
        return Checked(idJson, input, settings);
    });
}

QByteArray TooLongLineResult(qint64 limit)
{
    // The id is null because the line was never read.
    return ErrorResult(NullJson,
                       QStringLiteral("the line is longer than %1 (see --max-input-size)").arg(ByteSizeText(limit)));
}

}  // namespace vorlane
