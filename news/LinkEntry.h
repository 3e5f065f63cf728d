#pragma once

#include <QString>

namespace vorlane {

// The markup of one status-bar link.
QString LinkEntry(const QString& address, const QString& title);

}  // namespace vorlane
