#include "vx/MasterData/Dictionary/VX_DLG_Dictionary.h"

#include "BTL/ControlUtilities.h"
#include "Base/Options/Options.h"
#include "Platform/Events.h"
#include "vx/MasterData/Dictionary/DB_Dic.h"

BTL::GAuto_FormCreator<TVX_DLG_Dictionary> gVX_DLG_Dictionary;

TVX_DLG_Dictionary::TVX_DLG_Dictionary(QObject* owner) : TBase_DbDLG_PageControl(owner, gDB_Dic.CreateForm(), 651000) {
    SetupContent(fUi);
    BindLanguage(fUi.fCB_Lang1, fUi.fE_Lang1);
    BindLanguage(fUi.fCB_Lang2, fUi.fE_Lang2);
}

void TVX_DLG_Dictionary::BindLanguage(QComboBox* languages, TCTL_DBEdit* text) {
    languages->addItems(gDB_Dic->GetLanguageNames());
    text->SetDataField(TDB_Dic::GetTextFieldName(1));
    Platform::Connect(languages, &QComboBox::currentIndexChanged, this, [text](int index) {
        text->StoreInput();
        text->SetDataField(TDB_Dic::GetTextFieldName(index + 1));
    });
}

void TVX_DLG_Dictionary::FormShow() {
    TBase_DbDLG_PageControl::FormShow();
    BTL::SetComboBoxItemIndex(fUi.fCB_Lang1, VX::COptions::Values.DictionaryLanguage2, 0);
    BTL::SetComboBoxItemIndex(fUi.fCB_Lang2, VX::COptions::Values.DictionaryLanguage3, 0);
}

void TVX_DLG_Dictionary::FormHide() {
    TBase_DbDLG_PageControl::FormHide();
    VX::COptions::Values.DictionaryLanguage2 = fUi.fCB_Lang1->currentIndex();
    VX::COptions::Values.DictionaryLanguage3 = fUi.fCB_Lang2->currentIndex();
}
