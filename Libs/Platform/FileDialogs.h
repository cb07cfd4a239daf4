#pragma once

#include <QStringList>

namespace Platform {

/// What a file dialog starts with.
struct CFileChoice {
    QString Title;
    /// A folder, or a file to suggest.
    QString Path;
    /// "Sicherungen (*.fbk);;Alle Dateien (*)", or in pairs: "Sicherungen|*.fbk|Alle Dateien|*.*".
    QString Filter;
    /// Added to a typed name that has no extension.
    QString DefaultExtension;
    bool ConfirmOverwrite = true;
};

// The answer is empty when the user cancels, and when there is no user.
QString ChooseFileToOpen(const CFileChoice& choice);
QStringList ChooseFilesToOpen(const CFileChoice& choice);
QString ChooseFileToSave(const CFileChoice& choice);
QString ChooseFolder(const QString& title, const QString& folder = {});

} // namespace Platform
