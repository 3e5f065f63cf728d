/*
 * Builds and runs the program's file dialog from a FileRequest and turns the user's pick into a
 * FileChoice. StartFolder picks the opening folder and steers away from /proc, /sys and /dev. In
 * save mode, the default suffix follows the chosen name filter. When encodings are offered, the
 * dialog switches to Qt's own widgets so that an 编码 row can be added to its grid layout. Several
 * opened files come back as one string joined by FileRequest::PathSeparator.
 */
#include "app/shell/FileChooser.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QStandardPaths>

namespace vorlane {

namespace {

// The first suffix a name filter names: "html" of "网页 (*.html *.htm)".
QString FirstSuffix(const QString& filter)
{
    // Captures the letters and digits after the first "*."; a filter without that pattern gives an
    // empty string, which clears the default suffix.
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([A-Za-z0-9]+)"));
    return pattern.match(filter).captured(1);
}

bool IsSystemFolder(const QString& folder)
{
    for (const char* system : {"/proc", "/sys", "/dev"}) {
        const QString root = QString::fromLatin1(system);
        // Matching either the root itself or the root plus a slash keeps a folder such as /device
        // from counting as /dev.
        if (folder == root || folder.startsWith(root + u'/'))
            return true;
    }
    return false;
}

// An 编码 row below the file types of Qt's own dialog, whose grid puts
// the file name and the file types in its first two columns.
QComboBox* AddEncodingList(QFileDialog& dialog, const QList<EncodingChoice>& choices)
{
    // Must come before layout() is read, since the grid this function extends belongs to Qt's own
    // dialog.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    // Without a grid layout no list is added, and the choice comes back with an empty encoding.
    if (!grid)
        return nullptr;
    auto* list = new QComboBox(&dialog);
    list->setObjectName(QStringLiteral("encodingList"));
    for (const EncodingChoice& choice : choices)
        list->addItem(choice.caption, choice.name);
    auto* label = new QLabel(QStringLiteral("编码(&E)："), &dialog);
    label->setBuddy(list);
    const int row = grid->rowCount();
    grid->addWidget(label, row, 0);
    grid->addWidget(list, row, 1);
    return list;
}

}  // namespace

QString StartFolder(const QString& documentPath)
{
    if (!documentPath.isEmpty()) {
        const QString folder = QFileInfo(documentPath).absolutePath();
        // The folder is resolved through symbolic links before the system-folder test, so a link
        // into /proc is refused too; a missing folder gives an empty canonical path, passes that
        // test, but then fails isDir().
        if (!IsSystemFolder(QFileInfo(folder).canonicalFilePath()) && QFileInfo(folder).isDir())
            return folder;
    }
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(documents).exists() ? documents : QDir::homePath();
}

FileChoice ChooseFileWithDialog(QWidget* parent, const FileRequest& request)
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
    QComboBox* encodings = request.encodings.isEmpty() ? nullptr : AddEncodingList(dialog, request.encodings);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QStringList paths = dialog.selectedFiles();
    return {.path =
                request.mode == FileRequest::Mode::OpenSeveral ? paths.join(FileRequest::PathSeparator) : paths.first(),
            .encoding = encodings ? encodings->currentData().toString() : QString()};
}

}  // namespace vorlane
