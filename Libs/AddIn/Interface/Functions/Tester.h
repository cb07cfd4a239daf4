#pragma once

#include "AddIn/Interface/Function.h"

class QIODevice;

namespace AW {
/// The tester object of an add-in that drives a test instrument; opaque to the caller.
class ATester;
} // namespace AW

/// What an outside tester module asks of an add-in's tester object. The caller passes the tester object first; an
/// add-in that has one enters these functions into its export map (`AW::RegisterTesterExports`).
namespace Fn::AM_Tester {

inline constexpr char kClass[] = "AM_Tester";

/// What a detection hands to the caller's second function.
struct CDetectedItem {
    void* Payload = nullptr;
};

/// The caller's functions that hear of a detection, each with the caller's context.
struct CDetectionCallbacks {
    void (*Detected)(void* context, int a, int b) = nullptr;
    void (*Found)(void* context, void* payload) = nullptr;
    void (*Finished)(void* context) = nullptr;
    void* Context = nullptr;
};

inline constexpr KW::GFunction<bool(AW::ATester*, int)> HasWorkStepDialog{kClass, "HasWorkStepDialog"};
inline constexpr KW::GFunction<bool(AW::ATester*, int, int)> ExecuteWorkStepDialog{kClass, "ExecuteWorkStepDialog"};
/// The tester writes the work step's memo, or its image, into the caller's device.
inline constexpr KW::GFunction<bool(AW::ATester*, int, QIODevice*)> GetMemo{kClass, "GetMemo"};
inline constexpr KW::GFunction<bool(AW::ATester*, int, QIODevice*)> GetImage{kClass, "GetImage"};
inline constexpr KW::GFunction<bool(AW::ATester*, const CDetectionCallbacks*)> DetectTester{kClass, "DetectTester"};

} // namespace Fn::AM_Tester
