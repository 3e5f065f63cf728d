#pragma once
// The work of the window that the kill test starts and kills: step n puts a
// text and a legend of its own into the window, each with n at both ends,
// so a restored state shows which step it is and whether it is whole.

#include <QString>

namespace vorlane::windowtest {

// The document text of step `n`, as the editor keeps it.
QString WorkerText(int n);
// The legend text of step `n` on the clipboard for "从剪切板导入".
QString WorkerLegendText(int n);

}  // namespace vorlane::windowtest
