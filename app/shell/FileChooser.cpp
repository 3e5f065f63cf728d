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

}  // namespace

QString ChooseFileWithDialog(QWidget* parent, const FileRequest& request)
{
    static QString lastFolder = [] {
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        return QDir(documents).exists() ? documents : QDir::homePath();
    }();
    QFileDialog dialog(parent, request.caption, lastFolder);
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
    lastFolder = QFileInfo(paths.first()).absolutePath();
    return request.mode == FileRequest::Mode::OpenSeveral ? paths.join(FileRequest::PathSeparator) : paths.first();
}

}  // namespace vorlane
