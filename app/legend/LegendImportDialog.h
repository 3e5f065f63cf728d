#pragma once

#include <QDialog>
#include <QString>
#include <QStringView>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace vorlane {

// The legend import dialog. It only collects the text: exec() returns
// Accepted when "导入" was pressed (or Ctrl+Enter), and the caller reads
// legendText(). Created once at start-up; textEdit keeps its text between uses.
//
// "整理格式" (Ctrl+T) rewrites the text into the program's legend format
// with the rewriting its owner gives (setTidier); the button is hidden while
// there is none. Every change of the text made here is one undo step of
// textEdit.
class LegendImportDialog final : public QDialog {
    Q_OBJECT
public:
    explicit LegendImportDialog(QWidget* parent = nullptr);

    // textEdit's whole text, lines joined by CR LF.
    QString legendText() const;
    // Replaces textEdit's whole text (CR LF or LF breaks) as one undo step;
    // nothing happens when it is equal.
    void setLegendText(const QString& text);
    void setTidier(std::function<QString(QStringView)> tidier);
    void acceptImport();
    void tidyText();

    QLabel* formatLabel = nullptr;
    QPlainTextEdit* textEdit = nullptr;
    QPushButton* importButton = nullptr;
    QPushButton* tidyButton = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::function<QString(QStringView)> m_tidier;
};

}  // namespace vorlane
