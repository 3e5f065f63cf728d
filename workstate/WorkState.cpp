/*
 * Turns a WorkState into JSON text built by hand and reads it back in a single simdjson on-demand
 * pass. WorkStateToJson writes fixed keys in a fixed order, passing every string through
 * AppendJsonString. ParseWorkState pads the bytes, starts the parser and hands the document to a
 * Reader whose memory budget is three times the file size plus 1 MiB. The Reader sends each
 * top-level key to its own field reader and records the first JSON fault, the first type problem
 * and the memory charged so far; only at the end does it pick one outcome, in this order: JSON
 * fault, budget, format, version, newer version, text, other problem. The result holds either a
 * state or a problem text.
 */
#include "workstate/WorkState.h"

#include "documents/JsonInput.h"

#include <cmath>
#include <limits>
#include <string_view>

namespace vorlane {

using namespace Qt::StringLiterals;

namespace {

// Written as the value of "format", and required on reading.
constexpr auto FormatName = QLatin1StringView("vorlane-work-state");

// Appends `text` as a JSON string in UTF-8: runs without a character to
// escape are converted whole. A lone surrogate becomes U+FFFD.
void AppendJsonString(QByteArray& json, QStringView text)
{
    static constexpr char Hex[] = "0123456789abcdef";
    json += '"';
    // Start of the pending run of characters that need no escape; such a run is converted to UTF-8
    // in one step.
    qsizetype run = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (QChar::isSurrogate(c)) {
            // A valid high-low pair stays in the run, and both of its units are stepped over; a
            // lone surrogate falls through and is replaced.
            if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                ++i;
                continue;
            }
        } else if (c >= 0x20 && c != u'"' && c != u'\\') {
            continue;
        }
        // The run before this character is written out first, so the output keeps the text's
        // order.
        json += text.sliced(run, i - run).toUtf8();
        run = i + 1;
        switch (c) {
        case u'"': json += "\\\""; break;
        case u'\\': json += "\\\\"; break;
        case u'\n': json += "\\n"; break;
        case u'\r': json += "\\r"; break;
        case u'\t': json += "\\t"; break;
        default:
            if (QChar::isSurrogate(c)) {
                json += "\xEF\xBF\xBD";  // U+FFFD
                break;
            }
            json += "\\u00";
            json += Hex[c >> 4];
            json += Hex[c & 0xF];
        }
    }
    // The run after the last escape, or the whole text when nothing needed escaping.
    json += text.sliced(run).toUtf8();
    json += '"';
}

void AppendJsonString(QByteArray& json, QLatin1StringView text)
{
    // The format name is converted so the one escaping routine serves both overloads.
    AppendJsonString(json, QString(text));
}

using simdjson::ondemand::json_type;

// The status words, shared: a row's status costs no memory of its own.
std::optional<QString> StatusWord(std::string_view word)
{
    // Built once; returning a copy of one of these shares its data under Qt's implicit sharing.
    static const QString words[] = {QStringLiteral("none"), QStringLiteral("warning"), QStringLiteral("ok"),
                                    QStringLiteral("error")};
    for (const QString& known : words) {
        // The lengths are compared first, so the Latin-1 view never reads past the word. The match
        // is exact and case-sensitive.
        if (word.size() == static_cast<size_t>(known.size()) && QLatin1StringView(word.data(), known.size()) == known)
            return known;
    }
    return std::nullopt;
}

// Reads a state in one pass over its JSON, in document order. A value of the
// wrong type is the problem, unless the JSON itself turns out broken later;
// the values built are counted as they are (a string its UTF-16 and its
// allocation, a row its size) and stop the reading past `budget`, so that
// no shape of file, however many tiny rows it holds, takes more memory than
// its size allows.
class Reader final {
public:
    explicit Reader(qint64 budget) : m_budget(budget) {}

