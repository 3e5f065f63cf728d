#include "app/shell/FileChooser.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace vorlane {

namespace {

// The first suffix a name filter names: "html" of "网页 (*.html *.htm)".
QString FirstSuffix(const QString& filter)
{
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([A-Za-z0-9]+)"));
    return pattern.match(filter).captured(1);
}

bool IsSystemFolder(const QString& folder)
{
    for (const char* system : {"/proc", "/sys", "/dev"}) {
        const QString root = QString::fromLatin1(system);
        if (folder == root || folder.startsWith(root + u'/'))
            return true;
    }
    return false;
}

}  // namespace

QString StartFolder(const QString& documentPath)
{
    if (!documentPath.isEmpty()) {
        const QString folder = QFileInfo(documentPath).absolutePath();
        if (!IsSystemFolder(QFileInfo(folder).canonicalFilePath()) && QFileInfo(folder).isDir())
            return folder;
    }
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(documents).exists() ? documents : QDir::homePath();
}

QString ChooseFileWithDialog(QWidget* parent, const FileRequest& request)
{
    const QString folder = request.folder.isEmpty() ? StartFolder({}) : request.folder;
    QFileDialog dialog(parent, request.caption, folder);
    dialog.setNameFilters(request.nameFilters);
    if (request.mode == FileRequest::Mode::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        if (!request.nameFilters.isEmpty())
            dialog.setDefaultSuffix(FirstSuffix(request.nameFilters.first()));
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                         [&dialog](const QString& filter) { dialog.setDefaultSuffix(FirstSuffix(filter)); });
        if (!request.suggestedName.isEmpty())
            dialog.selectFile(request.suggestedName);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(request.mode == FileRequest::Mode::OpenSeveral ? QFileDialog::ExistingFiles
                                                                          : QFileDialog::ExistingFile);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QStringList paths = dialog.selectedFiles();
    return request.mode == FileRequest::Mode::OpenSeveral ? paths.join(FileRequest::PathSeparator) : paths.first();
}

}  // namespace vorlane
