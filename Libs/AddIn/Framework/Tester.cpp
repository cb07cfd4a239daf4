#include "AddIn/Framework/Tester.h"

#include "AddIn/Framework/AddIn.h"
#include "AddIn/Framework/Stream.h"

#include <QIODevice>

namespace AW {

void CTesterDetectionHandler::Detected(const QString& source, const QString& message) const {
    if (fCallbacks.Detected)
        fCallbacks.Detected(fCallbacks.Context, source, message);
}

void CTesterDetectionHandler::Found(const CFoundTester* item) const {
    if (item && fCallbacks.Found)
        fCallbacks.Found(fCallbacks.Context, item);
}

void CTesterDetectionHandler::Finished() const {
    if (fCallbacks.Finished)
        fCallbacks.Finished(fCallbacks.Context);
}

void ATester::RegisterExportFunktions(KW::CFunctionExportMap& map) {
    namespace F = Fn::AM_Tester;
    using KW::Unguarded;
    map.Add(F::GetCaption, Unguarded<&ATester::GetCaption>);
    map.Add(F::HasWorkStepDialog, Unguarded<&ATester::HasWorkStepDialog>);
    map.Add(F::ExecuteWorkStepDialog, Unguarded<&ATester::ExecuteWorkStepDialog>);
    map.Add(F::GetMemo, Unguarded<[](ATester& tester, int step, QIODevice* stream) {
                if (stream) {
                    CVclOutStream text(*stream);
                    tester.GetMemo(step, text);
                }
            }>);
    map.Add(F::GetImage, Unguarded<[](ATester& tester, int step, QIODevice* stream) {
                if (stream) {
                    CVclOutStream text(*stream);
                    tester.GetImage(step, text);
                }
            }>);
    map.Add(F::DetectTester, Unguarded<[](ATester& tester, const CDetectionCallbacks* callbacks) {
                CTesterDetectionHandler handler(callbacks ? *callbacks : CDetectionCallbacks());
                tester.DetectTester(handler);
            }>);
    map.Add(F::HasOptionsDialog, Unguarded<&ATester::HasOptionsDialog>);
    map.Add(F::ExecuteOptionsDialog, Unguarded<&ATester::ExecuteOptionsDialog>);
    map.Add(F::HasHelp, Unguarded<&ATester::HasHelp>);
    map.Add(F::ExecuteHelp, Unguarded<&ATester::ExecuteHelp>);
    map.Add(F::GetFunctions, Unguarded<&ATester::GetFunctions>);
    map.Add(F::IsFunctionAvailable, Unguarded<&ATester::IsFunctionAvailable>);
    map.Add(F::Measure, Unguarded<&ATester::Measure>);
    map.Add(F::HasOptionDialog, Unguarded<&ATester::HasOptionDialog>);
    map.Add(F::ExecuteOptionDialog, Unguarded<&ATester::ExecuteOptionDialog>);
    map.Add(F::SetPCMode, Unguarded<&ATester::SetPCMode>);
    map.Add(F::GetTesterInfoEx, Unguarded<[](ATester& tester, const CFoundTester* instrument, CTesterInfo* info) {
                return info && tester.GetTesterInfoEx(instrument, *info);
            }>);
    map.Add(F::Import, Unguarded<[](ATester& tester, std::int64_t installation, TDataSet* dataSet1, TDataSet* dataSet2,
                                    bool option) { return tester.Import(installation, dataSet1, dataSet2, option); }>);
    map.Add(F::ImportSets, Unguarded<[](ATester& tester, std::int64_t installation, const CElecInstDataSets* dataSets) {
                return dataSets ? tester.ImportSets(installation, *dataSets) : 0;
            }>);
    map.Add(Fn::AAddIn::GetTesterModules, Unguarded<&AAddIn::GetTesterModules>);
}

} // namespace AW
