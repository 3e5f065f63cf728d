#include "app/window/ScopeDisplay.h"

#include "app/editor/DocumentEditor.h"
#include "core/text/DocumentText.h"

#include <QTextDocument>

#include <utility>

namespace vorlane {

ScopeDisplay::ScopeDisplay(DocumentEditor& editor, std::function<CheckOptions()> options, QWidget* parent)
    : QLabel(parent), m_editor(editor), m_options(std::move(options))
{
    setObjectName(QStringLiteral("ScopeDisplay"));
    hide();
    // Finding the heading reads the whole text: once a pause in typing.
    m_pending.setSingleShot(true);
    m_pending.setInterval(150);
    connect(&m_pending, &QTimer::timeout, this, &ScopeDisplay::refresh);
    connect(editor.document(), &QTextDocument::contentsChanged, &m_pending, qOverload<>(&QTimer::start));
}

void ScopeDisplay::refresh()
{
    m_pending.stop();
    const QString text = m_editor.readText();
    m_scope = m_options().scopeToEmbodiment ? FindCheckScope(text) : WholeTextScope(text);
    if (!m_scope.fromHeading) {
        m_editor.setDimmedEnd(0);
        hide();
        return;
    }
    m_editor.setDimmedEnd(ToRichPosition(text, m_scope.start.index));
    setText(QStringLiteral("检查范围：第%1行“%2”起").arg(m_scope.start.line).arg(EmbodimentHeading));
    setToolTip(QStringLiteral("正文含有“%1”标题，标号检查只针对该标题之后的内容；之前的内容显示为灰色。"
                              "可在“选项”菜单中关闭。")
                   .arg(EmbodimentHeading));
    show();
}

}  // namespace vorlane
