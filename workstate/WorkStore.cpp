#include "workstate/WorkStore.h"

#include "core/system/SystemErrorText.h"
#include "documents/BoundedRead.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

#include <new>

namespace vorlane {

namespace {

constexpr auto DefaultFileName = QLatin1StringView("state.json");

// A stored state larger than this is not loaded but set aside: the text is
// bounded far lower by the documents it comes from (four times the largest
// input: its text as JSON in UTF-8, escapes and all). Reading one costs at
// most its bytes, the parser's index and WorkStateMemoryBudget.
constexpr qint64 MaxStoredSize = qint64(1) << 30;

// QSaveFile links its finished file under "state.json.XXXXXX" just before
// renaming it over state.json; a crash between the two leaves that name.
void RemoveStaleSaves(const QString& folder, const QString& fileName)
{
    const QRegularExpression stale(u'^' + QRegularExpression::escape(fileName) + QStringLiteral("\\.[A-Za-z0-9]{6}$"));
    const QDir dir(folder);
    for (const QString& name : dir.entryList({fileName + QStringLiteral(".*")}, QDir::Files | QDir::Hidden)) {
        if (stale.match(name).hasMatch())
            QFile::remove(dir.filePath(name));
    }
}

}  // namespace

WorkStore::WorkStore(const QString& folder, const QString& fileName, QObject* parent)
    : QObject(parent),
      m_folder(folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) : folder),
      m_fileName(fileName.isEmpty() ? QString(DefaultFileName) : fileName)
{
    m_quietTimer.setSingleShot(true);
    m_limitTimer.setSingleShot(true);
    setDelays(std::chrono::seconds(1), std::chrono::seconds(10));
    connect(&m_quietTimer, &QTimer::timeout, this, &WorkStore::saveDue);
    connect(&m_limitTimer, &QTimer::timeout, this, &WorkStore::saveDue);
}

// No save here: the source may read parts of the window already destroyed.
WorkStore::~WorkStore() = default;

QString WorkStore::filePath() const
{
    return QDir(m_folder).filePath(m_fileName);
}

bool WorkStore::lock()
{
    if (m_lock && m_lock->isLocked())
        return true;
    QDir().mkpath(m_folder);
    m_lock = std::make_unique<QLockFile>(filePath() + QStringLiteral(".lock"));
    // Only a lock whose process is gone is stale, however old it is.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0)) {
        m_lockedOut = false;
        return true;
    }
    m_lockedOut = m_lock->error() == QLockFile::LockFailedError;
    return !m_lockedOut;
}

void WorkStore::setSource(std::function<WorkState()> source)
{
    m_source = std::move(source);
}

void WorkStore::setDelays(std::chrono::milliseconds delay, std::chrono::milliseconds maxDelay)
{
    m_quietTimer.setInterval(delay);
    m_limitTimer.setInterval(std::max(delay, maxDelay));
}

QString WorkStore::setAside(const QString& reason, const QString& kind, RestoreOutcome& outcome)
{
    const QString stamp = QDateTime::currentDateTimeUtc().toString(u"yyyyMMdd-HHmmss");
    QString target = QStringLiteral("%1.%2-%3").arg(filePath(), kind, stamp);
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = QStringLiteral("%1.%2-%3-%4").arg(filePath(), kind, stamp).arg(n);
    if (QFile::rename(filePath(), target)) {
        outcome.status = RestoreOutcome::Status::SetAside;
        outcome.setAsidePath = target;
        outcome.message = QStringLiteral("保存的工作 %1 %2，已移至 %3，本次从空白开始").arg(filePath(), reason, target);
    } else {
        m_refused = true;
        outcome.status = RestoreOutcome::Status::Failed;
        outcome.message =
            QStringLiteral("保存的工作 %1 %2，且无法移开；它保持原样，本次的工作不会保存").arg(filePath(), reason);
    }
    return target;
}

