#include "DB/Filter/Find.h"

#include "BTL/Cursor.h"
#include "DB/Filter/Condition.h"
#include "DB/Query.h"
#include "Platform/Form.h"
#include "ui_FindDialog.h"

namespace DB {

namespace {

TCTL_Query* AsLargeList(TDataSet* dataSet) {
    TCTL_Query* query = TCTL_Query::Get(dataSet);
    return query && query->FetchMode == TCTL_Query::kFM_ByKey ? query : nullptr;
}

/// Asks what to look for and stays open, so that the user can step through the matches.
class TFindDialog : public TForm {
public:
    TFindDialog(CFind& find, const QString& fieldName) : fFind(find) {
        SetupUi(fUi);
        for (const TField* field : find.DataSet()->Fields()) {
            if (field->Visible && field->DataType != kFT_Blob && !field->IsFlag)
                fUi.fCB_Field->addItem(field->Label(), field->FieldName.toUpper());
        }
        fUi.fCB_Field->model()->sort(0);
        const QString first = fieldName.isEmpty() ? find.FieldName : fieldName;
        fUi.fCB_Field->setCurrentIndex(std::max(0, fUi.fCB_Field->findData(first.toUpper())));
        fUi.fCB_Match->setCurrentIndex(find.Match);
        fUi.fE_Text->setText(find.Text);
        fUi.fE_Text->selectAll();

        SetButtonResult(fUi.fBtn_Cancel, kMR_Cancel);
        Platform::SetOnClick(fUi.fBtn_First, [this] { Search(false); });
        Platform::SetOnClick(fUi.fBtn_Next, [this] { Search(true); });
        Platform::Connect(fUi.fE_Text, &QLineEdit::textChanged, this, [this] { StartOver(); });
        for (const QComboBox* list : {fUi.fCB_Field, fUi.fCB_Match})
            Platform::Connect(list, &QComboBox::currentIndexChanged, this, [this] { StartOver(); });
        StartOver();
        FocusControl(fUi.fE_Text);
    }

    bool HasFound = false;

private:
    void StartOver() {
        for (QPushButton* button : {fUi.fBtn_First, fUi.fBtn_Next})
            button->setEnabled(!fUi.fE_Text->text().isEmpty());
        fUi.fL_Result->clear();
        SetDefaultButton(fUi.fBtn_First);
    }

    void Search(bool below) {
        fFind.FieldName = fUi.fCB_Field->currentData().toString();
        fFind.Text = fUi.fE_Text->text();
        fFind.Match = CFind::EMatch(fUi.fCB_Match->currentIndex());
        const bool found = below ? fFind.FindNext() : fFind.FindFirst();
        HasFound = HasFound || found;
        if (found)
            fUi.fL_Result->setText(QString("Gefunden in Zeile %1.").arg(fFind.DataSet()->RowIndex() + 1));
        else
            fUi.fL_Result->setText(below ? "Kein weiterer Treffer." : "Kein Treffer.");
        SetDefaultButton(found ? fUi.fBtn_Next : fUi.fBtn_First);
        FocusControl(fUi.fE_Text);
    }

    Ui::FindDialog fUi;
    CFind& fFind;
};

} // namespace

bool CFind::Find(bool below) {
    if (Text.isEmpty() || FieldName.isEmpty() || fDataSet->IsEmpty())
        return false;
    PostTable(fDataSet);
    const BTL::CHourGlassCursor wait;
    TCTL_Query* list = AsLargeList(fDataSet);
    if (list && list->FieldByName(FieldName)->Kind != kFK_Calculated)
        return FindInDatabase(*list, below);
    return FindInRows(below);
}

bool CFind::FindInDatabase(TCTL_Query& query, bool below) const {
    constexpr const char* kOperators[] = {"containing", "starting with", "="};
    const QString key = QuoteName(query.KeyField);
    const QString text = UpperTextOf(CFilterColumns(query).Get(FieldName));
    CSelect list = query.GetSelectParts();
    list.Limit = 0;
    list.OrderBy = query.RowOrder(); // As the list orders its equal rows.
    // The current row is selected among the matches, to tell those above it from those below.
    const QString select =
        list.Compose(key, QString("%1 %2 upper(%3) or %4 = ?").arg(text, kOperators[Match], ToLiteral(Text), key));
    const Variant current = below ? Variant(query.GetCurrID()) : Variant(nullptr);

    for (auto rows = query.Database()->Select(select, current); rows.Next();) {
        if (rows[0] == current)
            below = false;
        else if (!below && query.LocateID(rows[0].ToInt64()))
            return true;
    }
    return false;
}

bool CFind::FindInRows(bool below) const {
    const TField& field = *fDataSet->FieldByName(FieldName);
    for (int row = below ? fDataSet->RowIndex() + 1 : 0; row < fDataSet->FetchRows(row + 1); ++row) {
        const QString text = field.TextOf(fDataSet->ValueAt(row, field));
        const qsizetype position = text.indexOf(Text, 0, Qt::CaseInsensitive);
        if (Match == kContains ? position >= 0
                               : position == 0 && (Match == kBeginsWith || text.size() == Text.size())) {
            fDataSet->MoveTo(row);
            return true;
        }
    }
    return false;
}

bool CFind::Execute(const QString& fieldName) {
    const auto dialog = Platform::Create<TFindDialog>(*this, fieldName);
    dialog->ShowModal();
    return dialog->HasFound;
}

bool CFind::ExecuteNext(const QString& fieldName) {
    if (Text.isEmpty())
        return Execute(fieldName);
    if (FindNext())
        return true;
    Platform::ShowInformation(QString("Für „%1“ gibt es keinen weiteren Treffer.").arg(Text));
    return false;
}

} // namespace DB
