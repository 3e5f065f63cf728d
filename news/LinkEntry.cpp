#include "news/LinkEntry.h"

namespace vorlane {

QString LinkEntry(const QString& address, const QString& title)
{
    return QStringLiteral("<a href=\"%1\">%2</a>").arg(address.toHtmlEscaped(), title.toHtmlEscaped());
}

}  // namespace vorlane
