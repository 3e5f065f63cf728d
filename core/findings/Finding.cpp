/*
 * Maps each FindingKind to its output name and its Chinese caption, turns a name back into its
 * kind, and builds the key that identifies a finding by its kind and three text fields. The key is
 * the kind name, then each field after a "|", with every "\" and "|" inside a field escaped by a
 * "\", so two different field triples never give the same key.
 */
#include "core/findings/Finding.h"

namespace vorlane {

QString FindingKindName(FindingKind kind)
{
    switch (kind) {
    case FindingKind::WrongName: return QStringLiteral("wrong-name");
    case FindingKind::WrongNumeral: return QStringLiteral("wrong-numeral");
    case FindingKind::NumeralTwoNames: return QStringLiteral("numeral-two-names");
    case FindingKind::NameTwoNumerals: return QStringLiteral("name-two-numerals");
    case FindingKind::FigureNotDescribed: return QStringLiteral("figure-not-described");
    case FindingKind::FigureNotCited: return QStringLiteral("figure-not-cited");
    case FindingKind::ClaimNumbering: return QStringLiteral("claim-numbering");
    case FindingKind::ClaimReference: return QStringLiteral("claim-reference");
    case FindingKind::MultipleDependency: return QStringLiteral("multiple-dependency");
    case FindingKind::Antecedent: return QStringLiteral("antecedent");
    case FindingKind::AntecedentWording: return QStringLiteral("antecedent-wording");
    case FindingKind::LegendDoubt: return QStringLiteral("legend-doubt");
    case FindingKind::ClaimSupport: return QStringLiteral("claim-support");
    case FindingKind::SummaryCoverage: return QStringLiteral("summary-coverage");
    case FindingKind::Abstract: return QStringLiteral("abstract");
    case FindingKind::FigureNotDrawn: return QStringLiteral("figure-not-drawn");
    }
    // Reached only for a value outside the enum's listed kinds; the empty name then matches no
    // kind in FindingKindFromName.
    return {};
}

QString FindingKindCaption(FindingKind kind)
{
    switch (kind) {
    case FindingKind::WrongName: return QStringLiteral("标号与名称不符");
    case FindingKind::WrongNumeral: return QStringLiteral("名称与标号不符");
    case FindingKind::NumeralTwoNames: return QStringLiteral("一个标号两个名称");
    case FindingKind::NameTwoNumerals: return QStringLiteral("一个名称两个标号");
    case FindingKind::FigureNotDescribed: return QStringLiteral("附图未说明");
    case FindingKind::FigureNotCited: return QStringLiteral("附图未引用");
    case FindingKind::ClaimNumbering: return QStringLiteral("权利要求编号");
    case FindingKind::ClaimReference: return QStringLiteral("引用关系");
    case FindingKind::MultipleDependency: return QStringLiteral("多项从属");
    case FindingKind::Antecedent: return QStringLiteral("缺乏引用基础");
    case FindingKind::AntecedentWording: return QStringLiteral("引用用词不一致");
    case FindingKind::LegendDoubt: return QStringLiteral("图例说明存疑");
    case FindingKind::ClaimSupport: return QStringLiteral("说明书未支持");
    case FindingKind::SummaryCoverage: return QStringLiteral("发明内容未涵盖");
    case FindingKind::Abstract: return QStringLiteral("摘要");
    case FindingKind::FigureNotDrawn: return QStringLiteral("附图缺失");
    }
    return {};
}

std::optional<FindingKind> FindingKindFromName(QStringView name)
{
    // A linear scan that compares the name with each kind's FindingKindName, so only kinds listed
    // in AllFindingKinds can be read back; an unknown or empty name gives nullopt.
    for (const FindingKind kind : AllFindingKinds) {
        if (name == FindingKindName(kind))
            return kind;
    }
    return std::nullopt;
}

namespace {

// "\" and "|" escaped, so that the joined fields split back unambiguously.
QChar* AppendField(QChar* out, QStringView field)
{
    *out++ = u'|';
    // Each "\" or "|" gets a "\" before it; a plain "|" then always starts a field, and "\|" never
    // does.
    for (const QChar c : field) {
        if (c == u'\\' || c == u'|')
            *out++ = u'\\';
        *out++ = c;
    }
    return out;
}

}  // namespace

QString FindingKey(FindingKind kind, QStringView numeral, QStringView name, QStringView expected)
{
    const QString kindName = FindingKindName(kind);
    // The worst case: the kind name, three separators, and every field character doubled by
    // escaping. For kind "abstract" with fields "3", "a|b" and "" this reserves 8 + 3 + 2 * 4 = 19
    // units and writes "abstract|3|a\|b|", 16 of them.
    QString key(kindName.size() + 3 + 2 * (numeral.size() + name.size() + expected.size()), Qt::Uninitialized);
    QChar* out = key.data();
    for (const QChar c : kindName)
        *out++ = c;
    out = AppendField(out, numeral);
    out = AppendField(out, name);
    out = AppendField(out, expected);
    // Cuts off the uninitialized units that escaping did not use.
    key.truncate(out - key.constData());
    return key;
}

QString FindingKey(const Finding& finding)
{
    // Message and places are left out, so the same error keeps its key when its positions or
    // wording change.
    return FindingKey(finding.kind, finding.numeral, finding.name, finding.expected);
}

}  // namespace vorlane