    ParsedWorkState read(simdjson::ondemand::document& document, const char* begin)
    {
        ParsedWorkState parsed;
        simdjson::ondemand::object root;
        json_type type;
        // Anything other than an object at the root, such as [1, 2], is not a state; a fault met
        // while finding out counts as a JSON fault instead.
        if (!jsonFault(document.type().get(type)) && type == json_type::object
            && !jsonFault(document.get_object().get(root))) {
            const bool read = readFields(root, [this](std::string_view key, simdjson::ondemand::value value) {
                return readField(key, value);
            });
            // After a complete read, bytes after the closing brace, such as an extra "}", count as
            // a JSON fault.
            if (read && !AtJsonEnd(document))
                m_json = simdjson::TRAILING_CONTENT;
        } else if (!m_json) {
            parsed.problem = QStringLiteral("not a stored work state of Vorlane");
            return parsed;
        }
        // The JSON fault is reported first, so a type problem seen earlier never hides the fact
        // that the file is broken.
        if (m_json) {
            const char* at = nullptr;
            parsed.problem = QStringLiteral("not JSON: %1").arg(JsonErrorText(m_json));
            // The error's position is added when the document can give it, as an offset from the
            // start of the bytes.
            if (!document.current_location().get(at))
                parsed.problem += QStringLiteral(" at byte offset %1").arg(at - begin);
            return parsed;
        }
        // Checked before the format, so an oversized file is refused whatever its fields say.
        if (m_overBudget) {
            parsed.problem = QStringLiteral("it holds more rows and strings than a state of its size can");
            return parsed;
        }
        if (m_format != FormatName) {
            parsed.problem = QStringLiteral("not a stored work state of Vorlane");
            return parsed;
        }
        // Compared as a double: a version past int's range is no int to cast to.
        if (!m_version || !(*m_version >= 1) || *m_version != std::trunc(*m_version)) {
            parsed.problem = QStringLiteral("no valid version number");
            return parsed;
        }
        // Checked before "text" and the other problems, so a later version's file with fields
        // unknown here is reported as newer, not as damaged; 0.1E40 ends up here.
        if (*m_version > WorkStateVersion) {
            parsed.problem =
                QStringLiteral("written by a later version of Vorlane (state version %1; this one reads up to %2)")
                    .arg(*m_version)
                    .arg(WorkStateVersion);
            parsed.newerVersion = true;
            return parsed;
        }
        if (!m_hasText)
            fail(QStringLiteral("\"text\" is missing or not a string"));
        if (!m_problem.isEmpty()) {
            parsed.problem = m_problem;
            return parsed;
        }
        parsed.state = std::move(m_state);
        return parsed;
    }

private:
    // Records a fault of the JSON; true when there is one.
    bool jsonFault(simdjson::error_code error)
    {
        // Only the first fault is kept, and later calls still return true once one is recorded, so
        // any later step stops.
        if (error && !m_json)
            m_json = error;
        return m_json != simdjson::SUCCESS;
    }

    void fail(const QString& problem)
    {
        // The first problem wins, since it is the one nearest the start of the file.
        if (m_problem.isEmpty())
            m_problem = problem;
    }

    // Counts `bytes` more of values built; false past the budget.
    bool charge(qint64 bytes)
    {
        m_used += bytes;
        // Once over, the flag stays set even if m_used drops again later.
        m_overBudget = m_overBudget || m_used > m_budget;
        return !m_overBudget;
    }

    // Traced: "a" costs 2 * 1 + 32 = 34 bytes, and an empty string costs nothing.
    static qint64 StringCost(const QString& text) { return text.isEmpty() ? 0 : 2 * text.size() + 32; }

    // Skips a value of the wrong type, checking its JSON; false on a fault.
    bool wrongType(simdjson::ondemand::value value, const QString& problem, int depth)
    {
        fail(problem);
        // The problem is recorded, but the skipped value is still checked, so reading goes on and
        // broken JSON further on is still found.
        return !jsonFault(SkipJsonValue(value, depth));
    }

    bool readField(std::string_view key, simdjson::ondemand::value value)
    {
        if (key == "format") {
            return readString(value, u"format", 1, m_format);
        }
        if (key == "version") {
            json_type type;
            if (jsonFault(value.type().get(type)))
                return false;
            // A second "version" key replaces the first; one that is not a number leaves no
            // version, which later gives "no valid version number".
            m_version.reset();
            if (type != json_type::number)
                return !jsonFault(SkipJsonValue(value, 1));
            // The raw token must have JSON number syntax; otherwise it is a JSON fault, not a
            // wrong type.
            if (!IsJsonNumber(JsonToken(value)))
                return !jsonFault(simdjson::NUMBER_ERROR);
            double number = 0;
            // If get_double cannot give the number, the version stays empty.
            if (!value.get_double().get(number))
                m_version = number;
            return true;
        }
        if (key == "fileName") {
            return readString(value, u"fileName", 1, m_state.fileName);
        }
        if (key == "text") {
            return readString(value, u"text", 1, m_state.text, &m_hasText);
        }
        if (key == "legend") {
            return readRows(value, u"legend", QStringLiteral("a legend row is not an object"), m_state.legend,
                            [this](simdjson::ondemand::object row, StoredLegendRow& stored) {
                                return readLegendRow(row, stored);
                            });
        }
        if (key == "suspects") {
            return readRows(value, u"suspects", QStringLiteral("a suspect row is not an object"), m_state.suspects,
                            [this](simdjson::ondemand::object row, StoredSuspectRow& stored) {
                                return readSuspectRow(row, stored);
                            });
        }
        if (key == "ignoredFindings") {
            return readIgnored(value);
        }
        // Unknown keys, such as "options" from earlier states, are skipped at depth 1 but their
        // JSON is still checked.
        return skip(value, 1);
    }

