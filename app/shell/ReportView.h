#pragma once

class QTreeView;
class QWidget;

namespace vorlane {

// A list in report style, as the window's lists show their tables: grid
// lines, whole-row single selection, no in-place editing, 16-px state
// images, a context menu asked of its owner.
QTreeView* ReportView(QWidget* parent);

}  // namespace vorlane
