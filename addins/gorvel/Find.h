#pragma once

#include "AddIn/Framework/Filter.h"
#include "AddIn/Framework/List.h"
#include "Platform/MessageBox.h"

#include <memory>
#include <vector>

namespace Gorvel {

/// What a find dialog hands to its executor.
struct CFindParameter {
    /// A tag number is searched in upper case.
    CFindParameter(const QString& text, int numberIndex, int foundAction);

    QString Text;
    /// 0 the executor's first number field, 1 its second, 2 the tag number.
    int NumberIndex;
    /// 0 opens the record found, 1 tests it.
    int FoundAction;
};

/// One expression of a list's filter, as the filter proxy reads and writes it.
struct CFilterExpression {
    QString FieldName;
    QString Value;
    int ExpCompare = 0;
    int ExpType = 1;
    int ExpJoin = 1;
    int GroupId = 0;
    int Tag = 0;

    bool operator==(const CFilterExpression&) const = default;
};
using CFilterExpVector = std::vector<CFilterExpression>;

/// The expression at an index of a list's filter, marked with a tag.
CFilterExpression ExpressionAt(const AW::CFilter& filter, int index, int tag);
/// Adds an expression to a list's filter, which keeps no tag with it; false where the host refuses it.
bool AddExpression(const AW::CFilter& filter, const CFilterExpression& expression);

/// Jumps a list of the host to the record with a number. It looks inside what the list shows first, and only when
/// that finds nothing, and the user agrees, in the whole table; whatever it changes of the list's filter on the way
/// it puts back.
class AFind_Base {
public:
    AFind_Base(KW::ETableDialog table, QString numberField1, QString numberField2);
    virtual ~AFind_Base();

    /// The id of the record located, or the answer of `NotFound` or `SeveralFound`.
    std::int64_t Execute(const CFindParameter& parameter, bool contains);

protected:
    virtual std::int64_t NotFound() = 0;
    virtual std::int64_t LocateRecord(std::int64_t id);
    virtual void OpenRecord();
    virtual std::int64_t SeveralFound() = 0;
    /// Narrows the list to the matches; answers 0.
    virtual std::int64_t FilterToMatches();

    int CountMatches() const;
    /// Narrows the list to the one match, on top of its primary filter; false, with the filter as it was, when the
    /// host refuses.
    bool IsolateMatch();
    void RestorePrimaryFilter();
    void SaveExpressions();
    void RestoreExpressions();
    /// Locates the one match that the list's filter held; 0 when that fails.
    std::int64_t LocateIsolated();
    /// Searches again without the list's filter.
    std::int64_t SearchWholeTable();
    /// Nothing matched anywhere.
    virtual std::int64_t NotFoundAnywhere() { return 0; }
    /// Whether the whole-table search also locates one of several matches.
    virtual bool LocatesOneOfSeveral() const { return false; }
    /// The search text as typed, without the marks of a contains search.
    const QString& BareText() const { return fBareText; }
    /// Shows a text of the add-in; the answer of the box.
    static EModalResult Show(int id, unsigned style);

    KW::ETableDialog FTableDialog;
    CFindParameter FParam{{}, 0, 0};
    QString FField;
    QString FOperator;
    std::unique_ptr<AW::CLST> FList;
    AW::CFilter FFilter;
    CFilterExpVector FSavedExpressions;
    QString FSavedPrimaryFilter;
    bool FContains = false;
    QString FNumberField1, FNumberField2;

private:
    QString Condition() const;
    /// The compared value as SQL text.
    QString Literal() const;

    QString fBareText;
};

/// The device list: a device that is in no list is offered as a new one.
class CFind_Device : public AFind_Base {
public:
    CFind_Device();

protected:
    std::int64_t NotFound() override;
    void OpenRecord() override;
    std::int64_t SeveralFound() override;
    std::int64_t NotFoundAnywhere() override { return OfferNewDevice(); }
    bool LocatesOneOfSeveral() const override { return true; }

private:
    std::int64_t OfferNewDevice();
};

/// The electrical-installation facilities, by number or designation; a facility outside the list's filter is
/// looked for in the whole table.
class CFind_EI_Facility : public AFind_Base {
public:
    CFind_EI_Facility();

protected:
    std::int64_t NotFound() override;
    std::int64_t SeveralFound() override;
    std::int64_t NotFoundAnywhere() override;

private:
    bool BySecondField() const { return FParam.NumberIndex == 1; }
};

/// The installation reports, by report number; several reports of one number leave the list as it is.
class CFind_0100 : public AFind_Base {
public:
    CFind_0100();

protected:
    std::int64_t NotFound() override;
    std::int64_t SeveralFound() override;
};

/// The due dates of devices, by the device's number or serial number; what is found opens or tests the device.
class CFind_DeviceDueDate : public AFind_Base {
public:
    CFind_DeviceDueDate();

protected:
    std::int64_t NotFound() override;
    void OpenRecord() override;
    std::int64_t SeveralFound() override;
};

/// The test reports of devices, by the device's number.
class CFind_DeviceTestReport : public AFind_Base {
public:
    CFind_DeviceTestReport();

protected:
    std::int64_t NotFound() override;
    std::int64_t SeveralFound() override;
};

} // namespace Gorvel
