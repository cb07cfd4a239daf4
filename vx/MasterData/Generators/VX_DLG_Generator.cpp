#include "vx/MasterData/Generators/VX_DLG_Generator.h"

#include "Base/Services/FormService.h"
#include "Platform/Events.h"
#include "Platform/Format.h"
#include "RO/Database.h"
#include "VXRO/Classes.h"
#include "ui_GeneratorValue.h"

#include <utility>

BTL::GAuto_FormCreator<TVX_DLG_Generator> gVX_DLG_Generator;
BTL::GAuto_FormCreator<TVX_DLG_DevGenerator> gVX_DLG_DevGenerator;

TVX_DLG_Counter::TVX_DLG_Counter(QObject* owner, int formNo)
    : TBase_DLG(owner, {formNo}), fUi(std::make_unique<Ui::VX_DLG_Generator>()) {
    SetupContent(*fUi);
}

TVX_DLG_Counter::~TVX_DLG_Counter() = default;

bool TVX_DLG_Counter::Ask(std::int64_t current, std::optional<int>& value) {
    fUi->fE_GenValue->setText(QString::number(current));
    fUi->fE_GenValue->selectAll();
    FocusControl(fUi->fE_GenValue);
    if (ShowModal() != kMR_Ok)
        return false;
    if (const auto typed = Platform::ParseInt(fUi->fE_GenValue->text()); typed && std::in_range<int>(*typed))
        value = static_cast<int>(*typed);
    return true;
}

bool TVX_DLG_Generator::Execute(const QString& generator, int helpContext) {
    HelpContext = helpContext;
    bool isSet = false;
    Platform::Guard([&] {
        TUDAC_Database& database = *VX::AFormService::Get().GetDatabase();
        std::optional<int> value;
        if (!Ask(database.IncGenerator(generator, 0), value))
            return;
        if (!value)
            throw EConvertError("Der Generatorwert wurde nicht geändert. Bitte geben Sie eine ganze Zahl bis "
                                "2147483647 ein.");
        database.SetGeneratorValue(generator, *value);
        isSet = true;
    });
    return isSet;
}

TVX_DLG_DevGenerator::TVX_DLG_DevGenerator(QObject* owner) : TVX_DLG_Counter(owner, 450000) {
    setObjectName("VX_DLG_DevGenerator");
    setWindowTitle("Inventar-Nr-Generator");
    fUi->fLbl_GenValue->setText("&Aktueller Inventar-Generator-Wert:");
}

bool TVX_DLG_DevGenerator::Execute(DB::TID customer) {
    const RO::CRecordPtr counters = VX::AFormService::Get().GetRoDB()->GetRecord(VXRO::kCustomerGen, customer);
    std::optional<int> value;
    if (!counters || !Ask(counters->Get("DEV_NO_GEN").ToInt(), value))
        return false;
    if (value) {
        counters->Set("DEV_NO_GEN", *value);
        counters->Save();
    }
    return true;
}
