#include "app/shell/ApplicationIcon.h"

#include <QSize>
#include <QString>

// The resources live in a static library: registering them explicitly keeps
// the linker from dropping them. Q_INIT_RESOURCE must be used outside any namespace.
static void InitIconResources()
{
    Q_INIT_RESOURCE(icons);
}

namespace vorlane {

QIcon ApplicationIcon()
{
    static const bool registered = (InitIconResources(), true);
    Q_UNUSED(registered);
    QIcon icon;
    for (const int size : ApplicationIconSizes)
        icon.addFile(QStringLiteral(":/icons/vorlane-%1.png").arg(size), QSize(size, size));
    return icon;
}

}  // namespace vorlane
