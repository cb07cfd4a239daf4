#include "tools/zelmor/Texts.h"

#include "Data/DataSet.h"

namespace ZLM {

void Ci18n::LoadLU(TDataSet& dataSet, const QString& list) const {
    const auto ids = ReadSection(list);
    const auto texts = ReadSectionValues(list);
    for (qsizetype i = 0; i < ids.size(); ++i) {
        dataSet.Append();
        dataSet.FieldByName("ID")->SetValue(ids[i].toInt());
        dataSet.FieldByName("Text")->SetValue(texts[i]);
        dataSet.Post();
    }
}

void Ci18n::InitFields(TDataSet& dataSet, const QString& labels, const QString& attributes) const {
    const BTL::AIni labelTexts(getFile(), labels);
    const BTL::AIni attributeTexts(getFile(), attributes);
    for (auto* field : dataSet.Fields()) {
        field->DisplayLabel = labelTexts.ReadString(field->FieldName, field->DisplayLabel);
        if (attributeTexts.ReadString(field->FieldName).contains(u'H', Qt::CaseInsensitive))
            field->Visible = false;
    }
}

} // namespace ZLM
