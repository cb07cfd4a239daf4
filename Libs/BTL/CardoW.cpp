#include "BTL/CardoW.h"

#include "BTL/Assert.h"
#include "BTL/Folders.h"
#include "BTL/SystemError.h"

#include <QFileInfo>

namespace WIN {
namespace {

QString& DefaultPath() {
    static QString path;
    return path;
}

} // namespace

void CCardoW::Init(const QString& section, const QString& fileName) {
    UTL::Assert(fileName.isEmpty() || QFileInfo(fileName).fileName().contains('.'));
    Init(section, fileName, fileName.contains('/') ? QString() : DefaultPath());
}

void CCardoW::Init(const QString& section, const QString& fileName, const QString& folder) {
    const QString path = fileName.isEmpty() ? "Profile.ini" : folder + fileName;
    const QString profileFolder = path.contains('/') ? QString() : BTL::GetShellPath(BTL::kCSIDL_APPDATA) + "PRAXIMO/";
    fIni.Init(section, path, profileFolder);
}

void CCardoW::SetDefaultPath(const QString& folder) {
    DefaultPath() = BTL::AddPathDelimiter(folder);
}

bool CCardoW::GetString(const QString& key, QString& value, const QString& defaultValue) const {
    value = fIni.ReadString(key, defaultValue);
    return !value.isEmpty();
}

int CCardoW::GetInt(const QString& key, int defaultValue) const {
    return fIni.ReadInt(key, defaultValue);
}

bool CCardoW::GetBool(const QString& key, const QString& trueText, const QString& falseText, bool defaultValue) const {
    return fIni.ReadBool(key, trueText, falseText, defaultValue);
}

bool CCardoW::WriteString(const QString& key, const QString& value) {
    try {
        if (GetFile().startsWith(BTL::GetShellPath(BTL::kCSIDL_APPDATA) + "PRAXIMO/"))
            BTL::ForceDirectories(BTL::ExtractFilePath(GetFile()));
        fIni.WriteString(key, value);
        return true;
    } catch (const EFileError& error) {
        RaiseOrShow(XLastError(fIni.IsReadOnly() ? EACCES : EIO, error.Message()));
        return false;
    }
}

bool CCardoW::WriteInt(const QString& key, int value) {
    return WriteString(key, QString::number(value));
}

bool CCardoW::WriteBool(const QString& key, bool value, const QString& trueText, const QString& falseText) {
    return WriteString(key, value ? trueText : falseText);
}

QString CCardoW::ReadBracketed(const QString& key, const QString& defaultValue) const {
    const QString text = fIni.ReadString(key, defaultValue);
    return text.startsWith('[') && text.endsWith(']') ? text.mid(1).chopped(1) : text;
}

bool CCardoW::WriteBracketed(const QString& key, const QString& value) {
    return WriteString(key, '[' + value + ']');
}

} // namespace WIN

void BTL::CCardo::DoError(const QString& text) {
    if (OnError)
        OnError(text, this);
}
