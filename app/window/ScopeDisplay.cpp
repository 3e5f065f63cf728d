#include "app/window/ScopeDisplay.h"

#include "app/editor/DocumentEditor.h"
#include "app/work/Work.h"
#include "core/text/ApplicationParts.h"
#include "core/text/DocumentText.h"

namespace vorlane {

ScopeDisplay::ScopeDisplay(const Work& work, DocumentEditor& editor, QWidget* parent)
    : QLabel(parent), m_work(work), m_editor(editor)
{
    setObjectName(QStringLiteral("ScopeDisplay"));
    hide();
    // Finding the heading reads the whole text: once a pause in typing.
    m_pending.setSingleShot(true);
    m_pending.setInterval(150);
    connect(&m_pending, &QTimer::timeout, this, &ScopeDisplay::refresh);
    connect(&work, &Work::textEdited, &m_pending, qOverload<>(&QTimer::start));
    connect(&work, &Work::optionsChanged, this, &ScopeDisplay::refresh);
}

void ScopeDisplay::refresh()
{
    m_pending.stop();
    const QString text = m_work.text();
    m_scope = m_work.options().check.scopeToEmbodiment ? FindCheckScope(text) : WholeTextScope(text);
    // An application is checked part by part: the claims before the heading
    // are read too (PartsDisplay names the parts).
    const bool application = m_work.options().parts && ReadApplicationParts(text).isApplication();
    if (!m_scope.fromHeading || application) {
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
