#pragma once

// The plain records in which a device, its master data, its test specification and a test report cross between the
// host and an add-in by address. The host fills them from its tables and stores copies of them; an add-in reads and
// fills them field by field.
//
// Each field holds a "no value" marker where nothing is stored: -1 for most numbers, 0 for some keys and codes, -1.0
// for decimals, the empty text, the empty date. Saving passes a marked field as no value: an insert leaves its column
// to the database's default, an update sets it to NULL unless the column is required.

#include "AddIn/Interface/DateTime.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace AW {

/// The base of every record.
class ARecord {
public:
    explicit ARecord(int version = 0) : Version(version) {}
    ARecord(const ARecord& other) = default;
    ARecord& operator=(const ARecord& other) = default;
    virtual ~ARecord() = default;

    /// Shows the embedded lists as count and array, for add-ins that read them so.
    virtual void PublishItems() {}
    virtual void UnpublishItems() {}

    /// Which of the later-added fields the filler knew; a record that has them sets it.
    std::int32_t Version;
    std::int32_t Reserved = 0;
    /// The key of its row; 0 for a record that is not stored.
    std::int64_t ID = 0;
};

/// A list of records that it owns. Its items are also shown as a plain count and array once published; a copy takes
/// the published items when there are some, else the owned ones.
template <class Item>
class GItemList {
public:
    GItemList() = default;
    GItemList(const GItemList& other) { *this = other; }
    GItemList& operator=(const GItemList& other) {
        if (this == &other)
            return *this;
        Clear();
        for (const Item* item : other.Source())
            Items.push_back(item->Duplicate());
        return *this;
    }

    Item& Add() { return *Items.emplace_back(std::make_unique<Item>()); }
    void Add(std::unique_ptr<Item> item) { Items.push_back(std::move(item)); }
    void Clear() {
        Unpublish();
        Items.clear();
    }
    int Count() const { return static_cast<int>(Items.size()); }

    void Publish() {
        fView.clear();
        for (const auto& item : Items)
            fView.push_back(item.get());
        PublishedCount = Count();
        PublishedItems = fView.data();
    }
    void Unpublish() {
        PublishedCount = 0;
        PublishedItems = nullptr;
        fView.clear();
    }

    /// The published items when there are some, else the owned ones.
    std::vector<const Item*> Source() const {
        if (PublishedCount > 0)
            return {PublishedItems, PublishedItems + PublishedCount};
        std::vector<const Item*> owned;
        for (const auto& item : Items)
            owned.push_back(item.get());
        return owned;
    }

    std::vector<std::unique_ptr<Item>> Items;
    std::int32_t PublishedCount = 0;
    Item* const* PublishedItems = nullptr;

private:
    std::vector<Item*> fView;
};

struct CCustomer : ARecord {
    QString Acronym;
    QString CustNo;
    QString Name1;
    QString Name2;
    QString Section;
    QString Salutation;
    QString Title;
    QString FirstName;
    QString LastName;
    QString AddressLine;
    /// Not stored.
    QString AddressLine2;
    QString PostOfficeBox;
    QString Zip;
    QString City;
    QString PhoneNo;
    QString FaxNo;
    QString Contact;
    /// A new customer starts with 0.
    std::int32_t Status = -1;
    /// Read, never written.
    QString Memo;
};

struct CCostCentre : ARecord {
    QString Name;
};

struct CLocation : ARecord {
    QString Name;
};

struct CManufacture : ARecord {
    QString Acronym;
};

struct CDeviceKind : ARecord {
    std::int32_t UMDCNo = 0;
    QString ArticleNo;
    std::int32_t MedTRGroup = -1;
    std::int32_t MPGClass = -1;
    std::int32_t Group = -1;
    QString Description;
    QString Memo;
};

struct CDeviceType : ARecord {
    CDeviceType() : ARecord(1) {}

    std::int64_t DeviceKindID = -1;
    std::int64_t ManufacturerID = -1;
    QString Name;
    /// Read, never written.
    QString ArticleNo;
    std::int32_t MedTRGroup = -1;
    std::int32_t MPGClass = -1;
    std::int32_t StandardID = 0;
    std::int32_t ClassEquip = -1;
    std::int32_t InsulationType = -1;
    QString ProtectionKind;
    /// No value is 32767.
    std::int32_t ApplicationParts = -1;
    std::int32_t FunctionalGroups = -1;
    std::int32_t ApplicationTest = -1;
    std::int32_t PatientAuxiliary = -1;
    std::int32_t Intracardial = -1;
    double LineLength = -1.0;
    std::int32_t LineKind = -1;
    std::int32_t PE = -1;
    std::int32_t Movability = -1;
    std::int32_t Heating = -1;
    std::int32_t PowerSupply = -1;
    std::int32_t TransformerCount = -1;
    double MinLeakageCurrent = -1.0;
    double Voltage = -1.0;
    double Current = -1.0;
    /// In watts.
    double Power = -1.0;
    std::int32_t SetupTime = -1;
    std::int32_t TestSequence = -1;
    std::int32_t TestMode = -1;
    /// In months.
    std::int32_t TestInterval = -1;
    QString Memo;
    /// By hazard class.
    std::array<std::int32_t, 8> Intervals{-1, -1, -1, -1, -1, -1, -1, -1};
    std::array<std::int32_t, 8> IntervalUnits{-1, -1, -1, -1, -1, -1, -1, -1};
};

/// One device of a customer.
struct CInventory : ARecord {
    CInventory() : ARecord(1) {}

