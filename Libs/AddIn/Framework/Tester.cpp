#include "AddIn/Framework/Tester.h"

namespace AW {

CVclOutStream::CVclOutStream(QIODevice& device, int mode) : BTL::COutStream(device) {
    if (mode == 2)
        device.seek(0);
}

void CTesterDetectionHandler::Detected(int a, int b) {
    if (fCallbacks.Detected)
        fCallbacks.Detected(fCallbacks.Context, a, b);
}

void CTesterDetectionHandler::Found(const Fn::AM_Tester::CDetectedItem* item) {
    if (item && fCallbacks.Found)
        fCallbacks.Found(fCallbacks.Context, item->Payload);
}

void CTesterDetectionHandler::Finished() {
    if (fCallbacks.Finished)
        fCallbacks.Finished(fCallbacks.Context);
}

void RegisterTesterExports(KW::CFunctionExportMap& map) {
    namespace F = Fn::AM_Tester;
    map.Add(F::HasWorkStepDialog, [](ATester* tester, int step) { return tester->HasWorkStepDialog(step); });
    map.Add(F::ExecuteWorkStepDialog,
            [](ATester* tester, int step, int mode) { return tester->ExecuteWorkStepDialog(step, mode); });
    map.Add(F::GetMemo, [](ATester* tester, int step, QIODevice* device) {
        CVclOutStream stream(*device);
        return tester->GetMemo(step, stream);
    });
    map.Add(F::GetImage, [](ATester* tester, int step, QIODevice* device) {
        CVclOutStream stream(*device);
        return tester->GetImage(step, stream);
    });
    map.Add(F::DetectTester, [](ATester* tester, const F::CDetectionCallbacks* callbacks) {
        CTesterDetectionHandler handler(*callbacks);
        return tester->DetectTester(handler);
    });
}

} // namespace AW
