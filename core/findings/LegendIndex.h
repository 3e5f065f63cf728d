#pragma once

#include "core/findings/Labels.h"
#include "core/findings/NameTrie.h"
#include "core/legend/Tables.h"

#include <QHash>
#include <QString>
#include <QStringView>

#include <memory>
#include <vector>

namespace vorlane::findings {

// The legend as the findings look it up: canonical labels and trimmed names
// numbered densely, each with the other side's ids, and a backward trie of
// the names. Rows take part with a digit run as numeral, or (with
// `compoundLabels`) a compound or letter label (core/text/Labels.h), and a
// name that is not blank.
class LegendIndex final : public LabelLookup {
public:
    LegendIndex(const LegendTable& legend, bool compoundLabels);

    bool isEmpty() const { return m_labels.empty(); }
    bool hasCompoundLabels() const { return m_hasCompounds; }
    bool hasLetterLabels() const { return m_hasLetters; }

    // The id of a canonical label, -1 when no row holds it.
    int labelId(QStringView label) const
    {
        // Plain numerals up to SmallLabelLimit find theirs in a table.
        if (label.size() <= 5 && !label.isEmpty() && (label.size() == 1 || label[0] != u'0')) {
            int value = 0;
            bool digits = true;
            for (const QChar c : label) {
                const unsigned d = static_cast<unsigned>(c.unicode() - u'0');
                digits = digits && d <= 9;
                value = value * 10 + static_cast<int>(d);
            }
            if (digits && value < SmallLabelLimit)
                return static_cast<size_t>(value) < m_smallLabels.size() ? m_smallLabels[static_cast<size_t>(value)]
                                                                         : -1;
        }
        return otherLabelId(label);
    }
    bool contains(QStringView label) const override { return labelId(label) >= 0; }

    const QString& label(int id) const { return m_labels[static_cast<size_t>(id)]; }
    const QString& name(int id) const { return m_names[static_cast<size_t>(id)]; }
    int nameCount() const { return static_cast<int>(m_names.size()); }
    const std::vector<int>& namesOfLabel(int labelId) const { return m_namesOfLabel[static_cast<size_t>(labelId)]; }
    const std::vector<int>& labelsOfName(int nameId) const { return m_labelsOfName[static_cast<size_t>(nameId)]; }
    bool nameHasLabel(int nameId, int labelId) const;
    // The label's first name (namesOfLabel(labelId).front()) and its id, the
    // code units kept side by side with every other label's and the id
    // beside them for a fast look.
    struct FirstName {
        QStringView name;
        int id = -1;
    };
    const FirstName& firstNameOfLabel(int labelId) const { return m_firstNames[static_cast<size_t>(labelId)]; }

    // The names of the legend read backwards, ids as name(); built on first use.
    const NameTrie& backwardNames() const;
    const std::vector<QStringView>& nameViews() const { return m_nameViews; }

private:
    static constexpr int SmallLabelLimit = 1 << 16;
    static std::vector<QStringView> Views(const std::vector<QString>& names);
    int otherLabelId(QStringView label) const;

    std::vector<QString> m_labels;
    std::vector<QString> m_names;
    std::vector<QStringView> m_nameViews;
    std::vector<std::vector<int>> m_namesOfLabel;
    std::vector<std::vector<int>> m_labelsOfName;
    QHash<QStringView, int> m_labelIds;  // views into m_labels
    std::vector<int> m_smallLabels;      // value of a plain numeral -> id, for small values
    QString m_firstNamePool;
    std::vector<FirstName> m_firstNames;  // views into m_firstNamePool
    bool m_hasCompounds = false;
    bool m_hasLetters = false;
    mutable std::unique_ptr<NameTrie> m_backward;
};

}  // namespace vorlane::findings