RestoreOutcome WorkStore::restore()
{
    m_restored = true;
    RemoveStaleSaves(m_folder, m_fileName);
    RestoreOutcome outcome;
    const QFileInfo info(filePath());
    if (!info.exists())
        return outcome;
    // A named pipe would hold the window at its start: opening one waits for
    // a writer. A pipe, a device or a socket is no state (a folder cannot be
    // read nor replaced: it fails below).
    if (!info.isFile() && !info.isDir()) {
        setAside(QStringLiteral("不是普通文件"), QStringLiteral("damaged"), outcome);
        return outcome;
    }
    BoundedBytes file = ReadFileBounded(filePath(), MaxStoredSize, FileKinds::Regular);
    if (file.status == ReadStatus::TooLarge) {
        setAside(QStringLiteral("太大，无法载入"), QStringLiteral("damaged"), outcome);
        return outcome;
    }
    if (file.status != ReadStatus::Ok) {
        m_refused = true;
        outcome.status = RestoreOutcome::Status::Failed;
        outcome.message = QStringLiteral("保存的工作 %1 无法读取（%2）；它保持原样，本次的工作不会保存")
                              .arg(filePath(), SystemErrorText(file.message));
        return outcome;
    }
    ParsedWorkState parsed;
    try {
        parsed = ParseWorkState(std::move(file.bytes));
    } catch (const std::bad_alloc&) {
        parsed.problem = QStringLiteral("太大，无法载入");
    }
    if (parsed.state) {
        outcome.status = RestoreOutcome::Status::Restored;
        outcome.state = std::move(*parsed.state);
        return outcome;
    }
    setAside(parsed.newerVersion ? parsed.problem : QStringLiteral("已损坏（%1）").arg(parsed.problem),
             parsed.newerVersion ? QStringLiteral("newer") : QStringLiteral("damaged"), outcome);
    return outcome;
}

void WorkStore::markChanged()
{
    m_unsaved = true;
    m_quietTimer.start();
    if (!m_limitTimer.isActive())
        m_limitTimer.start();
}

bool WorkStore::saveDue()
{
    if (!m_unsaved)
        return true;
    if (!m_source) {
        m_lastError = QStringLiteral("没有可保存的工作");
        return false;
    }
    return save(m_source());
}

bool WorkStore::flush()
{
    return saveDue();
}

bool WorkStore::save(const WorkState& state)
{
    m_quietTimer.stop();
    m_limitTimer.stop();
    if (!m_restored || m_refused || m_lockedOut) {
        m_lastError = m_lockedOut ? QStringLiteral("保存的工作 %1 正由另一个运行中的窗口使用").arg(filePath())
                      : m_refused ? QStringLiteral("保存的工作 %1 未能移开，不会被覆盖").arg(filePath())
                                  : QStringLiteral("上次的工作恢复之后才会保存");
        emit saveFailed(m_lastError);
        return false;
    }
    QString problem;
    try {
        if (!QDir().mkpath(m_folder)) {
            problem = QStringLiteral("无法创建文件夹 %1").arg(m_folder);
        } else {
            QSaveFile file(filePath());
            const QByteArray json = WorkStateToJson(state);
            if (!file.open(QIODevice::WriteOnly) || file.write(json) != json.size() || !file.commit())
                problem = QStringLiteral("无法写入 %1：%2").arg(filePath(), SystemErrorText(file));
        }
    } catch (const std::bad_alloc&) {
        problem = QStringLiteral("内存不足，无法保存工作");
    }
    if (!problem.isEmpty()) {
        // The change stays unsaved; the next change or flush tries again.
        m_lastError = problem;
        emit saveFailed(problem);
        return false;
    }
    m_unsaved = false;
    m_lastError.clear();
    emit saved();
    return true;
}

bool WorkStore::clear()
{
    m_quietTimer.stop();
    m_limitTimer.stop();
    m_unsaved = false;
    if (m_refused || m_lockedOut) {
        m_lastError = QStringLiteral("保存的工作 %1 未能移开，不会被删除").arg(filePath());
        return false;
    }
    m_restored = true;
    QFile file(filePath());
    if (file.exists() && !file.remove()) {
        m_lastError = QStringLiteral("无法删除 %1：%2").arg(filePath(), SystemErrorText(file));
        return false;
    }
    return true;
}

}  // namespace vorlane
