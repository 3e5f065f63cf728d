#pragma once

#include <QObject>
#include <QString>

#include <chrono>

class QLocalServer;

namespace vorlane {

// One window per stored work, as single-instance desktop programs do it: the
// running program listens on a local socket named after its store, and a
// program started later asks it to come to the front instead of opening a
// second window on the same work.
class SingleInstance final : public QObject {
    Q_OBJECT

public:
    explicit SingleInstance(QObject* parent = nullptr);
    ~SingleInstance() override;

    // The socket's name for the store in `folder` (empty: the user's data
    // folder), the same for every program of this user on this machine.
    static QString NameFor(const QString& folder);

    // Asks the program listening on `name` to come to the front; true when
    // it answered within `timeout`.
    static bool askToActivate(const QString& name, std::chrono::milliseconds timeout = std::chrono::seconds(2));

    // Listens on `name` for later programs; a socket a crashed program left
    // behind is taken over. Call it only while holding the store's lock.
    bool listen(const QString& name);

signals:
    // A later program asked this one to come to the front.
    void activationRequested();

private:
    QLocalServer* m_server = nullptr;
};

}  // namespace vorlane
