#include "app/window/EncodingDisplay.h"

#include "app/work/Work.h"

#include <QTextDocument>

namespace vorlane {

EncodingDisplay::EncodingDisplay(const Work& work, QWidget* parent) : QToolButton(parent), m_work(work)
{
    setObjectName(QStringLiteral("EncodingDisplay"));
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setPopupMode(QToolButton::InstantPopup);
    // No arrow: the status bar shows it as one of its labels.
    setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0; }"));
    hide();
    // The opener names the file before it tells what it read.
    connect(&work, &Work::fileNameChanged, this, &QWidget::hide);
    connect(&work, &Work::textReset, this, &QWidget::hide);
    // Reading a file again keeps its name: the text before it may be in another encoding.
    connect(&work, &Work::textEdited, this, [this] {
        if (m_work.textDocument().availableUndoSteps() < m_openedAt)
            hide();
    });
}

void EncodingDisplay::showRead(const DocumentRead& read)
{
    if (read.format != DocumentFormat::Text) {
        hide();
        return;
    }
    m_openedAt = m_work.textDocument().availableUndoSteps();
    setText(Caption(read));
    setToolTip(Explanation(read));
    QToolButton::show();
}

QString EncodingDisplay::Caption(const DocumentRead& read)
{
    const QString caption = QStringLiteral("%1 编码").arg(read.encoding);
    return read.encodingGuessed() ? caption + QStringLiteral("（推测）") : caption;
}

QString EncodingDisplay::Explanation(const DocumentRead& read)
{
    const QString how = QStringLiteral("单击此处或使用“文件 › 以其他编码重新打开”可选择其他编码。");
    if (read.encodingGuessed())
        return QStringLiteral("文件没有字节顺序标记，也不是 UTF-8 编码，按 %1 读取只是推测："
                              "这些字节按 %2 也能读出。\n如果正文是乱码，%3")
            .arg(read.encoding, read.alsoValidIn.join(u'、'), how);
    if (read.byteOrderMark)
        return QStringLiteral("按文件开头的字节顺序标记，以 %1 编码读取。\n%2").arg(read.encoding, how);
    return QStringLiteral("以 %1 编码读取。\n%2").arg(read.encoding, how);
}

}  // namespace vorlane
