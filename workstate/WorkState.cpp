#include "workstate/WorkState.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <limits>

namespace vorlane {

using namespace Qt::StringLiterals;

namespace {

constexpr auto FormatName = QLatin1StringView("vorlane-work-state");

// Appends `text` as a JSON string in UTF-8: runs without a character to
// escape are converted whole. A lone surrogate becomes U+FFFD.
void AppendJsonString(QByteArray& json, QStringView text)
{
    static constexpr char Hex[] = "0123456789abcdef";
    json += '"';
    qsizetype run = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (QChar::isSurrogate(c)) {
            if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                ++i;
                continue;
            }
        } else if (c >= 0x20 && c != u'"' && c != u'\\') {
            continue;
        }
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
    json += text.sliced(run).toUtf8();
    json += '"';
}

void AppendJsonString(QByteArray& json, QLatin1StringView text)
{
    AppendJsonString(json, QString(text));
}

bool IsStatusWord(const QString& status)
{
    return status == u"none" || status == u"warning" || status == u"ok" || status == u"error";
}

// Reads the fields of a version-1 document; the first fault stops it.
class Reader final {
public:
    explicit Reader(const QJsonObject& root) : m_root(root) {}

    std::optional<WorkState> read()
    {
        WorkState state;
        state.text = string(m_root, u"text", true);
        state.fileName = string(m_root, u"fileName", false);
        for (const QJsonValue& value : array(m_root, u"legend")) {
            if (!value.isObject())
                return fail(QStringLiteral("a legend row is not an object"));
            const QJsonObject row = value.toObject();
            StoredLegendRow stored;
            stored.numeral = string(row, u"numeral", true);
            stored.name = string(row, u"name", true);
            stored.numeralCount = count(row, u"numeralCount");
            stored.nameCount = count(row, u"nameCount");
            stored.status = row.contains(u"status") ? string(row, u"status", true) : QStringLiteral("none");
            if (!m_problem.isEmpty())
                return std::nullopt;
            if (!IsStatusWord(stored.status))
                return fail(QStringLiteral("unknown legend status \"%1\"").arg(stored.status));
            state.legend.append(std::move(stored));
        }
        for (const QJsonValue& value : array(m_root, u"suspects")) {
            if (!value.isObject())
                return fail(QStringLiteral("a suspect row is not an object"));
            const QJsonObject row = value.toObject();
            StoredSuspectRow stored;
            stored.numeral = string(row, u"numeral", true);
            stored.occurrences = count(row, u"occurrences");
            stored.status = row.contains(u"status") ? string(row, u"status", true) : QStringLiteral("warning");
            if (!m_problem.isEmpty())
                return std::nullopt;
            if (!IsStatusWord(stored.status))
                return fail(QStringLiteral("unknown suspect status \"%1\"").arg(stored.status));
            state.suspects.append(std::move(stored));
        }
        for (const QJsonValue& value : array(m_root, u"ignoredFindings")) {
            if (!value.isString())
                return fail(QStringLiteral("an ignored finding is not a string"));
            state.ignoredFindings.append(value.toString());
        }
        if (!m_problem.isEmpty())
            return std::nullopt;
        return state;
    }

    const QString& problem() const { return m_problem; }

private:
    std::nullopt_t fail(const QString& problem)
    {
        if (m_problem.isEmpty())
            m_problem = problem;
        return std::nullopt;
    }

    QString string(const QJsonObject& object, QStringView key, bool required)
    {
        const QJsonValue value = object.value(key);
        if (value.isString())
            return value.toString();
        if (!value.isUndefined() || required)
            fail(QStringLiteral("\"%1\" is missing or not a string").arg(key));
        return {};
    }

    int count(const QJsonObject& object, QStringView key)
    {
        const QJsonValue value = object.value(key);
        if (value.isUndefined())
            return 0;
        const double number = value.toDouble(-1);
        if (!value.isDouble() || number < 0 || number > std::numeric_limits<int>::max() || number != int(number)) {
            fail(QStringLiteral("\"%1\" is not a count").arg(key));
            return 0;
        }
        return int(number);
    }

    QJsonArray array(const QJsonObject& object, QStringView key)
    {
        const QJsonValue value = object.value(key);
        if (!value.isUndefined() && !value.isArray())
            fail(QStringLiteral("\"%1\" is not an array").arg(key));
        return value.toArray();
    }

    const QJsonObject& m_root;
    QString m_problem;
};

}  // namespace

QByteArray WorkStateToJson(const WorkState& state)
{
    // Written by hand: QJsonDocument takes tens of milliseconds for a text of
    // a million characters, and saving runs in the window's thread.
    QByteArray json;
    json.reserve(state.text.size() * 3 + 4096);
    json += "{\n    \"format\": ";
    AppendJsonString(json, FormatName);
    json += ",\n    \"version\": " + QByteArray::number(WorkStateVersion) + ",\n    \"fileName\": ";
    AppendJsonString(json, state.fileName);
    json += ",\n    \"text\": ";
    AppendJsonString(json, state.text);
    json += ",\n    \"legend\": [";
    for (qsizetype i = 0; i < state.legend.size(); ++i) {
        const StoredLegendRow& row = state.legend[i];
        json += i == 0 ? "\n        {\"numeral\": " : ",\n        {\"numeral\": ";
        AppendJsonString(json, row.numeral);
        json += ", \"name\": ";
        AppendJsonString(json, row.name);
        json += ", \"numeralCount\": " + QByteArray::number(row.numeralCount)
                + ", \"nameCount\": " + QByteArray::number(row.nameCount) + ", \"status\": ";
        AppendJsonString(json, row.status.isEmpty() ? QStringLiteral("none") : row.status);
        json += "}";
    }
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

ParsedWorkState ParseWorkState(const QByteArray& json)
{
    ParsedWorkState parsed;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError) {
        parsed.problem = QStringLiteral("not JSON: %1 at byte offset %2").arg(error.errorString()).arg(error.offset);
        return parsed;
    }
    const QJsonObject root = document.object();
    if (!document.isObject() || root.value(u"format").toString() != FormatName) {
        parsed.problem = QStringLiteral("not a stored work state of Vorlane");
        return parsed;
    }
    const QJsonValue version = root.value(u"version");
    if (!version.isDouble() || version.toDouble() != version.toInt() || version.toInt() < 1) {
        parsed.problem = QStringLiteral("no valid version number");
        return parsed;
    }
    if (version.toInt() > WorkStateVersion) {
        parsed.problem =
            QStringLiteral("written by a later version of Vorlane (state version %1; this one reads up to %2)")
                .arg(version.toInt())
                .arg(WorkStateVersion);
        parsed.newerVersion = true;
        return parsed;
    }
    Reader reader(root);
    parsed.state = reader.read();
    if (!parsed.state)
        parsed.problem = reader.problem();
    return parsed;
}

}  // namespace vorlane
