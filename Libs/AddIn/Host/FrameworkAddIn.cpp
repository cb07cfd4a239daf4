#include "AddIn/Host/FrameworkAddIn.h"

#include "AddIn/Host/AddIn.h"
#include "AddIn/Host/Exports.h"
#include "BTL/ApplicationIni.h"
#include "Platform/Events.h"
#include "Platform/SharedLibrary.h"

namespace KW {
namespace {

namespace F = Fn::AAddIn;

/// An add-in that is built on the framework: every operation is the function of that name in its export map.
class CFrameworkAddIn final : public CAddIn {
    template <class Signature>
    Signature* Find(const GFunction<Signature>& function) const {
        return reinterpret_cast<Signature*>(GetAW_FPtr(function.Class, function.Name));
    }

    template <class Result, class... Parameters, class... Args>
    Result Call(const GFunction<Result(AW::AAddIn*, Parameters...)>& function, Args&&... args) const {
        const auto pointer = Find(function);
        return pointer ? Enter([&] { return pointer(fRecord.Object, args...); }) : Result();
    }

public:
    using CAddIn::CAddIn;
    ~CFrameworkAddIn() override;

    void Connect(AW::TEntryFunction* entry, AW::TEntryFunction* databaseEntry);
    TAnyFunction GetAW_FPtr(const char* className, const char* functionName) const override;

    QString GetAddInName() const override { return fRecord.AddInName; }
    QString GetCaption() const override { return Call(F::GetCaption); }
    QString GetVersionText() const override { return Call(F::GetVersionText); }
    QString GetCopyrightText() const override { return Call(F::GetCopyrightText); }
    QString GetGroupName() const override { return Call(F::GetGroupName); }
    std::int64_t GetVersionNo() const override { return Call(F::GetVersionNo); }

    void Init() override { Call(F::Init); }
    void AfterInit() override { Call(F::AfterInit); }
    void BeforeDelete() override { Call(F::BeforeDelete); }

    int DoCommandLine(const QString& line) override { return Call(F::DoCommandLine, line); }
    std::int64_t DoCommandLine64(const QString& line, std::int64_t& result) override {
        return Call(F::DoCommandLine64, line, result);
    }
    int DoCommandLineEx(const QString& line, Variant& result) override {
        return Call(F::DoCommandLineEx, line, result);
    }
    int DoXMLCommand(const QByteArray& xml, QByteArray& answer) override { return Call(F::DoXMLCommand, xml, answer); }

    bool HasHelp() const override { return Call(F::HasHelp); }
    void ExecuteHelp(QWidget* parent) override { Call(F::ExecuteHelp, parent); }
    bool HasOptionsDialog() const override { return Call(F::HasOptionsDialog); }
    void ExecuteOptionsDialog() override { Call(F::ExecuteOptionsDialog); }
    bool HasTesterDetection() const override { return Call(F::HasTesterDetection); }
    void GetTesterModules(std::vector<AW::CTesterModule>& modules) override { Call(F::GetTesterModules, modules); }
    int ExecuteTableAddInDialog(VXRO::EClass classNo, ETableAddInDialogMode mode, TDataSet* dataSet,
                                std::int64_t& id) override {
        return Call(F::ExecuteTableAddInDialog, classNo, mode, dataSet, id);
    }
    int ExecuteRecordAddInDialog(VXRO::EClass classNo, ERecordAddInDialogMode mode, TDataSet* dataSet,
                                 TField* field) override {
        return Call(F::ExecuteRecordAddInDialog, classNo, mode, dataSet, field);
    }

    void OnOpenDB() override { Call(F::OnOpenDB); }
    void OnCloseDB() override { Call(F::OnCloseDB); }
    void OnShowStartDialog(bool isReturning) override { Call(F::OnShowStartDialog, isReturning); }
    void OnPrepareDialog(EDialog dialog) override { Call(F::OnPrepareDialog, dialog); }
    void OnOpenDialog(EDialog dialog) override { Call(F::OnOpenDialog, dialog); }
    void OnCloseDialog(EDialog dialog) override { Call(F::OnCloseDialog, dialog); }
    void OnDialogEvent(EDialog dialog, ERecordDialogEvent event, std::int64_t id) override {
        Call(F::OnDialogEvent, dialog, event, id);
    }

