#include "core/findings/LegendIndex.h"

#include "core/legend/Labels.h"
#include "core/text/TextOps.h"

#include <algorithm>

namespace vorlane::findings {

namespace {

// The value of a plain numeral without a leading zero, -1 otherwise.
int SmallValue(QStringView label, int limit)
{
    if (label.isEmpty() || label.size() > 5 || (label.size() > 1 && label[0] == u'0'))
        return -1;
    int value = 0;
    for (const QChar c : label) {
        const unsigned d = static_cast<unsigned>(c.unicode() - u'0');
        if (d > 9)
            return -1;
        value = value * 10 + static_cast<int>(d);
    }
    return value < limit ? value : -1;
}

// A row's name without the blanks around it: the row's own string when it
// has none, so that no copy is made.
QString TrimmedName(const QString& name)
{
    const QStringView trimmed = TrimView(name);
    return trimmed.size() == name.size() ? name : trimmed.toString();
}

// A row's label as the findings read it: a digit run as it is, a compound
// or letter label in canonical form when such labels are read, nothing (an
// empty text) for anything else, as the check counts it.
QString RowLabel(const QString& numeral, bool compoundLabels)
{
    switch (ClassifyLabel(numeral)) {
    case LabelKind::Digits: return numeral;
    case LabelKind::Letters:
    case LabelKind::Compound: return compoundLabels ? CanonicalLabel(numeral) : QString();
    case LabelKind::Empty:
    case LabelKind::Other: break;
    }
    return {};
}

// The distinct names of the legend's rows with a label, trimmed, in table
// order.
std::vector<QString> LegendNames(const LegendTable& legend, bool compoundLabels)
{
    std::vector<QString> names;
    QHash<QStringView, int> seen;
    for (const LegendEntry& row : legend) {
        const QString name = TrimmedName(row.name);
        if (name.isEmpty() || RowLabel(row.numeral, compoundLabels).isEmpty() || seen.contains(name))
            continue;
        names.push_back(name);
        seen.insert(names.back(), static_cast<int>(names.size()) - 1);
    }
    return names;
}

}  // namespace

std::vector<QStringView> LegendIndex::Views(const std::vector<QString>& names)
{
    return std::vector<QStringView>(names.begin(), names.end());
}

LegendIndex::LegendIndex(const LegendTable& legend, bool compoundLabels)
    : m_names(LegendNames(legend, compoundLabels)), m_nameViews(Views(m_names))
{
    QHash<QStringView, int> nameIds;
    for (size_t k = 0; k < m_names.size(); ++k)
        nameIds.insert(m_names[k], static_cast<int>(k));
    m_labelsOfName.resize(m_names.size());
    for (const LegendEntry& row : legend) {
        const QStringView name = TrimView(row.name);
        const QString label = RowLabel(row.numeral, compoundLabels);
        if (name.isEmpty() || label.isEmpty())
            continue;
        int id = labelId(label);
        if (id < 0) {
            id = static_cast<int>(m_labels.size());
            m_labels.push_back(label);
            m_namesOfLabel.emplace_back();
            m_labelIds.insert(m_labels.back(), id);
            const int value = SmallValue(label, SmallLabelLimit);
            if (value >= 0) {
                if (static_cast<size_t>(value) >= m_smallLabels.size())
                    m_smallLabels.resize(static_cast<size_t>(value) + 1, -1);
                m_smallLabels[static_cast<size_t>(value)] = id;
            }
            if (label.contains(u'-'))
                m_hasCompounds = true;
            if (std::none_of(label.begin(), label.end(), [](QChar c) { return c.isDigit(); }))
                m_hasLetters = true;
        }
        const int nameId = nameIds.value(name);
        if (m_firstNames.size() < m_labels.size())
            m_firstNames.push_back({m_names[static_cast<size_t>(nameId)], nameId});
        auto& names = m_namesOfLabel[static_cast<size_t>(id)];
        if (std::find(names.begin(), names.end(), nameId) == names.end())
            names.push_back(nameId);
        auto& labels = m_labelsOfName[static_cast<size_t>(nameId)];
        if (std::find(labels.begin(), labels.end(), id) == labels.end())
            labels.push_back(id);
    }
    // The first names again, now side by side.
    qsizetype total = 0;
    for (const FirstName& first : m_firstNames)
        total += first.name.size();
    m_firstNamePool.reserve(total);
    for (const FirstName& first : m_firstNames)
        m_firstNamePool.append(first.name);
    qsizetype at = 0;
    for (FirstName& first : m_firstNames) {
        QStringView& name = first.name;
        const qsizetype size = name.size();
        name = QStringView(m_firstNamePool).sliced(at, size);
        at += size;
    }
}

int LegendIndex::otherLabelId(QStringView label) const
{
    return m_labelIds.value(label, -1);
}

const NameTrie& LegendIndex::backwardNames() const
{
    if (!m_backward)
        m_backward = std::make_unique<NameTrie>(m_nameViews, NameTrie::Direction::Backward);
    return *m_backward;
}

bool LegendIndex::nameHasLabel(int nameId, int labelId) const
{
    const auto& labels = labelsOfName(nameId);
    return std::find(labels.begin(), labels.end(), labelId) != labels.end();
}

}  // namespace vorlane::findings
