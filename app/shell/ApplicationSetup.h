#pragma once

namespace vorlane {

// The application's names, icon and language, set once after the
// QApplication is made and before any window: the application name (the kept
// work's folder is named after it), the desktop file name, the window icon,
// and Qt's own Chinese texts (qtbase_zh_CN: the standard buttons, the file
// dialog, the editors' context menus, the system's file errors) with the
// Chinese locale, whatever the system's language: the program is Chinese.
//
// No display name is set: Qt's platform windows append an explicitly set
// display name to every window title that does not already end with it
// ("导入图例说明 — Vorlane"). Unset, it reads as the application name.
void SetUpApplication();

// Whether Qt's Chinese texts were found and loaded by SetUpApplication();
// without them Qt's dialogs speak English.
bool QtChineseLoaded();

}  // namespace vorlane
