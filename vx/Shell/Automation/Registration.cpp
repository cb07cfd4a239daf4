#include "vx/Shell/Automation/Registration.h"

#include "Platform/Application.h"
#include "Platform/Exception.h"
#include "Platform/Files.h"

#include <QFile>
#include <QRegularExpression>

namespace VX::Automation {
namespace {

/// The bus reads the Exec line as a shell would; between single quotes only a single quote needs care.
QString ShellQuoted(QString text) {
    return '\'' + text.replace('\'', R"('\'')") + '\'';
}

bool HasSwitch(const QString& line, const QString& name) {
    const QRegularExpression word(QString(R"((^|\s)[-/]%1(\s|$))").arg(name),
                                  QRegularExpression::CaseInsensitiveOption);
    return line.contains(word);
}

} // namespace

QString ActivationFile() {
    return Platform::UserFolder(Platform::EUserFolder::Data) + "/dbus-1/services/" + kServiceName + ".service";
}

void RegisterServer() {
    const QString file = ActivationFile();
    Platform::MakeFolder(QFileInfo(file).path());
    Platform::WriteTextFile(file, QString("[D-BUS Service]\nName=%1\nExec=%2 /Automation -Embedding\n")
                                      .arg(kServiceName, ShellQuoted(Platform::ExeName())));
}

void UnregisterServer() {
    const QString file = ActivationFile();
    if (QFile::exists(file) && !QFile::remove(file))
        throw EFileError(QString("Die Datei „%1“ lässt sich nicht löschen.").arg(file));
}

bool DoRegistrationCommand(const QString& line) {
    if (HasSwitch(line, "UnRegServer"))
        UnregisterServer();
    else if (HasSwitch(line, "RegServer"))
        RegisterServer();
    else
        return false;
    return true;
}

} // namespace VX::Automation
