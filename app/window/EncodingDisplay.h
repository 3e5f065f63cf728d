#pragma once

#include "documents/DocumentRead.h"

#include <QToolButton>

namespace vorlane {

class Work;

// Shows in the status bar the encoding the text file open now was read in:
// 「GB18030 编码」, or 「GB18030 编码（推测）」 when detection could only guess
// (other encodings read the bytes as well), with the tool tip saying how to
// choose another; a click offers its menu (以其他编码重新打开). Hidden for a
// Word document, a pasted text, and once the text is another file's or an
// undo went back past the open.
class EncodingDisplay final : public QToolButton {
    Q_OBJECT

public:
    explicit EncodingDisplay(const Work& work, QWidget* parent = nullptr);

    // A document was opened as `read` says (DocumentOpener::documentOpened).
    void showRead(const DocumentRead& read);

    // The label's text and tool tip for a text file read as `read` says.
    static QString Caption(const DocumentRead& read);
    static QString Explanation(const DocumentRead& read);

private:
    const Work& m_work;
    // The editor's undo steps just after the open shown.
    int m_openedAt = 0;
};

}  // namespace vorlane
