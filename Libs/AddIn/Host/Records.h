#pragma once

#include "AddIn/Interface/Records.h"
#include "Platform/Variant.h"

#include <map>

class TDataSet;
class TUDAC_Database;

namespace RO {
struct CObjectDef;
}

namespace KW {

/// The columns of one insert or, for a key other than 0, one update of a table, with bound values.
///
/// A column without a value is left out of an insert, so that the database's default applies, and set to NULL in an
/// update unless it is required. An update leaves a text alone that equals the stored one, so that reading a record and
/// saving it keeps texts longer than the record's limits. A column given twice keeps its first value.
class CRecordStatement {
public:
    /// Raises for an update of a row that does not exist.
    CRecordStatement(TUDAC_Database& connection, const RO::CObjectDef& table, std::int64_t id);

    bool IsInsert() const { return fId == 0; }
    void Add(const QString& column, const Variant& value, bool hasValue = true);
    /// The text cut to `maxLength`.
    void AddStr(const QString& column, const QString& text, bool hasValue, int maxLength);
    void AddStr(const QString& column, const QString& text, int maxLength) { AddStr(column, text, true, maxLength); }
    void AddDate(const QString& column, const CDateTime& date);
    /// The key of a new row, drawn when the insert was begun.
    std::int64_t NewKey() const { return fNewKey; }

    bool HasValue(const QString& column) const;
    /// The columns that `Execute` writes, with their values.
    std::pair<QStringList, std::vector<Variant>> Written() const;
    /// Answers the row's key.
    std::int64_t Execute();

private:
    struct CValue {
        Variant Value;
        bool HasValue;
    };

    TUDAC_Database& fConnection;
    const RO::CObjectDef& fTable;
    std::int64_t fId;
    std::int64_t fNewKey = 0;
    std::map<QString, Variant> fStored;
    std::vector<std::pair<QString, CValue>> fColumns;
};

/// What a host record that can be saved adds to its statement. The records are destroyed through their own classes.
class AKW_Record {
public:
    virtual void AddInsertTo(CRecordStatement&) {}
    virtual void AddUpdateTo(CRecordStatement&) {}
    virtual void AddTo(CRecordStatement&) {}

protected:
    ~AKW_Record() = default;
    /// Inserts for the ID 0, else updates that row of the record class's table; answers the key.
    std::int64_t DoSave(std::int64_t id, int classNo);
};

// The host's classes over the interface records. `SetValues` fills one from the current row of a dataset and raises
// for a missing column; `Save` stores a copy of an add-in's record.

class CCustomer : public AW::CCustomer, public AKW_Record {
public:
    CCustomer() = default;
    explicit CCustomer(const AW::CCustomer* record) : AW::CCustomer(*record) {}
    void SetValues(TDataSet* dataSet);
    std::int64_t Save() { return DoSave(ID, 1); }

    void AddInsertTo(CRecordStatement& statement) override;
    void AddUpdateTo(CRecordStatement& statement) override;
    void AddTo(CRecordStatement& statement) override;
};

class CCostCentre : public AW::CCostCentre, public AKW_Record {
public:
    CCostCentre() = default;
    explicit CCostCentre(const AW::CCostCentre* record) : AW::CCostCentre(*record) {}
    void SetValues(TDataSet* dataSet);
    std::int64_t Save() { return DoSave(ID, 3); }
    void AddTo(CRecordStatement& statement) override;
};

class CLocation : public AW::CLocation, public AKW_Record {
public:
    CLocation() = default;
    explicit CLocation(const AW::CLocation* record) : AW::CLocation(*record) {}
    void SetValues(TDataSet* dataSet);
    std::int64_t Save() { return DoSave(ID, 5); }
    void AddTo(CRecordStatement& statement) override;
};

class CManufacture : public AW::CManufacture, public AKW_Record {
public:
    CManufacture() = default;
    explicit CManufacture(const AW::CManufacture* record) : AW::CManufacture(*record) {}
    void SetValues(TDataSet* dataSet);
    std::int64_t Save() { return DoSave(ID, 6); }
    void AddTo(CRecordStatement& statement) override;
};

class CDeviceKind : public AW::CDeviceKind, public AKW_Record {
public:
    CDeviceKind() = default;
    explicit CDeviceKind(const AW::CDeviceKind* record) : AW::CDeviceKind(*record) {}
    void SetValues(TDataSet* dataSet);
    std::int64_t Save() { return DoSave(ID, 8); }
    void AddTo(CRecordStatement& statement) override;
};

class CDeviceType : public AW::CDeviceType, public AKW_Record {
public:
    CDeviceType() = default;
    explicit CDeviceType(const AW::CDeviceType* record) : AW::CDeviceType(*record) {}
    /// The power in watts, whatever unit the row has it in.
    void SetValues(TDataSet* dataSet);
    std::int64_t Save() { return DoSave(ID, 9); }
    void AddTo(CRecordStatement& statement) override;
};

class CInventory : public AW::CInventory, public AKW_Record {
public:
    CInventory() = default;
    explicit CInventory(const AW::CInventory* record) : AW::CInventory(*record) {}
    void SetValues(TDataSet* dataSet);
    std::int64_t Save() { return DoSave(ID, 10); }
    void AddInsertTo(CRecordStatement& statement) override;
    void AddTo(CRecordStatement& statement) override;
};

/// Only read.
class CTestSpec : public AW::CTestSpec {
public:
    /// From a row of test specifications, with its stored steps, not published.
    void SetValues(TDataSet* dataSet);
    /// From a row of devices: the steps that apply to that device, published, under the name of its group.
    void SetValuesOfDevice(TDataSet* dataSet);
};

class CTestReport : public AW::CTestReport, public AKW_Record {
public:
    explicit CTestReport(const AW::CTestReport* record) : AW::CTestReport(*record) {}
    /// Inserts the report with its steps and their results, whatever its ID, and has the devices module move the
    /// device's dates; all of it or nothing. Answers the new key.
    std::int64_t Save(AW::ESaveTestReportMode mode);

    void AddInsertTo(CRecordStatement& statement) override;
    void AddTo(CRecordStatement& statement) override;
};

} // namespace KW