    // A string into `out` (and `found` set); another type is the problem
    // `"key" is missing or not a string`. False when reading must stop.
    bool readString(simdjson::ondemand::value value, QStringView key, int depth, QString& out, bool* found = nullptr)
    {
        json_type type;
        if (jsonFault(value.type().get(type)))
            return false;
        if (type != json_type::string)
            return wrongType(value, QStringLiteral("\"%1\" is missing or not a string").arg(key), depth);
        simdjson::error_code error = simdjson::SUCCESS;
        std::optional<QString> text = JsonText(value, error);
        // A fault, or no text returned, stops the reading.
        if (jsonFault(error) || !text)
            return false;
        out = std::move(*text);
        if (found)
            *found = true;
        // The string is charged even though it has already been built; going over the budget stops
        // the reading at this point.
        return charge(StringCost(out));
    }

    // A count of the last check: a whole number from 0 to the largest int.
    bool readCount(simdjson::ondemand::value value, QStringView key, int& out)
    {
        json_type type;
        if (jsonFault(value.type().get(type)))
            return false;
        if (type == json_type::number && !IsJsonNumber(JsonToken(value)))
            return !jsonFault(simdjson::NUMBER_ERROR);
        double number = -1;
        // The range is checked before the int cast, so the cast is always defined. Traced: 2.5
        // gives int 2, which differs, so it is "not a count"; -1 fails number < 0.
        if (type != json_type::number || value.get_double().get(number) || number < 0
            || number > std::numeric_limits<int>::max() || number != int(number)) {
            return wrongType(value, QStringLiteral("\"%1\" is not a count").arg(key), 3);
        }
        out = int(number);
        return true;
    }

    bool readStatus(simdjson::ondemand::value value, const QString& what, QString& out)
    {
        QString word;
        if (!readString(value, u"status", 3, word))
            return false;
        // The word read is dropped for the shared one.
        m_used -= StringCost(word);
        if (const std::optional<QString> known = StatusWord(word.toStdString()))
            out = *known;
        else
            fail(QStringLiteral("unknown %1 status \"%2\"").arg(what, word));
        return true;
    }

    // Reads the fields of `object` with `readField(key, value)`, which checks
    // and skips what it does not know; false when reading must stop.
    template <typename ReadField>
    bool readFields(simdjson::ondemand::object object, ReadField readField)
    {
        for (auto field : object) {
            std::string_view key;
            if (jsonFault(field.unescaped_key().get(key)))
                return false;
            // A false return stops the loop only for a JSON fault or the budget; a wrong type lets
            // the reading go on.
            if (!readField(key, field.value()) && (m_json || m_overBudget))
                return false;
        }
        return !m_json && !m_overBudget;
    }

    bool skip(simdjson::ondemand::value value, int depth) { return !jsonFault(SkipJsonValue(value, depth)); }

    bool readLegendRow(simdjson::ondemand::object row, StoredLegendRow& stored)
    {
        bool numeral = false, name = false;
        // Status defaults to "none" when the row has none; the writer also writes an empty status
        // as "none".
        stored.status = QStringLiteral("none");
        const bool read = readFields(row, [&](std::string_view key, simdjson::ondemand::value value) {
            if (key == "numeral")
                return readString(value, u"numeral", 3, stored.numeral, &numeral);
            if (key == "name")
                return readString(value, u"name", 3, stored.name, &name);
            if (key == "numeralCount")
                return readCount(value, u"numeralCount", stored.numeralCount);
            if (key == "nameCount")
                return readCount(value, u"nameCount", stored.nameCount);
            if (key == "status")
                return readStatus(value, QStringLiteral("legend"), stored.status);
            return skip(value, 3);
        });
        // Missing fields are checked after the row is read, so a row that lacks both reports the
        // numeral first.
        if (!numeral)
            fail(QStringLiteral("\"numeral\" is missing or not a string"));
        if (!name)
            fail(QStringLiteral("\"name\" is missing or not a string"));
        return read;
    }

