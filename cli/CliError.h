#pragma once

#include <QString>

#include <stdexcept>

namespace vorlane {

// An error that ends a command-line run with exit status 2. The message is
// printed as one line on standard error.
class CliError final : public std::runtime_error {
public:
    explicit CliError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

}  // namespace vorlane
