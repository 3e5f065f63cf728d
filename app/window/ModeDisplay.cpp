/*
 * Keeps a status-bar label that names the mode the text is read in. The basis of that reading is
 * added to the label as a short suffix, and the full reason goes in the tool tip. Typing restarts
 * a 150 ms single-shot timer, so the mode is read once per pause. A new text or changed options
 * refresh at once. The last reading is kept in m_reading for reading().
 */
#include "app/window/ModeDisplay.h"

#include "app/work/Work.h"
#include "core/text/TextOps.h"

namespace vorlane {

ModeDisplay::ModeDisplay(const Work& work, QWidget* parent) : QLabel(parent), m_work(work)
{
    setObjectName(QStringLiteral("ModeDisplay"));
    setTextFormat(Qt::PlainText);
    // Hidden until the first refresh finds a text that is not blank.
    hide();
    // Reading the mode looks at every line start: once a pause in typing.
    m_pending.setSingleShot(true);
    m_pending.setInterval(150);
    connect(&m_pending, &QTimer::timeout, this, &ModeDisplay::refresh);
    connect(&work, &Work::textEdited, &m_pending, qOverload<>(&QTimer::start));
    // A new text or new options are read at once, not after the pause.
    connect(&work, &Work::textReset, this, &ModeDisplay::refresh);
    connect(&work, &Work::optionsChanged, this, &ModeDisplay::refresh);
}

void ModeDisplay::refresh()
{
    // A refresh that runs at once makes the timed one waiting behind it needless.
    m_pending.stop();
    const QString text = m_work.text();
    // For a blank or whitespace-only text nothing is shown, and m_reading keeps the reading from
    // before.
    if (TrimView(text).isEmpty()) {
        hide();
        return;
    }
    const AnalysisOptions& options = m_work.options();
    m_reading = ReadDocumentMode(text, options.check.claimsByForm, options.mode);
    setText(Caption(m_reading));
    setToolTip(Reason(m_reading));
    show();
}

QString ModeDisplay::Caption(const ModeReading& reading)
{
    // Short: the status bar is shared; the tool tip says it whole.
    const QString mode = ModeCaption(reading.mode);
    switch (reading.basis) {
    case ModeBasis::ClaimForm: return mode + QStringLiteral("（按编号格式）");
    case ModeBasis::DescriptionHeadings: return mode + QStringLiteral("（按章节标题）");
    case ModeBasis::Chosen: return mode + QStringLiteral("（指定）");
    // The Keyword basis falls through: the suffix is chosen from the mode alone. Claims means
    // “其特征在于” was found, and any other mode means it was not.
    case ModeBasis::Keyword: break;
    }
    return mode
           + (reading.mode == DocumentMode::Claims ? QStringLiteral("（有“其特征在于”）")
                                                   : QStringLiteral("（无“其特征在于”）"));
}

QString ModeDisplay::Reason(const ModeReading& reading)
{
    const QString mode = ModeCaption(reading.mode);
    switch (reading.basis) {
    case ModeBasis::ClaimForm:
        return QStringLiteral("正文按%1检查：正文是编号的权利要求（“1.一种…”或“N.根据权利要求M…”）").arg(mode);
    case ModeBasis::DescriptionHeadings:
        return QStringLiteral("正文按%1检查：正文含有说明书的章节标题（技术领域、具体实施方式等），"
                              "即使引用了“其特征在于”")
            .arg(mode);
    case ModeBasis::Chosen: return QStringLiteral("正文按%1检查：由用户指定").arg(mode);
    case ModeBasis::Keyword: break;
    }
    return reading.mode == DocumentMode::Claims ? QStringLiteral("正文按%1检查：正文含有“其特征在于”").arg(mode)
                                                : QStringLiteral("正文按%1检查：正文不含“其特征在于”").arg(mode);
}

}  // namespace vorlane
