#include "Base/Forms/GenericDLG.h"

#include "Base/Tables/Base_DB.h"
#include "RO/Database.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QTabWidget>

namespace {

constexpr int kMaxFieldsOnPage = 28;
/// More flags than these get a page of their own.
constexpr int kMaxFlagsAmongFields = 6;

bool IsForTheUser(const RO::CObjectDef& def, const RO::CFieldDef& field) {
    const bool isDrawnKey = field.No == def.KeyField().No && !def.KeyGenerator.isEmpty();
    return field.IsStored() && !field.IsBookkeeping && !field.IsCustom && !isDrawnKey && !field.Name.endsWith("_GEN");
}

} // namespace

TGeneric_DbDLG::TGeneric_DbDLG(QObject* owner, TBase_DB* dataModule) : TBase_DbDLG_PageControl(owner, dataModule, 0) {
    const RO::CObjectDef& def = dataModule->Def();
    auto* content = new QWidget;
    content->setObjectName("DLG_" + def.TableName);
    content->setWindowTitle(def.DisplayLabel);
    auto* pages = new QTabWidget;
    pages->setObjectName("FPageControl");
    pages->setTabBarAutoHide(true);
    pages->setMinimumWidth(fontMetrics().averageCharWidth() * 80);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins({});
    layout->addWidget(pages);
    SetContent(content);

    QStringList fields, memos, pictures;
    bool hasFreeFields = false;
    for (const RO::CFieldDef& field : def.Fields) {
        if (!IsForTheUser(def, field) || !getDataSet()->FindField(field.Name))
            continue;
        if (field.Name.startsWith("F_USER_DEF_"))
            hasFreeFields = true;
        else
            (field.Type == kFT_Memo ? memos : field.Type == kFT_Blob ? pictures : fields) << field.Name;
    }
    AddFieldPages(fields);
    AddContainerPages();
    AddBlobPages(memos, pictures);
    if (hasFreeFields)
        AddExtrasPage();
}

void TGeneric_DbDLG::AddFieldPages(QStringList fields) {
    const auto isFlag = [this](const QString& name) { return getDataSet()->FieldByName(name)->IsFlag; };
    QStringList flags;
    if (std::ranges::count_if(fields, isFlag) > kMaxFlagsAmongFields) {
        std::ranges::copy_if(fields, std::back_inserter(flags), isFlag);
        fields.removeIf(isFlag);
    }
    // Pages of equal length look better than a full one and a rest.
    const qsizetype pageCount = std::max<qsizetype>(1, (fields.size() + kMaxFieldsOnPage - 1) / kMaxFieldsOnPage);
    const qsizetype perPage = (fields.size() + pageCount - 1) / pageCount;
    AddFieldsPage("Allgemein", fields.mid(0, perPage))->setObjectName("FTabSheet");
    for (qsizetype page = 1; page < pageCount; ++page)
        AddFieldsPage(pageCount > 2 ? QString("Weitere Angaben %1").arg(page) : QString("Weitere Angaben"),
                      fields.mid(page * perPage, perPage));
    if (!flags.isEmpty())
        AddFieldsPage("Merkmale", flags);
}

void TGeneric_DbDLG::AddContainerPages() {
    int docLinks = RO::kNoClass;
    for (const RO::CObjectDef* container : VX::OwnedContainersOf(DataModule()->getRoDB()->Def(), DataModule()->Def())) {
        if (container->TableName.endsWith("_DOC_LINK"))
            docLinks = container->RecordClassNo;
        else
            AddDetailPage(DataModule()->AddDetail(container->RecordClassNo, container->KeyField().Name));
    }
    if (docLinks != RO::kNoClass)
        AddDocLinkPage(docLinks);
}

void TGeneric_DbDLG::AddBlobPages(const QStringList& memos, const QStringList& pictures) {
    if (!pictures.isEmpty()) {
        auto* gallery = new QWidget;
        auto* row = new QHBoxLayout(gallery);
        row->setContentsMargins({});
        for (const QString& picture : pictures) {
            auto* frame = new QGroupBox(getDataSet()->FieldByName(picture)->Label());
            (new QVBoxLayout(frame))->addWidget(CreateControl(picture));
            row->addWidget(frame);
        }
        AddPage(pictures.size() == 1 ? "Bild" : "Bilder", gallery);
    }
    for (const QString& memo : memos) // A generic record may have several, so each is named after its field.
        AddMemoPage(memo, getDataSet()->FieldByName(memo)->Label().replace('&', "&&"));
}

void TGeneric_DbDLG::DoSetReadOnly(bool readOnly) {
    TBase_DbDLG_PageControl::DoSetReadOnly(readOnly);
    const RO::CObjectDef& def = DataModule()->Def();
    const char* doing = Mode() == kDM_Insert ? "anlegen" : Mode() == kDM_Dup ? "duplizieren" : "bearbeiten";
    setWindowTitle(def.DisplayLabel + ' ' + (readOnly ? "ansehen" : doing));

    // In a master's dialog, the master settles whom a row belongs to and where it stands.
    const bool isDetail = DataModule()->HasTargetDataSet();
    for (const RO::CFieldDef& field : def.Fields) {
        if (VX::IsOwnerKey(def, field))
            ShowRow(field.Name, !isDetail || getDataSet()->FieldByName(field.Name)->IsNull());
    }
    if (const RO::CObjectDef* list = DataModule()->getRoDB()->Def().FindListDef(def.TableName))
        ShowRow(list->Fields[list->ItemNoFieldNo].Name, !isDetail);
}

void TGeneric_DbDLG::ShowRow(const QString& field, bool visible) {
    auto* control = findChild<QWidget*>("fEd_" + field);
    for (auto* form : findChildren<QFormLayout*>()) {
        if (control && form->indexOf(control) >= 0)
            form->setRowVisible(control, visible);
    }
}
