#pragma once

#include <QString>

#include <array>
#include <cstddef>

namespace vorlane {

// The status-bar link slots of the main window, slot 0 to slot 9; an empty
// text is an empty slot.
inline constexpr std::size_t LinkSlotCount = 10;
using LinkSlots = std::array<QString, LinkSlotCount>;

// The markup of one status-bar link: <a href="address">title</a>. Address and
// title are escaped, so a feed cannot add markup or a second link; the label
// reports the address unchanged when the link is clicked.
QString LinkEntry(const QString& address, const QString& title);

// Whether a clicked address may be opened: only the http and https schemes,
// the scheme name compared without regard to case.
bool IsWebAddress(const QString& address);

}  // namespace vorlane