    bool readSuspectRow(simdjson::ondemand::object row, StoredSuspectRow& stored)
    {
        bool numeral = false;
        // The default for a suspect is "warning", the same word the writer uses for an empty
        // status.
        stored.status = QStringLiteral("warning");
        const bool read = readFields(row, [&](std::string_view key, simdjson::ondemand::value value) {
            if (key == "numeral")
                return readString(value, u"numeral", 3, stored.numeral, &numeral);
            if (key == "occurrences")
                return readCount(value, u"occurrences", stored.occurrences);
            if (key == "status")
                return readStatus(value, QStringLiteral("suspect"), stored.status);
            return skip(value, 3);
        });
        if (!numeral)
            fail(QStringLiteral("\"numeral\" is missing or not a string"));
        return read;
    }

    // An array `key` of objects read by `readRow` into `rows`, room for all
    // of them counted first.
    template <typename Row, typename ReadRow>
    bool readRows(simdjson::ondemand::value value, QStringView key, const QString& notAnObject, QList<Row>& rows,
                  ReadRow readRow)
    {
        simdjson::ondemand::array array;
        if (!arrayOf(value, key, array))
            return !m_json;
        size_t count = 0;
        // The whole array is charged before any memory is reserved, so a huge array of tiny rows
        // is refused before it is built.
        if (jsonFault(array.count_elements().get(count)) || !charge(qint64(count) * qint64(sizeof(Row))))
            return false;
        // A repeated key replaces the rows read before, instead of adding to them.
        rows.clear();
        rows.reserve(qsizetype(count));
        for (auto element : array) {
            simdjson::ondemand::value item;
            json_type type;
            if (jsonFault(element.get(item)) || jsonFault(item.type().get(type)))
                return false;
            if (type != json_type::object) {
                // An element that is not an object is recorded as a problem and skipped; the
                // elements after it are still read.
                if (!wrongType(item, notAnObject, 2))
                    return false;
                continue;
            }
            simdjson::ondemand::object object;
            Row row;
            if (jsonFault(item.get_object().get(object)) || !readRow(object, row))
                return false;
            rows.append(std::move(row));
        }
        return true;
    }

    // `value` as an array; another type is the problem `"key" is not an array`.
    bool arrayOf(simdjson::ondemand::value value, QStringView key, simdjson::ondemand::array& array)
    {
        json_type type;
        if (jsonFault(value.type().get(type)))
            return false;
        if (type != json_type::array) {
            // The value is skipped and checked; the false return only tells the caller there is no
            // array to read.
            wrongType(value, QStringLiteral("\"%1\" is not an array").arg(key), 1);
            return false;
        }
        return !jsonFault(value.get_array().get(array));
    }

    bool readIgnored(simdjson::ondemand::value value)
    {
        simdjson::ondemand::array array;
        if (!arrayOf(value, u"ignoredFindings", array))
            return !m_json;
        size_t count = 0;
        // As with rows, room for every element is charged before anything is reserved.
        if (jsonFault(array.count_elements().get(count)) || !charge(qint64(count) * qint64(sizeof(QString))))
            return false;
        // A repeated "ignoredFindings" key replaces the earlier list.
        m_state.ignoredFindings.clear();
        m_state.ignoredFindings.reserve(qsizetype(count));
        for (auto element : array) {
            simdjson::ondemand::value item;
            json_type type;
            if (jsonFault(element.get(item)) || jsonFault(item.type().get(type)))
                return false;
            if (type != json_type::string) {
                if (!wrongType(item, QStringLiteral("an ignored finding is not a string"), 2))
                    return false;
                continue;
            }
            simdjson::error_code error = simdjson::SUCCESS;
            std::optional<QString> key = JsonText(item, error);
            // Each string is charged as soon as it is built, and going over the budget stops the
            // reading.
            if (jsonFault(error) || !key || !charge(StringCost(*key)))
                return false;
            m_state.ignoredFindings.append(std::move(*key));
        }
        return true;
    }

