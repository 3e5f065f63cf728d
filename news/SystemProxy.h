#pragma once

#include <QString>

#include <stdexcept>

namespace vorlane {

// The proxy port of the system setting is not an integer. The message never
// repeats the setting, which may hold credentials.
class ProxyPortError final : public std::runtime_error {
public:
    ProxyPortError();
};

// The user's HTTP proxy, read afresh at every call. Windows: the per-user
// WinINet setting when it names a proxy. Elsewhere: the http_proxy (or
// HTTP_PROXY) environment variable, reduced to "host:port".

// The proxy host: the setting's text before its first ":"; empty when no proxy
// is set or the text holds no ":" (a direct connection).
QString GetSystemProxyHost();

// The proxy port: the setting's text after its first ":" (all of it when it
// holds no ":") as an integer; 0 when no proxy is set. Throws ProxyPortError
// when that text is not an integer.
int GetSystemProxyPort();

// The "host:port" text of a proxy address such as "http://user:pw@host:3128/":
// scheme, credentials and path removed. Empty for an empty setting.
QString ProxyServerText(const QString& setting);

// The two readings of a proxy server text, as GetSystemProxyHost and
// GetSystemProxyPort apply them.
QString ProxyHostOf(const QString& server);
int ProxyPortOf(const QString& server);

}  // namespace vorlane
