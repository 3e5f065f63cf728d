#pragma once

namespace vorlane {

// The application's names and icon, set once after the QApplication is made
// and before any window: the application name (the kept work's folder is
// named after it), the desktop file name and the window icon.
//
// No display name is set: Qt's platform windows append an explicitly set
// display name to every window title that does not already end with it
// ("导入图例说明 — Vorlane"). Unset, it reads as the application name.
void SetUpApplication();

}  // namespace vorlane
