// The native methods of the Java class CTestEquipmentServer, in Java's default package. Each calls the native export
// that does the work; the two command methods answer objects of the Java program's classes CVariantResult and
// CXMLResult.

#include "client/Text.h"
#include "client/VX_Client.h"

#include <jni.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

namespace {

/// A Java text as the UTF-8 that the exports take; null stays null. Characters outside ASCII arrive as they are.
class CJavaText {
public:
    CJavaText(JNIEnv* env, jstring text) {
        if (!text)
            return;
        const jchar* characters = env->GetStringChars(text, nullptr);
        if (!characters)
            return;
        fText = VXC::ToUtf8(std::u16string(reinterpret_cast<const char16_t*>(characters), env->GetStringLength(text)));
        env->ReleaseStringChars(text, characters);
    }
    const char* get() const { return fText ? fText->c_str() : nullptr; }

private:
    std::optional<std::string> fText;
};

jstring JavaText(JNIEnv* env, const char* utf8) {
    const std::u16string text = VXC::ToUtf16(utf8 ? utf8 : "");
    return env->NewString(reinterpret_cast<const jchar*>(text.data()), jsize(text.size()));
}

/// A decimal's value as a long, truncated toward zero; beyond the range of a long the nearest long, and 0 for no
/// number.
jlong ToLong(double value) {
    constexpr double kLimit = 9223372036854775808.0; // 2^63
    if (std::isnan(value))
        return 0;
    if (value >= kLimit)
        return std::numeric_limits<jlong>::max();
    if (value < -kLimit)
        return std::numeric_limits<jlong>::min();
    return jlong(std::trunc(value));
}

/// Says on standard output what is missing, as the Java program's developer needs to know.
jobject Missing(JNIEnv* env, const char* what) {
    env->ExceptionClear();
    std::printf("%s\n", what);
    std::fflush(stdout);
    return nullptr;
}

/// A new object of the result class, or null when the class or its constructor is missing.
jobject NewResult(JNIEnv* env, const char* className, jclass& type) {
    type = env->FindClass(className);
    if (!type)
        return Missing(env, "Error FindClass");
    const jmethodID constructor = env->GetMethodID(type, "<init>", "()V");
    if (!constructor)
        return Missing(env, "Error GetMethodID");
    jobject result = env->NewObject(type, constructor);
    return result ? result : Missing(env, "Error NewObject");
}

/// The ids of the fields; false, with the error cleared, when the class lacks one.
template <size_t N>
bool FindFields(JNIEnv* env, jclass type, const std::pair<const char*, const char*> (&fields)[N], jfieldID (&ids)[N]) {
    for (size_t index = 0; index < N; ++index)
        if (!(ids[index] = env->GetFieldID(type, fields[index].first, fields[index].second))) {
            env->ExceptionClear();
            return false;
        }
    return true;
}

} // namespace

