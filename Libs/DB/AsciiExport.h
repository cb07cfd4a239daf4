#pragma once

#include "Platform/Form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TDataSet;

/// How a text file of the rows is written.
struct CAsciiExportFormat {
    QChar Separator = u';';
    /// Else only the values that hold a separator, a quote or a line break get them.
    bool QuoteAll = false;
    /// The first line holds the columns' labels.
    bool Header = true;
};

/// Writes the visible columns of a dataset's rows, as the list shows them, to a UTF-8 text file. The dataset keeps
/// its place.
void WriteAsciiFile(TDataSet& dataSet, const QString& fileName, const CAsciiExportFormat& format);

/// Asks for the file, the separator and the quoting, and writes the rows there.
class TDB_DLG_AsciiExport : public TForm {
    Q_OBJECT
public:
    explicit TDB_DLG_AsciiExport(QObject* owner = nullptr);

    /// `name` suggests the file's name, `caption` says what is exported. True when the file was written.
    bool Execute(TDataSet* dataSet, const QString& name, const QString& caption);

private:
    void ChooseFile();
    void Export();

    TDataSet* fDataSet = nullptr;
    QLineEdit* fE_File;
    QComboBox* fCB_Separator;
    QCheckBox* fCB_QuoteAll;
    QCheckBox* fCB_Header;
    QPushButton* fBtn_Ok;
};
