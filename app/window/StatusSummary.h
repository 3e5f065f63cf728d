#pragma once

#include <QLabel>

namespace vorlane {

class Work;

// The status bar's summary of the work's results, counting what the lists
// show: "图例 3 项有误、可疑数字 1 个、问题 2 项，已忽略 1 项", or "无问题"
// when every row is right and nothing is found; "结果已过期，按 F5 重新检查"
// while the results no longer match the text, the legend or the options.
// Hidden while there are no results.
class StatusSummary final : public QLabel {
    Q_OBJECT

public:
    explicit StatusSummary(const Work& work, QWidget* parent = nullptr);

    // Counts again and shows the summary.
    void refresh();

private:
    const Work& m_work;
};

}  // namespace vorlane
