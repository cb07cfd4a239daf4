// Ini files: the parser, the typed readers of the settings classes, and a write that must read back as written.

#include "BTL/Ini.h"
#include "BTL/IniFile.h"
#include "Platform/Exception.h"
#include "Platform/Files.h"
#include "fuzz/Fuzz.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QTemporaryDir folder;
    const QString text = Platform::DecodeText(Fuzz::Bytes(data, size));

    BTL::CIniFile file(text);
    for (const QString& section : file.Sections())
        for (const QString& key : file.Keys(section))
            Fuzz::Check(file.Value(section, key).has_value(), "every key listed has a value");
    Fuzz::Check(BTL::CIniFile(file.Text()).Text() == file.Text(), "a file reads back as it stands");

    const QStringList sections = file.Sections();
    const QString section = sections.isEmpty() ? QString("Einstellungen") : sections.first();
    const QStringList keys = file.Keys(section);
    const QString key = keys.isEmpty() ? QString("Wert") : keys.last();
    const QString value = text.left(40);
    try {
        file.SetValue(section, key, value);
        Fuzz::Check(BTL::CIniFile(file.Text()).Value(section, key) == value, "a written value reads back");
    } catch (const EFileError&) {
    }

    const QString path = QDir(folder.path()).filePath("Fuzz.ini");
    QFile stored(path);
    if (!stored.open(QIODevice::WriteOnly) || stored.write(Fuzz::Bytes(data, size)) != qint64(size))
        return 0;
    stored.close();
    BTL::AIni ini(path, section);
    for (const QString& name : ini.ReadSections().mid(0, 20)) {
        ini.ReadSectionLines(name);
        ini.ReadSectionValues(name);
    }
    // Each read goes to the file, which is parsed again while it is new.
    for (const QString& name : ini.ReadSection(section).mid(0, 20)) {
        ini.ReadString(name);
        ini.ReadEscSeqString(name);
        ini.ReadCryptString(name);
        ini.ReadBool(name, false);
        ini.ReadChar(name, u'x');
        ini.ReadInt(name, 0);
        ini.ReadInt64(name, 0);
        ini.ReadHex(name, 0);
        ini.ReadDouble(name, 0);
    }
    QFile::remove(path);
    return 0;
}
