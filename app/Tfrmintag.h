#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The legend import dialog. It only collects the text: exec() returns
// Accepted when "导入" was pressed, and the caller reads legendText().
// Created once at start-up; Memo1 keeps its text between uses.
class Tfrmintag final : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmintag(QWidget* parent = nullptr);

    // Memo1's whole text, lines joined by CR LF.
    QString legendText() const;
    void SpeedButton1Click();

    QLabel* Label1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* SpeedButton1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};
