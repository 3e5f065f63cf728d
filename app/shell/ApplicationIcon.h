#pragma once

#include <QIcon>

#include <array>

namespace vorlane {

// The pixel sizes the icon is drawn in; the same PNGs are installed into the
// desktop's hicolor theme, so the window and the menu show one icon.
inline constexpr std::array<int, 8> ApplicationIconSizes{16, 22, 24, 32, 48, 64, 128, 256};

// The program's icon with every size of ApplicationIconSizes, from the
// resources compiled into the program.
QIcon ApplicationIcon();

}  // namespace vorlane
