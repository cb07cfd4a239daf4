#include "AddIn/Host/AddInManager.h"

#include "AddIn/Host/Exports.h"
#include "AddIn/Host/FrameworkAddIn.h"
#include "AddIn/Host/ModuleAddIn.h"
#include "BTL/Folders.h"
#include "BTL/Log.h"
#include "Platform/SharedLibrary.h"
#include "Platform/Variant.h"
#include "Report/Environment.h"

#include <QDir>

#include <atomic>
#include <future>

namespace KW {
namespace {

/// One for each kind of add-in; it answers null for a library of another kind.
constexpr std::array kConnectors = {&ConnectFrameworkAddIn, &ConnectModuleAddIn};

constexpr auto kNotLoaded = "Das AddIn \"%1\" konnte nicht geladen werden und steht nicht zur Verfügung.";
constexpr auto kFailed = "Im AddIn \"%1\" ist ein Fehler aufgetreten.";

std::future<void> gMappedAhead;
/// Set where the mapping ahead is to end after the library that it is mapping.
std::atomic<bool> gEndsMapping = false;

/// The mapping ahead may not go on past the application object: the process's end would meet it halfway through a
/// library whose start uses what is being torn down, as where the start fails before the add-ins are loaded.
void EndMappingAhead() {
    gEndsMapping = true;
    if (gMappedAhead.valid())
        gMappedAhead.wait();
}

QStringList AddInFiles() {
    QStringList files;
    for (const QFileInfo& file : QDir(BTL::GetAddInsPath()).entryInfoList({"*.so"}, QDir::Files, QDir::Name))
        files << file.filePath();
    return files;
}

std::unique_ptr<CAddIn> Connect(const QString& fileName) {
    const Platform::CSharedLibrary library(fileName);
    for (const auto connect : kConnectors)
        if (auto addIn = connect(fileName, library))
            return addIn;
    throw Exception("Die Datei ist kein AddIn.");
}

/// Shows the exception that leaves `work` below a headline with the file's name; false when there was one.
bool Attempt(const char* headline, const QString& fileName, const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (const EAbort&) {
        return false; // The user knows.
    } catch (const std::exception& error) {
        const QString text =
            QString(headline).arg(QFileInfo(fileName).fileName()) + "\n\n" + Platform::MessageOf(error);
        UTL::Log(text);
        Platform::ShowError(text);
        return false;
    }
}

} // namespace

CAddIn* CAddIns::Find(const QString& name) const {
    for (const auto& addIn : fItems)
        if (addIn->GetAddInName().compare(name, Qt::CaseInsensitive) == 0)
            return addIn.get();
    return nullptr;
}

int CAddIns::SendTo(const QString& sender, const QString& target, const QString& command, void* data) const {
    CAddIn* receiver = Find(target);
    return receiver ? receiver->OnReceiveFrom(sender, command, data) : 0;
}

bool CAddIns::FromModuleSendTo(const QString& sender, const QString& target, const QString& command,
                               const Variant& data, Variant& result) const {
    CAddIn* receiver = Find(target);
    return receiver && receiver->OnReceiveFromModule(sender, command, data, result) > 0;
}

QString CAddIns::GetReportVariable(const QString& name, std::int64_t id) const {
    for (const auto& addIn : fItems) {
        Variant result;
        addIn->OnReceiveFromPrintModule(name, id, result);
        if (const QString text = result.ToString(); !text.isEmpty())
            return text;
    }
    return {};
}

bool CAddIns::HasTesterDetection() const {
    return std::ranges::any_of(fItems, [](const auto& addIn) { return addIn->HasTesterDetection(); });
}

UTL::GAutoPtr<CAddInManager> CAddInManager::Manager;

UTL::GAutoPtr<CAddInManager> CAddInManager::LoadAddIns() {
    if (Manager)
        return Manager;
    const UTL::GAutoPtr<CAddInManager> manager = new CAddInManager;
    Manager = manager;
    // No add-in may outlive the application object, even where the main window has not freed them.
    qRemovePostRoutine(FreeAddIns);
    qAddPostRoutine(FreeAddIns);
    FR::SetVariableProvider([](const QString& name, std::int64_t id) {
        return Manager ? Manager->getLoadedAddIns().GetReportVariable(name, id) : QString();
    });

    if (gMappedAhead.valid())
        gMappedAhead.get();
    for (const QString& file : AddInFiles())
        Attempt(kNotLoaded, file, [&] { manager->Load(file); });
    manager->FinishLoading();
    return manager;
}

void CAddInManager::MapLibrariesAhead() {
    if (Manager || gMappedAhead.valid())
        return;
    gEndsMapping = false;
    qRemovePostRoutine(EndMappingAhead);
    qAddPostRoutine(EndMappingAhead);
    gMappedAhead = std::async(std::launch::async, [files = AddInFiles()] {
        HostFunctions();
        for (const QString& file : files) {
            if (gEndsMapping)
                return;
            try {
                // Libraries are never unmapped again.
                const Platform::CSharedLibrary library(file);
            } catch (const Exception&) {
            }
        }
    });
}

void CAddInManager::Load(const QString& fileName) {
    auto addIn = Connect(fileName);
    if (const CAddIn* other = fAddIns.Find(addIn->GetAddInName()))
        throw Exception(QString("Es ist bereits aus \"%1\" geladen.").arg(other->GetAddInFileName()));
    addIn->Init();
    fAddIns.fItems.push_back(std::move(addIn));
}

void CAddInManager::FinishLoading() {
    for (int index = 0; index < fAddIns.Count();) {
        CAddIn& addIn = *fAddIns.fItems[index];
        if (Attempt(kNotLoaded, addIn.GetAddInFileName(), [&] { addIn.AfterInit(); }))
            ++index;
        else
            Unload(addIn);
    }
    Tell([](CAddIn& addIn) { addIn.OnOpenDB(); });
}

void CAddInManager::FreeAddIns() {
    if (!Manager)
        return;
    Manager->Tell([](CAddIn& addIn) { addIn.OnCloseDB(); });
    while (!Manager->IsEmpty())
        Manager->Unload(*Manager->fAddIns.fItems.back());
    Manager = nullptr;
}

void CAddInManager::Unload(CAddIn& addIn) {
    // It leaves the list first: the windows that it closes on its way must not send it events.
    const auto place = std::ranges::find(fAddIns.fItems, &addIn, &std::unique_ptr<CAddIn>::get);
    const std::unique_ptr<CAddIn> leaving = std::move(*place);
    fAddIns.fItems.erase(place);
    Attempt(kFailed, addIn.GetAddInFileName(), [&] { addIn.BeforeDelete(); });
}

int CAddInManager::Offer(const std::function<int(CAddIn&)>& ask) {
    const UTL::GAutoPtr<CAddInManager> keep(this);
    for (int index = 0; index < fAddIns.Count(); ++index)
        if (const int answer = ask(*fAddIns.fItems[index]))
            return answer;
    return 0;
}

int CAddInManager::OfferReporting(const std::function<int(CAddIn&)>& ask) {
    return Offer([&](CAddIn& addIn) {
        int answer = 0;
        Attempt(kFailed, addIn.GetAddInFileName(), [&] { answer = ask(addIn); });
        return answer;
    });
}

void CAddInManager::Tell(const std::function<void(CAddIn&)>& tell) {
    OfferReporting([&](CAddIn& addIn) {
        tell(addIn);
        return 0;
    });
}

int CAddInManager::DoCommandLine(const QString& commandLine) {
    return Offer([&](CAddIn& addIn) { return addIn.DoCommandLine(commandLine); });
}

int CAddInManager::DoCommandLine64(const QString& commandLine, std::int64_t& result) {
    return Offer([&](CAddIn& addIn) {
        std::int64_t value = result;
        const std::int64_t answer = addIn.DoCommandLine64(commandLine, value);
        if (answer == 0)
            return 0;
        result = value;
        // Cut to 32 bits, the answer could read as "not handled".
        return static_cast<int>(std::clamp<std::int64_t>(answer, INT_MIN, INT_MAX));
    });
}

int CAddInManager::DoCommandLineEx(const QString& commandLine, Variant& result) {
    return Offer([&](CAddIn& addIn) { return addIn.DoCommandLineEx(commandLine, result); });
}

int CAddInManager::DoXMLCommand(const QByteArray& xml, QByteArray& answer) {
    return Offer([&](CAddIn& addIn) { return addIn.DoXMLCommand(xml, answer); });
}

int CAddInManager::ExecuteTableAddInDialog(VXRO::EClass classNo, ETableAddInDialogMode mode, TDataSet* dataSet,
                                           std::int64_t& id) {
    return OfferReporting([&](CAddIn& addIn) { return addIn.ExecuteTableAddInDialog(classNo, mode, dataSet, id); });
}

int CAddInManager::ExecuteRecordAddInDialog(VXRO::EClass classNo, ERecordAddInDialogMode mode, TDataSet* dataSet,
                                            TField* field) {
    return OfferReporting([&](CAddIn& addIn) { return addIn.ExecuteRecordAddInDialog(classNo, mode, dataSet, field); });
}

void CAddInManager::OnShowStartDialog(bool isReturning) {
    Tell([&](CAddIn& addIn) { addIn.OnShowStartDialog(isReturning); });
}

void CAddInManager::OnPrepareDialog(EDialog dialog) {
    Tell([&](CAddIn& addIn) { addIn.OnPrepareDialog(dialog); });
}

void CAddInManager::OnOpenDialog(EDialog dialog) {
    Tell([&](CAddIn& addIn) { addIn.OnOpenDialog(dialog); });
}

void CAddInManager::OnCloseDialog(EDialog dialog) {
    Tell([&](CAddIn& addIn) { addIn.OnCloseDialog(dialog); });
}

void CAddInManager::OnDialogEvent(EDialog dialog, ERecordDialogEvent event, std::int64_t id) {
    Tell([&](CAddIn& addIn) { addIn.OnDialogEvent(dialog, event, id); });
}

} // namespace KW
