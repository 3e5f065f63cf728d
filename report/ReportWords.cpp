#include "report/ReportWords.h"

namespace vorlane {

QString StatusCaption(StatusIcon status)
{
    switch (status) {
    case StatusIcon::Ok: return QStringLiteral("正确");
    case StatusIcon::Warning: return QStringLiteral("警告");
    case StatusIcon::Error: return QStringLiteral("错误");
    case StatusIcon::None: break;
    }
    return QStringLiteral("未检查");
}

QString ModeCaption(DocumentMode mode)
{
    return mode == DocumentMode::Claims ? QStringLiteral("权利要求书") : QStringLiteral("说明书");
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
    }
    return FindingKindName(kind);
}

}  // namespace vorlane
