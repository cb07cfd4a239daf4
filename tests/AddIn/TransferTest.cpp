#include "AddIn/Host/Transfer.h"
#include "AddIn/Host/AddIn.h"
#include "AddIn/Host/AddInManager.h"
#include "tests/probe/Driver.h"
#include "tests/support/Test.h"

#include <QBuffer>

namespace {

class AddInTransfer : public testing::Test {
protected:
    void SetUp() override {
        LoadProbes();
        KW::CAddInManager::LoadAddIns();
        fAddIn = KW::CAddInManager::Manager->getLoadedAddIns().Find("TRAVOLK::Probe");
        ASSERT_NE(fAddIn, nullptr);
    }
    void TearDown() override { KW::CAddInManager::FreeAddIns(); }

    /// Has the probe read the bytes through its stream.
    void Read(const QByteArray& bytes, const QString& scenario) {
        QByteArray data = bytes;
        QBuffer device(&data);
        ASSERT_TRUE(device.open(QIODevice::ReadOnly));
        const KW::CStdTransferInStream stream(fAddIn, device);
        ASSERT_NE(stream.GetAW_Object(), nullptr);
        RunScenario(scenario, {{"stream", quintptr(stream.GetAW_Object())}});
    }

    KW::CAddIn* fAddIn = nullptr;
};

TEST_F(AddInTransfer, AnAddInReadsTheHostsBytesAsAStream) {
    Read(QByteArray("A\xFF\0BCDEF", 8), "ReadAHostStream");
    Read({}, "ReadAnEmptyHostStream");
    EXPECT_EQ(fAddIn->LinkCount(), 0);
}

TEST_F(AddInTransfer, TheEvaluationObjectsArePairedAndAnswer) {
    RunScenario("MakeATransferStream");
    EXPECT_EQ(fAddIn->LinkCount(), 0);

    const KW::CResults results(fAddIn, nullptr);
    const KW::CEvalItems items(fAddIn, nullptr);
    const KW::CValues values(fAddIn, nullptr);
    const KW::CTransfers transfers(fAddIn, nullptr);
    EXPECT_TRUE(results.GetAW_Object() && items.GetAW_Object() && values.GetAW_Object() && transfers.GetAW_Object());
    EXPECT_EQ(results.GetVersion(), 1);
    EXPECT_EQ(items.GetVersion(), 0);
    const char bytes[] = "Messwerte";
    const void* const holder[] = {bytes};
    EXPECT_EQ(results.GetTransferBuffer(holder), reinterpret_cast<std::uintptr_t>(bytes));
    EXPECT_EQ(results.GetTransferBuffer(nullptr), 0);
}

} // namespace
