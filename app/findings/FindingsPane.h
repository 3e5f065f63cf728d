#pragma once

#include "app/findings/FindingsModel.h"
#include "core/findings/Findings.h"

#include <QStringList>
#include <QWidget>

#include <vector>

class QAction;
class QLabel;
class QMenu;
class QToolButton;
class QTreeView;

namespace vorlane {

// The findings list: the findings of the last check, one row each; those the
// user marked ignored hidden until 「显示已忽略」 shows them again (greyed).
// 「忽略」 / 「取消忽略」 (the button, the context menu or Delete) marks or
// unmarks the selected finding. Choosing a finding (a click, Enter, or moving
// the selection with the keys) is reported by findingActivated; the owner
// shows its places.
class FindingsPane final : public QWidget {
    Q_OBJECT

public:
    explicit FindingsPane(QWidget* parent = nullptr);
    ~FindingsPane() override;

    // Shows a new list. The finding selected before stays selected, without
    // findingActivated, when the new list holds it; currentFinding() then
    // gives its new places.
    void setFindings(FindingsResult result);
    // No findings and no marks, ignored ones hidden: a new start.
    void reset();
    // The list no longer matches the text: greyed.
    void setStale(bool stale);

    const std::vector<Finding>& findings() const { return m_model->findings(); }
    const std::vector<FindingKind>& truncatedKinds() const { return m_truncated; }

    // The marks, sorted; setting them emits no ignoredChanged.
    QStringList ignoredKeys() const;
    void setIgnoredKeys(const QStringList& keys);
    bool isIgnored(const Finding& finding) const;

    int openCount() const { return m_model->openCount(); }
    int ignoredCount() const { return m_model->ignoredCount(); }

    // The finding of the selected row; nullptr when none is selected.
    const Finding* currentFinding() const;
    // Selects the row showing the finding with `key` as a click would, or
    // clears the selection; false when no row shows it.
    bool selectFinding(const QString& key);

    // Marks the selected finding ignored, or unmarks it when it is marked.
    void toggleIgnored();

    FindingsModel* model() const { return m_model; }

    // Controls; public for the window's menus and for tests.
    QTreeView* view = nullptr;
    QToolButton* showIgnoredButton = nullptr;
    QToolButton* ignoreButton = nullptr;
    QLabel* truncatedNote = nullptr;
    QMenu* contextMenu = nullptr;
    QAction* ignoreAction = nullptr;       // 忽略 / 取消忽略 the selected finding; Delete
    QAction* showIgnoredAction = nullptr;  // 显示已忽略, checkable

signals:
    // The user chose this finding.
    void findingActivated(const vorlane::Finding& finding);
    // The user marked or unmarked a finding.
    void ignoredChanged();
    // The list or the marks changed: openCount() and ignoredCount() may differ.
    void countsChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void activateRow(int row);
    void updateActions();
    void updateTruncatedNote();
    // Runs `change` with the selected finding kept selected by its key,
    // quietly.
    template <typename Change>
    void keepingSelection(Change change);

    FindingsModel* m_model = nullptr;
    std::vector<FindingKind> m_truncated;
    bool m_quiet = false;           // selection moved by the pane itself
    bool m_pressing = false;        // a mouse button is down on the list
    bool m_pressActivated = false;  // that press already chose a finding
};

}  // namespace vorlane
