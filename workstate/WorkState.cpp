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
        const QJsonValue options = m_root.value(u"options");
        if (!options.isUndefined() && !options.isObject())
            return fail(QStringLiteral("\"options\" is not an object"));
        const QJsonObject optionObject = options.toObject();
        for (auto it = optionObject.begin(); it != optionObject.end(); ++it) {
            if (!it.value().isBool())
                return fail(QStringLiteral("option \"%1\" is not true or false").arg(it.key()));
            state.options.insert(it.key(), it.value().toBool());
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
    QJsonArray legend;
    for (const StoredLegendRow& row : state.legend) {
        legend.append(QJsonObject{{u"numeral"_s, row.numeral},
                                  {u"name"_s, row.name},
                                  {u"numeralCount"_s, row.numeralCount},
                                  {u"nameCount"_s, row.nameCount},
                                  {u"status"_s, row.status.isEmpty() ? QStringLiteral("none") : row.status}});
    }
    QJsonObject options;
    for (auto it = state.options.begin(); it != state.options.end(); ++it)
        options.insert(it.key(), it.value());
    const QJsonObject root{
        {u"format"_s, QString(FormatName)},
        {u"version"_s, WorkStateVersion},
        {u"fileName"_s, state.fileName},
        {u"text"_s, state.text},
        {u"legend"_s, legend},
        {u"options"_s, options},
        {u"ignoredFindings"_s, QJsonArray::fromStringList(state.ignoredFindings)},
    };
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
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
        parsed.problem = QStringLiteral("written by a later version of Vorlane (state version %1; this one reads up to %2)")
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
