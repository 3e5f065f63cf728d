/*
 * Builds escaped anchor markup for the status-bar links and decides whether a clicked address may
 * be opened.
 */
#include "news/LinkEntry.h"

#include <QUrl>

namespace vorlane {

QString LinkEntry(const QString& address, const QString& title)
{
    // toHtmlEscaped turns <, >, & and " into entities; the title a<b becomes a&lt;b.
    return QStringLiteral("<a href=\"%1\">%2</a>").arg(address.toHtmlEscaped(), title.toHtmlEscaped());
}

bool IsWebAddress(const QString& address)
{
    // An invalid URL is refused, and so is a relative one, whose scheme is empty.
    const QUrl url(address);
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme();
    return scheme.compare(QLatin1String("http"), Qt::CaseInsensitive) == 0
           || scheme.compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
}

}  // namespace vorlane