    // Bytes allowed for the values built, from WorkStateMemoryBudget.
    const qint64 m_budget;
    // Bytes charged so far; readStatus can lower it again.
    qint64 m_used = 0;
    bool m_overBudget = false;
    // The first JSON fault; once set, reading stops and it is the problem reported.
    simdjson::error_code m_json = simdjson::SUCCESS;
    // The first problem of type or content, reported only when nothing that ranks higher applies.
    QString m_problem;
    // Empty until a "format" string is read, and an empty format fails the check.
    QString m_format;
    // Empty when the key is missing, is not a number, or could not be read as a double.
    std::optional<double> m_version;
    bool m_hasText = false;
    WorkState m_state;
};

}  // namespace

QByteArray WorkStateToJson(const WorkState& state)
{
    // Written by hand: QJsonDocument takes tens of milliseconds for a text of
    // a million characters, and saving runs in the window's thread.
    QByteArray json;
    // A guess at the final size: CJK text takes 3 UTF-8 bytes per UTF-16 unit, plus room for the
    // other fields; the array still grows if this is too small.
    json.reserve(state.text.size() * 3 + 4096);
    json += "{\n    \"format\": ";
    AppendJsonString(json, FormatName);
    // Fields go out in a fixed order, and the reader accepts any order.
    json += ",\n    \"version\": " + QByteArray::number(WorkStateVersion) + ",\n    \"fileName\": ";
    AppendJsonString(json, state.fileName);
    json += ",\n    \"text\": ";
    AppendJsonString(json, state.text);
    json += ",\n    \"legend\": [";
    for (qsizetype i = 0; i < state.legend.size(); ++i) {
        const StoredLegendRow& row = state.legend[i];
        // Only the first row goes without a leading comma; the indentation is for readability
        // only.
        json += i == 0 ? "\n        {\"numeral\": " : ",\n        {\"numeral\": ";
        AppendJsonString(json, row.numeral);
        json += ", \"name\": ";
        AppendJsonString(json, row.name);
        json += ", \"numeralCount\": " + QByteArray::number(row.numeralCount)
                + ", \"nameCount\": " + QByteArray::number(row.nameCount) + ", \"status\": ";
        // Written as "none" when empty, which is also the reader's default.
        AppendJsonString(json, row.status.isEmpty() ? QStringLiteral("none") : row.status);
        json += "}";
    }
    // An empty list is written as [] on the same line.
    json += state.legend.isEmpty() ? "]" : "\n    ]";
    json += ",\n    \"suspects\": [";
    for (qsizetype i = 0; i < state.suspects.size(); ++i) {
        const StoredSuspectRow& row = state.suspects[i];
        json += i == 0 ? "\n        {\"numeral\": " : ",\n        {\"numeral\": ";
        AppendJsonString(json, row.numeral);
        json += ", \"occurrences\": " + QByteArray::number(row.occurrences) + ", \"status\": ";
        AppendJsonString(json, row.status.isEmpty() ? QStringLiteral("warning") : row.status);
        json += "}";
    }
    json += state.suspects.isEmpty() ? "]" : "\n    ]";
    json += ",\n    \"ignoredFindings\": [";
    for (qsizetype i = 0; i < state.ignoredFindings.size(); ++i) {
        json += i == 0 ? "\n        " : ",\n        ";
        AppendJsonString(json, state.ignoredFindings[i]);
    }
    json += state.ignoredFindings.isEmpty() ? "]" : "\n    ]";
    json += "\n}\n";
    return json;
}

qint64 WorkStateMemoryBudget(qint64 jsonSize)
{
    // Traced: a 1000-byte file allows 3000 + 1048576 bytes of built values. The fixed 1 MiB lets
    // small files hold small states whatever their shape.
    return 3 * jsonSize + (qint64(1) << 20);
}

ParsedWorkState ParseWorkState(QByteArray json)
{
    // Room for the parser's padding: the bytes are kept, not copied.
    if (json.capacity() < json.size() + qsizetype(simdjson::SIMDJSON_PADDING))
        json.reserve(json.size() + qsizetype(simdjson::SIMDJSON_PADDING));
    simdjson::ondemand::parser parser;
    simdjson::padded_string copy;
    simdjson::ondemand::document document;
    // A failure to start, for example on empty input, is reported as not JSON, with no position
    // given.
    if (const simdjson::error_code error = parser.iterate(PaddedJson(json, copy)).get(document)) {
        ParsedWorkState parsed;
        parsed.problem = QStringLiteral("not JSON: %1").arg(JsonErrorText(error));
        return parsed;
    }
    Reader reader(WorkStateMemoryBudget(json.size()));
    // The start of the bytes lets the reader turn an error position into a byte offset.
    return reader.read(document, json.constData());
}

}  // namespace vorlane
