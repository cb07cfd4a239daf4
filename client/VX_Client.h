/* The client library of PRAXIMO: starts VX, logs a user in, and hands it command lines and XML commands through its
 * automation object on the session bus (org.praximo.VX, /VX_Main, org.praximo.IVX_Main). docs/automation.md shows a
 * caller in C, Java and C#.
 *
 * Texts are UTF-8, wide texts UTF-16 (char16_t); a null text is allowed where a text may be missing. A call waits for
 * VX without a time limit, since VX may wait for its user. No call lets an exception out; without a bus, or when VX
 * cannot be reached, a call answers -1.
 *
 * Who frees what:
 *  - A VX_VARIANT that a call fills is the caller's own: VX_VariantClear frees its text and its array. The call clears
 *    it first, so it must be empty ({0}) or hold an earlier answer.
 *  - The answer text of an XML call stays the library's, valid until the next XML call on any thread.
 *  - A handle of NEW_VX or NEW_VX_2 ends with RELEASE_VX_2; the one of GET_MAIN_VX stays valid. */
#ifndef VX_CLIENT_H
#define VX_CLIENT_H

#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#ifndef __cplusplus
#include <uchar.h>
#endif

#ifdef __cplusplus
extern "C" {
#endif

#define VX_CLIENT_API __attribute__((visibility("default")))

/* The type codes of a VX_VARIANT. */
enum {
    VX_VT_EMPTY = 0,
    VX_VT_NULL = 1,
    VX_VT_I2 = 2,
    VX_VT_I4 = 3,
    VX_VT_R4 = 4,
    VX_VT_R8 = 5,
    VX_VT_CY = 6,
    VX_VT_DATE = 7,
    VX_VT_BSTR = 8,
    VX_VT_BOOL = 11,
    VX_VT_VARIANT = 12,
    VX_VT_DECIMAL = 14,
    VX_VT_I1 = 16,
    VX_VT_UI1 = 17,
    VX_VT_UI2 = 18,
    VX_VT_UI4 = 19,
    VX_VT_I8 = 20,
    VX_VT_UI8 = 21,
    VX_VT_ARRAY = 0x2000
};

/* An answer of VX. The member that holds the value follows from the type code. */
typedef struct VX_VARIANT {
    uint16_t vt;
    union {
        int8_t cVal;     /* VX_VT_I1 */
        uint8_t bVal;    /* VX_VT_UI1 */
        int16_t iVal;    /* VX_VT_I2 */
        uint16_t uiVal;  /* VX_VT_UI2 */
        int32_t lVal;    /* VX_VT_I4 */
        uint32_t ulVal;  /* VX_VT_UI4 */
        int64_t llVal;   /* VX_VT_I8 */
        uint64_t ullVal; /* VX_VT_UI8 */
        int16_t boolVal; /* VX_VT_BOOL: -1 true, 0 false */
        float fltVal;    /* VX_VT_R4 */
        double dblVal;   /* VX_VT_R8 */
        double decVal;   /* VX_VT_DECIMAL */
        int64_t cyVal;   /* VX_VT_CY, in ten-thousandths */
        double date;     /* VX_VT_DATE: days since 30 December 1899, the fraction the time of day */
        char* bstrVal;   /* VX_VT_BSTR: UTF-8, from malloc */
        /* VX_VT_ARRAY | VX_VT_UI1: count bytes; VX_VT_ARRAY | VX_VT_VARIANT: count VX_VARIANTs. From malloc. */
        struct {
            void* data;
            size_t count;
        } parray;
    };
} VX_VARIANT;

static inline void VX_VariantClear(VX_VARIANT* value) {
    if (value->vt == VX_VT_BSTR)
        free(value->bstrVal);
    else if (value->vt == (VX_VT_ARRAY | VX_VT_VARIANT))
        for (size_t index = 0; index < value->parray.count; ++index)
            VX_VariantClear((VX_VARIANT*)value->parray.data + index);
    if (value->vt & VX_VT_ARRAY)
        free(value->parray.data);
    value->vt = VX_VT_EMPTY;
    value->llVal = 0;
}

typedef struct VX_GUID {
    uint32_t Data1;
    uint16_t Data2;
    uint16_t Data3;
    uint8_t Data4[8];
} VX_GUID;

/* The identifiers of VX's automation class, as VX itself knows them. */
extern VX_CLIENT_API const VX_GUID LIBID_VX;
extern VX_CLIENT_API const VX_GUID IID_IVX_Main;
extern VX_CLIENT_API const VX_GUID CLSID_VX_Main;

/* A connection to VX; null stands for none. */
typedef void* VX_HANDLE;

/* The results of the library itself: -1 VX cannot be reached (or the call is refused), -2 TERMINATE_APP without a
 * program started before, 1 done, 0 nothing to do. Every other value is VX's answer. */

/* Connections by handle, used on the thread that made them. The COM mode is only recorded. */
VX_CLIENT_API VX_HANDLE GET_MAIN_VX(void);
VX_CLIENT_API VX_HANDLE NEW_VX(void);
VX_CLIENT_API VX_HANDLE NEW_VX_2(int comMode);
VX_CLIENT_API int START_VX_2(VX_HANDLE handle, const char* userName, const char* password, int showMainForm,
                             int permanent);
VX_CLIENT_API int RELEASE_VX_2(VX_HANDLE handle);
VX_CLIENT_API int IS_VX_READY_2(VX_HANDLE handle);
VX_CLIENT_API int DO_COMMAND_LINE_2(VX_HANDLE handle, const char* commandLine);
VX_CLIENT_API int DO_COMMAND_LINE_64_2(VX_HANDLE handle, const char* commandLine, int64_t* result);
VX_CLIENT_API int DO_COMMAND_LINE_EX_2(VX_HANDLE handle, const char* commandLine, VX_VARIANT* result);
VX_CLIENT_API int DO_XML_COMMAND_2(VX_HANDLE handle, const char* xmlCommand, const char** xmlResult);

/* Connections by thread: the loading thread's own, the one that START_VX takes for its thread, and one for the single
 * call on any other thread. A permanent start also keeps a connection of its own until RELEASE_PERMANENT_VX. */
VX_CLIENT_API int START_VX_DEFAULT(void);
VX_CLIENT_API int START_VX(const char* userName, const char* password, int showMainForm, int permanent);
VX_CLIENT_API int RELEASE_VX(void);
VX_CLIENT_API int RELEASE_PERMANENT_VX(void);
VX_CLIENT_API int IS_VX_READY(void);
VX_CLIENT_API int DO_COMMAND_LINE(const char* commandLine);
VX_CLIENT_API int DO_COMMAND_LINE_64(const char* commandLine, int64_t* result);
VX_CLIENT_API int DO_COMMAND_LINE_EX(const char* commandLine, VX_VARIANT* result);
VX_CLIENT_API int DO_XML_COMMAND_NR(const char* xmlCommand);
VX_CLIENT_API int DO_XML_COMMAND(const char* xmlCommand, const char** xmlResult);

/* The program VX started with a command line. Those that wait answer its exit code. */
VX_CLIENT_API int REGSERVER(const char* programFile);
VX_CLIENT_API int INITIALIZE(const char* programFile);
VX_CLIENT_API int START(const char* programFile, const char* userName, const char* password, int showMainForm);
VX_CLIENT_API int START_APP(const char* programFile, const char* userName, const char* password, int showMainForm);
VX_CLIENT_API int START_APPA(const char* programFile, const char* commandLine);
VX_CLIENT_API int START_APPW(const char16_t* programFile, const char16_t* commandLine);
VX_CLIENT_API int TERMINATE_APP(void);
VX_CLIENT_API int IS_APP_RUNNING(void);
VX_CLIENT_API int IS_APP_READY(void);

/* For .NET: the XML answer as UTF-16. _DO_XML_COMMAND1_CS tells its length, _GET_XML_RESULT_CS copies it with its
 * terminating zero into the caller's buffer of at least that length plus one. */
VX_CLIENT_API int _START_VX_CS(const char* userName, const char* password, int showMainForm, int permanent);
VX_CLIENT_API int _RELEASE_VX_CS(void);
VX_CLIENT_API int _RELEASE_PERMANENT_VX_CS(void);
VX_CLIENT_API int _IS_VX_READY_CS(void);
VX_CLIENT_API int _DO_XML_COMMAND_CS(const char* xmlCommand, const char16_t** xmlResult);
VX_CLIENT_API int _DO_XML_COMMAND1_CS(const char* xmlCommand, int* length);
VX_CLIENT_API int _GET_XML_RESULT_CS(char16_t** buffer);

#ifdef __cplusplus
}
#endif

#endif