    int OnReceiveFrom(const QString& sender, const QString& command, void* data) override {
        return Call(F::OnReceiveFrom, sender, command, data);
    }
    int OnReceiveFromModule(const QString& sender, const QString& command, const Variant& data,
                            Variant& result) override {
        return Call(F::OnReceiveFromModule, sender, command, data, result);
    }
    int OnReceiveFromPrintModule(const QString& name, const Variant& parameters, Variant& result) override {
        return Call(F::OnReceiveFromPrintModule, name, parameters, result);
    }

private:
    AW::TProxyFactory FindProxyFactory(const CLinkClass& linkClass) const override;
    void DeletePartner(AW::AProxy* partner) override;

    static const AW::CHostFunctionTable smHostFunctions;

    AW::CHostAddInRecord fRecord;
    std::map<std::string, AW::TProxyFactory> fRegisteredClasses;
    void (*fDelObject)(AW::AProxy*) = nullptr;
};

const AW::CHostFunctionTable CFrameworkAddIn::smHostFunctions = {
    .CheckInterface = [](std::uint32_t tag,
                         int version) { return tag == AW::kInterfaceTag && version == AW::kInterfaceVersion; },
    .RegisterAddInClass =
        [](AW::CHostAddInRecord* record, const char* typeName, AW::TProxyFactory factory) {
            static_cast<CFrameworkAddIn*>(record->Handle)->fRegisteredClasses[typeName] = factory;
        },
    .CreateAddInLink = [](AW::AAddIn*, CAddIn* handle) { return handle; },
    .GetHostFunction = [](const char* className, const char* name) { return HostFunctions().Find(className, name); },
};

CFrameworkAddIn::~CFrameworkAddIn() {
    // The object goes first, so that only the links that it has not freed itself are left.
    Platform::Guard([this] { Call(F::DelObject); });
    FreeLinks();
}

void CFrameworkAddIn::Connect(AW::TEntryFunction* entry, AW::TEntryFunction* databaseEntry) {
    fRecord.HostName = BTL::CApplicationIni::Get().getTitle();
    fRecord.Handle = this;
    fRecord.HostFunctions = &smHostFunctions;

    Enter([&] { entry(&fRecord); });
    if (!smHostFunctions.CheckInterface(fRecord.Tag, fRecord.Version) || !fRecord.Object || !fRecord.AddInFunctions) {
        fRecord.AddInFunctions = nullptr;
        throw Exception("Es wurde für eine andere Version des Programms erstellt.");
    }
    fDelObject = Find(Fn::ALink::kClass.DelObject);

    // An add-in without this entry knows no tables.
    if (!databaseEntry)
        return;
    Enter([&] { databaseEntry(&fRecord); });
    if (fRecord.DBDefNo != AW::kDBDefNo)
        throw Exception(QString("Es wurde für eine andere Version der Datenbank erstellt (%1).").arg(fRecord.DBDefNo));
}

TAnyFunction CFrameworkAddIn::GetAW_FPtr(const char* className, const char* functionName) const {
    return fRecord.AddInFunctions ? fRecord.AddInFunctions->GetAddInFunction(className, functionName) : nullptr;
}

AW::TProxyFactory CFrameworkAddIn::FindProxyFactory(const CLinkClass& linkClass) const {
    if (const auto newObject = Find(linkClass.NewObject))
        return newObject;
    const auto registered = fRegisteredClasses.find(std::string("AW::") + linkClass.AddIn);
    return registered == fRegisteredClasses.end() ? nullptr : registered->second;
}

void CFrameworkAddIn::DeletePartner(AW::AProxy* partner) {
    if (fDelObject)
        fDelObject(partner);
}

} // namespace

std::unique_ptr<CAddIn> ConnectFrameworkAddIn(const QString& fileName, const Platform::CSharedLibrary& library) {
    const auto entry = library.Find<AW::TEntryFunction>("FUNDA");
    if (!entry)
        return nullptr;
    auto addIn = std::make_unique<CFrameworkAddIn>(fileName);
    addIn->Connect(entry, library.Find<AW::TEntryFunction>("FUNDA_RO"));
    return addIn;
}

} // namespace KW
