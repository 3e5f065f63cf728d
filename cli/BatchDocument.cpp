#include "cli/BatchDocument.h"

#include "cli/CheckReport.h"
#include "cli/CliError.h"
#include "cli/InputFile.h"
#include "cli/LegendInput.h"
#include "core/legend/LegendParagraph.h"
#include "core/legend/LegendRecognition.h"
#include "core/legend/LegendText.h"
#include "core/text/ApplicationParts.h"
#include "core/text/DocumentMode.h"
#include "core/text/PastedText.h"
#include "core/text/TextOps.h"
#include "documents/BoundedRead.h"

#include <simdjson.h>

#include <exception>
#include <new>
#include <optional>
#include <string_view>

namespace vorlane {

namespace {

const QString NullJson = QStringLiteral("null");

QByteArray ErrorResult(const QString& idJson, const QString& message)
{
    return (QStringLiteral("{\"id\": ") + idJson
            + QStringLiteral(", \"mode\": null, \"legend\": null, \"suspects\": null, \"findings\": null, \"error\": ")
            + JsonString(message) + QStringLiteral("}\n"))
        .toUtf8();
}

// A document to check: its text as given and the legend it names, if any.
struct BatchInput {
    QString text;
    std::optional<QString> legend;     // the document's own legend text
    std::optional<bool> fromText;      // the document's "legendFromText"
    std::optional<DocumentMode> mode;  // the document's "mode"
};

// The rows to check `text` (pasted) against, or CliError; the doubts of the
// text's own legend paragraph go to `doubts`.
LegendTable LegendFor(const BatchInput& input, const QString& text, const BatchSettings& settings,
                      std::vector<LegendDoubt>& doubts)
{
    if (input.legend && input.fromText.value_or(false))
        throw CliError(QStringLiteral("\"legend\" and \"legendFromText\": true exclude each other"));
    if (input.legend)
        return ReadGivenLegend(*input.legend, settings.strict);
    BatchSettings::Legend source = settings.legend;
    if (input.fromText)
        source = *input.fromText                          ? BatchSettings::Legend::FromText
                 : source == BatchSettings::Legend::Given ? source
                                                          : BatchSettings::Legend::None;
    switch (source) {
    case BatchSettings::Legend::Given: return settings.legendRows;
    case BatchSettings::Legend::FromText: {
        if (settings.strict)
            throw CliError(QStringLiteral("--strict reads legends with the program's reader only; give this "
                                          "document a \"legend\""));
        // A blank text gets the check's own message.
        if (TrimView(text).isEmpty())
            return {};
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
    const QString text = PastedText(input.text);
    std::vector<LegendDoubt> doubts;
    const LegendTable legend = LegendFor(input, text, settings, doubts);
    AnalysisOptions options = settings.strict ? AnalysisOptions::Strict() : settings.options;
    options.mode = input.mode ? input.mode : settings.options.mode;
    const Analysis analysis = Analyse(text, legend, options, {}, doubts);
    if (!analysis.checked())
        return ErrorResult(idJson, analysis.outcome.message);
    // The findings as check reports them; none looked for gives null.
    const QString findings =
        analysis.findingsLookedFor ? FindingsJson(analysis.findings) : QStringLiteral("\"findings\": null");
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

QString Utf8Text(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The id as JSON: a string as it is, a number as a number; nothing for any
// other value.
std::optional<QString> IdJson(simdjson::dom::element id)
{
    switch (id.type()) {
    case simdjson::dom::element_type::STRING: return JsonString(Utf8Text(std::string_view(id)));
    case simdjson::dom::element_type::INT64: return QString::number(int64_t(id));
    case simdjson::dom::element_type::UINT64: return QString::number(uint64_t(id));
    case simdjson::dom::element_type::DOUBLE: return QString::number(double(id), 'g', 17);
    case simdjson::dom::element_type::NULL_VALUE: return NullJson;
    default: break;
    }
    return std::nullopt;
}

QString JsonErrorText(simdjson::error_code error)
{
    switch (error) {
    case simdjson::UTF8_ERROR: return QStringLiteral("the line is not UTF-8");
    case simdjson::STRING_ERROR:
        return QStringLiteral("a string holds a bad escape (an unknown one, or a lone surrogate such as \\ud800)");
    default: break;
    }
    return QString::fromUtf8(simdjson::error_message(error));
}

// The parser of this thread, kept from line to line for its buffers.
simdjson::dom::parser& ThreadParser()
{
    thread_local simdjson::dom::parser parser;
    return parser;
}

// Gives the parser's buffers back when a line made them far larger than
// usual documents need.
class ParserRelease final {
public:
    explicit ParserRelease(simdjson::dom::parser& parser) : m_parser(parser) {}
    ~ParserRelease()
    {
        constexpr size_t Kept = size_t{16} << 20;
        if (m_parser.capacity() > Kept)
            m_parser = simdjson::dom::parser();
    }
    ParserRelease(const ParserRelease&) = delete;
    ParserRelease& operator=(const ParserRelease&) = delete;

private:
    simdjson::dom::parser& m_parser;
};

}  // namespace

QByteArray CheckJsonLine(const QByteArray& line, const BatchSettings& settings)
{
    QString idJson = NullJson;
    return Guarded(idJson, [&] {
        if (line.trimmed().isEmpty())
            return ErrorResult(idJson, QStringLiteral("a blank line, no JSON object"));
        BatchInput input;
        {
            simdjson::dom::parser& parser = ThreadParser();
            const ParserRelease release(parser);
            const size_t size = static_cast<size_t>(line.size());
            // The parser reads a little past the end; without that room it copies the line.
            const bool copy = static_cast<size_t>(line.capacity()) < size + simdjson::SIMDJSON_PADDING;
            simdjson::dom::element root;
            if (const auto error = parser.parse(line.constData(), size, copy).get(root))
                return ErrorResult(idJson, QStringLiteral("not valid JSON: %1").arg(JsonErrorText(error)));
            simdjson::dom::object object;
            if (root.get(object))
                return ErrorResult(idJson, QStringLiteral("not a JSON object"));
            std::optional<simdjson::dom::element> text;
            std::optional<simdjson::dom::element> legend;
            std::optional<simdjson::dom::element> fromText;
            std::optional<simdjson::dom::element> mode;
            for (const simdjson::dom::key_value_pair field : object) {
                if (field.key == "id") {
                    const std::optional<QString> id = IdJson(field.value);
                    if (!id)
                        return ErrorResult(NullJson, QStringLiteral("\"id\" is neither a string nor a number"));
                    idJson = *id;
                } else if (field.key == "text")
                    text = field.value;
                else if (field.key == "legend")
                    legend = field.value;
                else if (field.key == "legendFromText")
                    fromText = field.value;
                else if (field.key == "mode")
                    mode = field.value;
            }
            if (!text || text->is_null())
                return ErrorResult(idJson, QStringLiteral("no \"text\""));
            if (!text->is_string())
                return ErrorResult(idJson, QStringLiteral("\"text\" is not a string"));
            input.text = Utf8Text(std::string_view(*text));
            if (legend && legend->is_string())
                input.legend = Utf8Text(std::string_view(*legend));
            else if (legend && !legend->is_null())
                return ErrorResult(idJson, QStringLiteral("\"legend\" is not a string"));
            if (fromText && fromText->is_bool())
                input.fromText = bool(*fromText);
            else if (fromText && !fromText->is_null())
                return ErrorResult(idJson, QStringLiteral("\"legendFromText\" is not true or false"));
            if (mode && mode->is_string()) {
                input.mode = ModeOfWord(Utf8Text(std::string_view(*mode)));
                if (!input.mode)
                    return ErrorResult(idJson, QStringLiteral("\"mode\" is neither \"claims\" nor \"description\""));
            } else if (mode && !mode->is_null()) {
                return ErrorResult(idJson, QStringLiteral("\"mode\" is not a string"));
            }
        }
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
        // The parts of one application as files on one line, tab between.
        if (path.contains(u'\t')) {
            std::vector<QString> texts;
            for (const QString& part : path.split(u'\t', Qt::SkipEmptyParts))
                texts.push_back(PastedText(ReadInputFile(part, settings.reading)));
            input.text = JoinedApplication(texts);
        } else {
            input.text = ReadInputFile(path, settings.reading);
        }
        return Checked(idJson, input, settings);
    });
}

QByteArray TooLongLineResult(qint64 limit)
{
    return ErrorResult(NullJson,
                       QStringLiteral("the line is longer than %1 (see --max-input-size)").arg(ByteSizeText(limit)));
}

}  // namespace vorlane