extern "C" {

JNIEXPORT jint JNICALL Java_CTestEquipmentServer_INITIALIZE(JNIEnv* env, jobject, jstring programFile) {
    return INITIALIZE(CJavaText(env, programFile).get());
}

JNIEXPORT jint JNICALL Java_CTestEquipmentServer_START_1VX(JNIEnv* env, jobject, jstring userName, jstring password,
                                                           jint showMainForm, jint permanent) {
    return START_VX(CJavaText(env, userName).get(), CJavaText(env, password).get(), showMainForm, permanent);
}

JNIEXPORT jint JNICALL Java_CTestEquipmentServer_RELEASE_1VX(JNIEnv*, jobject) {
    return RELEASE_VX();
}

JNIEXPORT jint JNICALL Java_CTestEquipmentServer_RELEASE_1PERMANENT_1VX(JNIEnv*, jobject) {
    return RELEASE_PERMANENT_VX();
}

JNIEXPORT jint JNICALL Java_CTestEquipmentServer_IS_1VX_1READY(JNIEnv*, jobject) {
    return IS_VX_READY();
}

JNIEXPORT jint JNICALL Java_CTestEquipmentServer_START_1APP(JNIEnv* env, jobject, jstring programFile, jstring userName,
                                                            jstring password, jint showMainForm) {
    return START_APP(CJavaText(env, programFile).get(), CJavaText(env, userName).get(), CJavaText(env, password).get(),
                     showMainForm);
}

JNIEXPORT jint JNICALL Java_CTestEquipmentServer_TERMINATE_1APP(JNIEnv*, jobject) {
    return TERMINATE_APP();
}

JNIEXPORT jint JNICALL Java_CTestEquipmentServer_IS_1APP_1RUNNING(JNIEnv*, jobject) {
    return IS_APP_RUNNING();
}

JNIEXPORT jint JNICALL Java_CTestEquipmentServer_IS_1APP_1READY(JNIEnv*, jobject) {
    return IS_APP_READY();
}

JNIEXPORT jint JNICALL Java_CTestEquipmentServer_DO_1COMMAND_1LINE(JNIEnv* env, jobject, jstring commandLine) {
    return DO_COMMAND_LINE(CJavaText(env, commandLine).get());
}

JNIEXPORT jobject JNICALL Java_CTestEquipmentServer_DO_1COMMAND_1LINE_1EX(JNIEnv* env, jobject, jstring commandLine) {
    jclass type = nullptr;
    jobject result = NewResult(env, "CVariantResult", type);
    if (!result)
        return nullptr;
    enum { kReturnVal, kType, kString, kShort, kInt, kFloat, kDouble, kLong, kBoolean, kByte, kChar };
    static const std::pair<const char*, const char*> fields[] = {
        {"mReturnVal", "I"},   {"mType", "I"},      {"mValueString", "Ljava/lang/String;"},
        {"mValueShort", "S"},  {"mValueInt", "I"},  {"mValueFloat", "F"},
        {"mValueDouble", "D"}, {"mValueLong", "J"}, {"mValueBoolean", "Z"},
        {"mValueByte", "B"},   {"mValueChar", "C"},
    };
    jfieldID ids[std::size(fields)];
    if (!FindFields(env, type, fields, ids))
        return Missing(env, "Error GetFieldID");
    if (!commandLine) {
        env->SetIntField(result, ids[kReturnVal], -1);
        env->SetIntField(result, ids[kType], 0);
        return result;
    }
    VX_VARIANT value{};
    env->SetIntField(result, ids[kReturnVal], DO_COMMAND_LINE_EX(CJavaText(env, commandLine).get(), &value));
    env->SetIntField(result, ids[kType], value.vt);
    switch (value.vt) {
    case VX_VT_BSTR:
        env->SetObjectField(result, ids[kString], JavaText(env, value.bstrVal));
        break;
    case VX_VT_I2:
        env->SetShortField(result, ids[kShort], value.iVal);
        break;
    case VX_VT_I4:
        env->SetIntField(result, ids[kInt], value.lVal);
        break;
    case VX_VT_R4:
        env->SetFloatField(result, ids[kFloat], value.fltVal);
        break;
    case VX_VT_R8:
        env->SetDoubleField(result, ids[kDouble], value.dblVal);
        break;
    case VX_VT_DECIMAL:
        env->SetLongField(result, ids[kLong], ToLong(value.decVal));
        break;
    case VX_VT_BOOL:
        env->SetBooleanField(result, ids[kBoolean], value.boolVal != 0);
        break;
    case VX_VT_UI1:
        env->SetByteField(result, ids[kByte], jbyte(value.bVal));
        break;
    case VX_VT_I1:
        env->SetCharField(result, ids[kChar], jchar(value.cVal));
        break;
    default:
        break;
    }
    VX_VariantClear(&value);
    return result;
}

JNIEXPORT jobject JNICALL Java_CTestEquipmentServer_DO_1XML_1COMMAND(JNIEnv* env, jobject, jstring xmlCommand) {
    jclass type = nullptr;
    jobject result = NewResult(env, "CXMLResult", type);
    if (!result)
        return nullptr;
    static const std::pair<const char*, const char*> fields[] = {{"mResultStr", "Ljava/lang/String;"},
                                                                 {"mReturnVal", "I"}};
    jfieldID ids[2];
    if (!FindFields(env, type, fields, ids))
        return Missing(env, "Error GetFieldID");
    const char* answer = nullptr;
    const int returned = xmlCommand ? DO_XML_COMMAND(CJavaText(env, xmlCommand).get(), &answer) : -1;
    env->SetObjectField(result, ids[0], JavaText(env, answer ? answer : ""));
    env->SetIntField(result, ids[1], answer ? returned : -1);
    return result;
}

} // extern "C"