    std::int64_t CustomerID = -1;
    std::int64_t TypeID = -1;
    std::int64_t LocationID = 0;
    /// A new device without one gets the customer's next number.
    QString DevNo;
    QString TagNo;
    QString SerialNo = "?";
    float LineLength = -1.0f;
    std::int32_t LineKind = -1;
    /// A new device starts with 0.
    std::int32_t Status = -1;
    /// A new device starts with "A".
    QString UserStatus;
    std::int64_t CostCentreID = 0;
    QString CostCentreNo;
    KW::CDateTime NextSafetyTest;
    KW::CDateTime LastSafetyTest;
    QString Memo;
    std::int64_t HazardAnalysisID = 0;
    std::int32_t HazardClass = -1;
};

/// One step of a test specification.
struct ATestStep : ARecord {
    enum EKind : std::int32_t { kVisualTest = 0, kElecSafety = 1 };

    explicit ATestStep(EKind kind) : Kind(kind) {}
    virtual std::unique_ptr<ATestStep> Duplicate() const = 0;

    EKind Kind;
    QString FunctionName;
    QString Description;
    bool WillBeEvaluated = true;
    bool StopPoint = false;
    bool ManualInput = false;
    /// Not filled by the host.
    QString Text;
};

struct CVisualTest : ATestStep {
    CVisualTest() : ATestStep(kVisualTest) {}
    std::unique_ptr<ATestStep> Duplicate() const override { return std::make_unique<CVisualTest>(*this); }

    QString Question;
    /// The answer that passes.
    bool Answer = true;
};

struct CElecSafety : ATestStep {
    CElecSafety() : ATestStep(kElecSafety) {}
    std::unique_ptr<ATestStep> Duplicate() const override { return std::make_unique<CElecSafety>(*this); }

    /// In seconds.
    std::int32_t Duration = 0;
    /// The lower and the upper limit; 0.0 where there is none.
    double Limit1 = 0.0;
    double Limit2 = 0.0;
    std::int32_t EvalCondition = -1;
    std::int32_t LimitGenerator = -1;
};

/// A test specification and its steps, or the steps that apply to a device.
struct CTestSpec : ARecord {
    void PublishItems() override { Steps.Publish(); }
    void UnpublishItems() override { Steps.Unpublish(); }

    QString Name;
    std::int64_t TestKind = -1;
    std::int32_t Status = -1;
    std::int64_t MEquipID = -1;
    std::int64_t DeviceKindID = 0;
    std::int32_t StandardID = 0;
    std::int32_t ClassEquip = -1;
    std::int32_t InsulationType = -1;
    QString Memo;
    GItemList<ATestStep> Steps;
};

/// One measured or judged value of a report's step.
struct CTestResult : ARecord {
    std::unique_ptr<CTestResult> Duplicate() const { return std::make_unique<CTestResult>(*this); }

    std::int32_t Reserved2 = 0;
    QString Description;
    QString Unit;
    double LimitMax = 0.0;
    double LimitMin = 0.0;
    /// 0 measured, 2 a visual answer.
    std::int32_t ValueType = 0;
    /// 0 is none.
    char Prefix = 0;
    std::int32_t Precision = -1;
    std::int32_t Digits = -1;
    double Value = 0.0;
    /// 0 open, 1 not evaluated, 2 passed, 3 failed.
    std::int32_t TestResult = 0;
};

/// One step of a report.
struct CTestReportItem : ARecord {
    std::unique_ptr<CTestReportItem> Duplicate() const { return std::make_unique<CTestReportItem>(*this); }
    void PublishItems() override { Results.Publish(); }
    void UnpublishItems() override { Results.Unpublish(); }

    std::array<std::int32_t, 2> Reserved2{};
    QString FunctionName;
    QString WSDescription;
    std::array<bool, 2> Flags{};
    GItemList<CTestResult> Results;
};

/// A test report with its steps and their results. It is always stored as a new report; version 1 or more says that
/// the next test date is filled.
struct CTestReport : ARecord {
    void PublishItems() override {
        Items.Publish();
        for (const auto& item : Items.Items)
            item->PublishItems();
    }
    void UnpublishItems() override {
        Items.Unpublish();
        for (const auto& item : Items.Items)
            item->UnpublishItems();
    }

    std::int32_t Reserved2 = 0;
    std::int64_t DeviceID = 0;
    std::array<std::int64_t, 2> Reserved3{};
    /// Empty: the device's next report number.
    QString ReportNo;
    QString TestSpecName;
    QString Tester;
    /// A code of the test kinds; -1 is none.
    std::int64_t TestKind = -1;
    /// A code as text takes the place of `TestKind`; any other text is kept as the kind's name.
    QString TestKindText;
    KW::CDateTime Date;
    /// 0 passed, 1 failed.
    std::int32_t FinalResult = 0;
    double EvalValue = -1.0;
    std::int32_t Reserved4 = 0;
    double LineLength = -1.0;
    std::int32_t ForeignLine = -1;
    QString Reserved5;
    GItemList<CTestReportItem> Items;
    KW::CDateTime NextTestDate;
    /// Of the test instruments, the first eight.
    std::array<QString, 8> TEManufacturer;
    std::array<QString, 8> TEType;
    std::array<QString, 8> TESerialNo;
    std::int64_t RepairID = 0;
};

/// 1 marks a report that a test instrument has sent; the host stores both alike.
enum ESaveTestReportMode : std::int32_t { kSTRM_Default = 0, kSTRM_FromTester = 1 };

} // namespace AW
