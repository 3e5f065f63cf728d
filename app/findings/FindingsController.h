#pragma once

#include "core/findings/Finding.h"

#include <QObject>
#include <QString>

namespace vorlane {

class AnalysisRunner;
class DocumentEditor;
class FindingsPane;
class StatusNotice;
class Work;

// The findings list as a view of the work: it lists the findings of the
// work's analysis (none when there is none), greyed while they are out of
// date, keeps the user's ignore marks in the work, and shows a chosen
// finding's places in the editor. A finding chosen while the analysis is out
// of date is looked for again in a fresh analysis of the text as it is; when
// it is gone the status bar says so.
class FindingsController final : public QObject {
    Q_OBJECT

public:
    FindingsController(Work& work, AnalysisRunner& runner, FindingsPane& pane, DocumentEditor& editor,
                       StatusNotice& notice, QObject* parent = nullptr);

    // The editor's colours are no longer a finding's (a list row or 图N
    // coloured it).
    void othersColoured() { m_showingFinding = false; }

private:
    void analysisChanged();
    void findingChosen(const Finding& finding);

    Work& m_work;
    AnalysisRunner& m_runner;
    FindingsPane& m_pane;
    DocumentEditor& m_editor;
    StatusNotice& m_notice;
    bool m_showingFinding = false;  // the editor's colours are a finding's
};

}  // namespace vorlane
