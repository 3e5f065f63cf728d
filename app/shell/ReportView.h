#pragma once

class QTreeView;
class QWidget;

namespace vorlane {

// A list in report style, as the window's lists show their tables: grid
// lines, whole-row single selection, no in-place editing, 16-px state
// images, a context menu asked of its owner.
QTreeView* ReportView(QWidget* parent);

// Keeps `column` of `view` (with its model set) as wide as its widest cell,
// state image included, and its title, and never narrower than `minimum`,
// as rows come, go and change: long numerals (2-1-1-1, 201110451677) show
// whole. Every row is measured, a moment after the change.
void KeepColumnFitted(QTreeView* view, int column, int minimum);

}  // namespace vorlane
