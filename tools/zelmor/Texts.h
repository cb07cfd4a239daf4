#pragma once

#include "BTL/Translation.h"

class TDataSet;

namespace ZLM {

/// The numbers of the administration tool's texts in ZLM_German.ids.
enum EIDS {
    kIDS_ExportNotForKey = 100000100,
    kIDS_ExportNotForAttribute = 100000110,
    kIDS_ImportUpdateNotForKey = 100000200,
    kIDS_ImportUpdateNotForAttribute = 100000210,
    kIDS_DuplicateLabel = 100100001,
    kIDS_FieldDefsCaption = 100210000,
    kIDS_CustomFieldsCaption = 100210001,
    kIDS_ScriptDone = 100220000,
};

/// The administration tool's texts, lookup lists and field labels. Cheap to construct.
class Ci18n : public BTL::Gi18nCardo<EIDS> {
public:
    Ci18n() : Gi18nCardo("ZLM") {}

    void LoadLUYesNo(TDataSet& dataSet) const { LoadLU(dataSet, "YesNo"); }
    void LoadLUFieldTypes(TDataSet& dataSet) const { LoadLU(dataSet, "FieldTypes"); }
    /// Appends the entries of the list's section, "ID=Text", to a dataset with the fields "ID" and "Text".
    void LoadLU(TDataSet& dataSet, const QString& list) const;
    /// Gives the fields the labels of the section `labels`, and hides those that the section `attributes` marks "H".
    void InitFields(TDataSet& dataSet, const QString& labels, const QString& attributes) const;

    /// Raises `Exception` with the text; a missing one shows as a notice.
    template <class... Args>
    [[noreturn]] static void ThrowMessage_V(EIDS id, const Args&... arguments) {
        throw Exception(Platform::Sprintf(Ci18n().GetStringOrNotice(id), arguments...));
    }
    static EModalResult MessageBox1(EIDS id, unsigned style) {
        return Platform::MessageBox(Ci18n().GetStringOrNotice(id), {}, style);
    }
};

} // namespace ZLM
