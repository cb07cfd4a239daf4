#include "AddIn/Framework/Utility/Support.h"

#include "AddIn/Framework/Utility/AddIn.h"
#include "AddIn/Framework/Utility/Texts.h"
#include "BTL/Folders.h"
#include "BTL/Ini.h"
#include "Platform/Exception.h"
#include "Platform/Files.h"
#include "Platform/Process.h"
#include "Platform/SharedLibrary.h"

#include <QFileInfo>
#include <QThread>
#include <QUrl>
#include <zip.h>

namespace AWU {
namespace {

/// Contents by bare file name.
using TEntries = std::map<QString, QByteArray>;

/// Read at once, because the add-in goes on writing its log. Of two files with one name the first counts.
TEntries ReadFiles(const QStringList& files) {
    TEntries entries;
    for (const QString& path : files) {
        const QFileInfo file(path);
        if (file.isFile() && file.isReadable() && !entries.contains(file.fileName()))
            entries[file.fileName()] = Platform::ReadFile(path);
    }
    return entries;
}

/// The ZIP library's functions that a package takes. The library is loaded with the first package, not with the
/// add-in: an add-in's start does without it and the libraries that it draws in.
class CZipLibrary {
    Platform::CSharedLibrary fLibrary = Platform::CSharedLibrary::OfSystem(VX_ZIP_LIBRARY);

    template <class Function>
    Function* Need(const char* name) const {
        if (auto* function = fLibrary.Find<Function>(name))
            return function;
        throw EFileError(QString("Der Bibliothek „%1“ fehlt die Funktion %2.").arg(VX_ZIP_LIBRARY, name));
    }

    CZipLibrary() = default;

public:
    /// Raises `EFileError` where the library cannot be loaded; the next package tries again.
    static const CZipLibrary& Get() {
        static const CZipLibrary library;
        return library;
    }

    decltype(&zip_open) Open = Need<decltype(zip_open)>("zip_open");
    decltype(&zip_source_buffer) SourceBuffer = Need<decltype(zip_source_buffer)>("zip_source_buffer");
    decltype(&zip_file_add) FileAdd = Need<decltype(zip_file_add)>("zip_file_add");
    decltype(&zip_source_free) SourceFree = Need<decltype(zip_source_free)>("zip_source_free");
    decltype(&zip_strerror) StrError = Need<decltype(zip_strerror)>("zip_strerror");
    decltype(&zip_close) Close = Need<decltype(zip_close)>("zip_close");
    decltype(&zip_discard) Discard = Need<decltype(zip_discard)>("zip_discard");
};

void WriteArchive(const QString& path, const TEntries& entries) {
    const auto fail = [&](const char* reason) {
        throw EFileError(QString("Die Datei \"%1\" konnte nicht geschrieben werden: %2").arg(path, reason));
    };
    const CZipLibrary& zip = CZipLibrary::Get();
    std::unique_ptr<zip_t, decltype(zip.Discard)> archive(
        zip.Open(QFile::encodeName(path), ZIP_CREATE | ZIP_TRUNCATE, nullptr), zip.Discard);
    if (!archive)
        fail("Sie lässt sich nicht anlegen.");
    for (const auto& [name, content] : entries) {
        zip_source_t* source = zip.SourceBuffer(archive.get(), content.constData(), content.size(), 0);
        if (!source || zip.FileAdd(archive.get(), name.toUtf8(), source, ZIP_FL_ENC_UTF_8) < 0) {
            zip.SourceFree(source);
            fail(zip.StrError(archive.get()));
        }
    }
    if (zip.Close(archive.get()) != 0)
        fail(zip.StrError(archive.get()));
    std::ignore = archive.release(); // Closing has freed it.
}

QString SystemInformation() {
    return QString("\n\n\nSystem information:\n"
                   "    Operating system: %1\n"
                   "    Edition: %2\n"
                   "    Service Pack: %3\n"
                   "    Bus width: x%4\n"
                   "    Processors number: %5\n")
        .arg(QSysInfo::kernelType(), QSysInfo::prettyProductName(), QSysInfo::kernelVersion(),
             QString::number(QSysInfo::WordSize), QString::number(QThread::idealThreadCount()));
}

QString Encode(const QString& value) {
    return QString::fromLatin1(QUrl::toPercentEncoding(value, "@/"));
}

void PackAndMail(AAddIn& addIn) {
    QStringList files;
    addIn.GetSupportFiles(files);
    files << AAddIn::GetCardoName() << AAddIn::GetOwnLogFileName() << AAddIn::GetDataFileName();
    const TEntries entries = ReadFiles(files);

    const QString desktop = BTL::GetUserShellFolder("Desktop");
    const QString name = AAddIn::GetAddInBaseName(true) + "kpx";
    const QString target = desktop + '/' + name;
    // An old package must not pass for the new one. If it stays, the writing fails and says so.
    QFile::remove(target);
    if (entries.empty())
        return;
    Platform::MakeFolder(desktop);
    WriteArchive(target, entries);

    const Ci18n texts;
    const QString body = SystemInformation() + texts.GetText(kIDS_SupportBody).replace("%FILENAME%", name);
    const QString link = MailLink("SupportMail", MailSubject(texts.GetText(kIDS_SupportSubject), addIn)) +
                         "&body=" + Encode(body) + "&attachment=" + Encode(target) + "&attach=" + Encode(target);
    Platform::ShowInformation(texts.GetText(kIDS_SupportFileMade).replace("%FILENAME%", name));
    Platform::OpenDocument(link);
}

} // namespace

void BuildSupportPackage(AAddIn& addIn) {
    try {
        PackAndMail(addIn);
    } catch (const std::exception& error) {
        Platform::ShowWarning(Ci18n().GetText(kIDS_SupportFileFailed) + "\n\n" + Platform::MessageOf(error));
    }
}

QString MailLink(const QString& addressKey, const QString& subject) {
    const BTL::AIni product(BTL::GetProductPath() + "Application.ini", "AddIns");
    return "mailto:" + Encode(product.ReadString(addressKey)) + "?subject=" + Encode(subject);
}

QString MailSubject(const QString& prefix, AAddIn& addIn) {
    const QString caption = addIn.GetCaption();
    return prefix + ' ' + (caption.contains(" - ") ? caption.section(" - ", 1) : caption);
}

} // namespace AWU
