#include "Platform/FileDialogs.h"

#include "Platform/Application.h"
#include "Platform/MessageBox.h"

#include <QFileDialog>
#include <QRegularExpression>

namespace {

QStringList NameFilters(QString filter) {
    // "*.*" would miss the files without an extension.
    filter.replace("*.*", "*");
    if (!filter.contains('|'))
        return filter.split(";;", Qt::SkipEmptyParts);

    static const QRegularExpression patternsInLabel(R"(\s*\(\*.*\)$)");
    QStringList items = filter.split('|');
    QStringList filters;
    for (qsizetype index = 0; index + 1 < items.size(); index += 2)
        filters << items[index].remove(patternsInLabel) + " (" + items[index + 1].replace(';', ' ') + ')';
    return filters;
}

QStringList Choose(const Platform::CFileChoice& choice, QFileDialog::FileMode mode) {
    if (!Platform::IsInteractive())
        return {};
    QFileDialog dialog(nullptr, choice.Title, choice.Path);
    dialog.setFileMode(mode);
    dialog.setAcceptMode(mode == QFileDialog::AnyFile ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setOption(QFileDialog::ShowDirsOnly, mode == QFileDialog::Directory);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !choice.ConfirmOverwrite);
    dialog.setDefaultSuffix(choice.DefaultExtension);
    if (!choice.Filter.isEmpty())
        dialog.setNameFilters(NameFilters(choice.Filter));
    return Platform::RunDialog(dialog) ? dialog.selectedFiles() : QStringList();
}

} // namespace

namespace Platform {

QString ChooseFileToOpen(const CFileChoice& choice) {
    return Choose(choice, QFileDialog::ExistingFile).value(0);
}

QStringList ChooseFilesToOpen(const CFileChoice& choice) {
    return Choose(choice, QFileDialog::ExistingFiles);
}

QString ChooseFileToSave(const CFileChoice& choice) {
    return Choose(choice, QFileDialog::AnyFile).value(0);
}

QString ChooseFolder(const QString& title, const QString& folder) {
    return Choose({.Title = title, .Path = folder}, QFileDialog::Directory).value(0);
}

} // namespace Platform
