#pragma once

#include "core/text/DocumentMode.h"

#include <QLabel>
#include <QTimer>

namespace vorlane {

class Work;

// Shows in the status bar the mode the text is read in and what decided it:
// 「权利要求书（按编号格式）」, 「说明书（按章节标题）」, 「说明书（无“其特征在于”）」,
// with the reason in its tool tip. It follows the text
// shortly after each change and the options at once; hidden for a blank text.
class ModeDisplay final : public QLabel {
    Q_OBJECT

public:
    explicit ModeDisplay(const Work& work, QWidget* parent = nullptr);

    // Reads the text and the options now and shows the mode.
    void refresh();
    const ModeReading& reading() const { return m_reading; }

    // The label's text and tool tip for `reading`.
    static QString Caption(const ModeReading& reading);
    static QString Reason(const ModeReading& reading);

private:
    const Work& m_work;
    QTimer m_pending;
    ModeReading m_reading;
};

}  // namespace vorlane
