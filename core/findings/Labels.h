#pragma once

#include <QString>
#include <QStringView>

namespace vorlane::findings {

// Reference signs as the findings read them, by the label grammar and in the
// canonical form of core/text/Labels.h: digits, compound labels (「2-1」,
// 「21a」, 「10'」, 「E12」, 「3A1」) and letter labels (「A」). Converted
// documents write 「2- 1」 and 「2-　1」 for 2-1 and 「10′」 for 10'; any dash
// joins the parts.

// The canonical labels a legend holds.
class LabelLookup {
public:
    virtual ~LabelLookup() = default;
    virtual bool contains(QStringView label) const = 0;
};

// A label in canonical form: a view into the text when it is written so,
// a copy otherwise.
class LabelText final {
public:
    QStringView view() const { return m_owned.isNull() ? m_view : QStringView(m_owned); }
    void set(QStringView written);
    // `written` is known to be canonical (digits only, say).
    void setCanonical(QStringView written)
    {
        m_view = written;
        m_owned = QString();
    }

private:
    QStringView m_view;
    QString m_owned;
};

// The reference sign that starts with the digit run at `start` in a
// description, as in 「底座1」, 「传感部件2- 1」, 「连接部11a」.
struct TextLabel {
    bool isSign = false;  // false: a quantity, a range, a decimal, a model number …
    qsizetype end = 0;    // 0-based, exclusive
    LabelText label;
};

// `inLegend` answers for a canonical label. A compound, lettered or primed
// form is taken when the legend holds it; otherwise the digits alone, unless
// what follows makes them a quantity or part of something else (IsQuantity
// of core/text/Numbers.h): a unit (「5mm」, 「30倍」, 「45°」), a decimal or
// fraction (「1.5」, 「1/6」), a range (「2～3」, 「2-3」 when the legend has no
// compound labels), a ratio (「1：2」) or letters (「11W」, a model number). With `compoundLabels` false only the
// digits are ever the label. `legendHasCompounds` tells ranges from compound
// labels the legend does not hold; with no legend at all it is true.
TextLabel ReadTextLabel(QStringView text, qsizetype start, bool compoundLabels, bool legendHasCompounds,
                        const LabelLookup& inLegend);

// The reference sign inside full-width brackets whose "（" is at `open`:
// 「（1）」, 「（2-1）」, 「（11a）」. Not a sign: brackets holding anything else,
// several signs (「（200，61）」) or more than a short label.
struct BracketLabel {
    bool isSign = false;
    qsizetype end = 0;  // after "）"
    LabelText label;
};
BracketLabel ReadBracketLabel(QStringView text, qsizetype open, bool compoundLabels);

}  // namespace vorlane::findings
