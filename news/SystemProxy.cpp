/*
 * Finds the user's HTTP proxy and splits it into a host and a port. Both public getters read the
 * setting anew through SystemProxyServer. On Windows that asks WinINet; elsewhere it reads the
 * environment and reduces the value with ProxyServerText. ProxyHostOf and ProxyPortOf then split
 * the result at its first colon. Nothing is kept between calls, so a host and a port read in two
 * calls may come from two different settings.
 */
#include "news/SystemProxy.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <windows.h>
#include <wininet.h>

#include <vector>
#endif

namespace vorlane {

ProxyPortError::ProxyPortError() : std::runtime_error("the proxy port of the system proxy setting is not an integer") {}

namespace {

#ifdef Q_OS_WIN

// The proxy list of the per-user WinINet setting when it names a proxy
// (access type INTERNET_OPEN_TYPE_PROXY), else empty.
QString SystemProxyServer()
{
    std::vector<unsigned char> buffer(4096);
    DWORD size = static_cast<DWORD>(buffer.size());
    // When the query fails, the result is no proxy, just as when WinINet names no proxy.
    if (!InternetQueryOptionW(nullptr, INTERNET_OPTION_PROXY, buffer.data(), &size))
        return QString();
    const auto* info = reinterpret_cast<const INTERNET_PROXY_INFO*>(buffer.data());
    if (info->dwAccessType != INTERNET_OPEN_TYPE_PROXY || info->lpszProxy == nullptr)
        return QString();
    return QString::fromWCharArray(reinterpret_cast<const wchar_t*>(info->lpszProxy));
}

#else

QString SystemProxyServer()
{
    // The lower-case name is tried first; the upper-case one only when the first is unset or
    // blank.
    QString setting = qEnvironmentVariable("http_proxy");
    if (setting.trimmed().isEmpty())
        setting = qEnvironmentVariable("HTTP_PROXY");
    return ProxyServerText(setting);
}

#endif

}  // namespace

QString ProxyServerText(const QString& setting)
{
    QString text = setting.trimmed();
    const qsizetype schemeEnd = text.indexOf(QLatin1String("://"));
    if (schemeEnd >= 0)
        text.remove(0, schemeEnd + 3);
    for (const QChar end : {QLatin1Char('/'), QLatin1Char('?'), QLatin1Char('#')}) {
        const qsizetype at = text.indexOf(end);
        if (at >= 0)
            text.truncate(at);
    }
    // The last '@' is taken, so a user part that itself holds '@' is removed whole.
    const qsizetype credentialsEnd = text.lastIndexOf(QLatin1Char('@'));
    if (credentialsEnd >= 0)
        text.remove(0, credentialsEnd + 1);
    return text;
}

QString ProxyHostOf(const QString& server)
{
    const qsizetype colon = server.indexOf(QLatin1Char(':'));
    return colon < 0 ? QString() : server.left(colon);
}

int ProxyPortOf(const QString& server)
{
    const qsizetype colon = server.indexOf(QLatin1Char(':'));
    // Example: "host:3128" gives 3128, and "3128" alone gives 3128 too, while "host" throws.
    const QString port = colon < 0 ? server : server.mid(colon + 1);
    bool ok = false;
    const int value = port.toInt(&ok, 10);
    if (!ok)
        throw ProxyPortError();
    return value;
}

QString GetSystemProxyHost()
{
    const QString server = SystemProxyServer();
    return server.isEmpty() ? QString() : ProxyHostOf(server);
}

int GetSystemProxyPort()
{
    const QString server = SystemProxyServer();
    return server.isEmpty() ? 0 : ProxyPortOf(server);
}

}  // namespace vorlane
