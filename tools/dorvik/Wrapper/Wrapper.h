#pragma once

#include <ibase.h>

#include <string>

/// The calls of the Firebird client that the backup program needs. They lie in a library of their own, which the
/// program loads by name. Each has the arguments of the client's call of the same role, and answers 0 for success.
extern "C" {

ISC_STATUS ATTACH_DATABASE(ISC_STATUS* status, short length, const char* path, isc_db_handle* database,
                           short blockLength, const char* block);
ISC_STATUS DETACH_DATABASE(ISC_STATUS* status, isc_db_handle* database);
ISC_STATUS DROP_DATABASE(ISC_STATUS* status, isc_db_handle* database);
ISC_STATUS DATABASE_INFO(ISC_STATUS* status, isc_db_handle* database, short itemsLength, const char* items,
                         short bufferLength, char* buffer);

ISC_STATUS SERVICE_ATTACH(ISC_STATUS* status, unsigned short length, const char* name, isc_svc_handle* service,
                          unsigned short blockLength, const char* block);
ISC_STATUS SERVICE_DETACH(ISC_STATUS* status, isc_svc_handle* service);
ISC_STATUS SERVICESTART(ISC_STATUS* status, isc_svc_handle* service, isc_resv_handle* reserved,
                        unsigned short blockLength, const char* block);
ISC_STATUS SERVICE_QUERY(ISC_STATUS* status, isc_svc_handle* service, isc_resv_handle* reserved,
                         unsigned short sendLength, const char* send, unsigned short itemsLength, const char* items,
                         unsigned short bufferLength, char* buffer);

/// The next message of a status vector, and its length; 0 at the end.
ISC_LONG INTERPRETE(char* buffer, unsigned size, const ISC_STATUS** status);
ISC_LONG VAX_INTEGER(const char* bytes, short length);
/// Appends a text of at most 255 bytes to a parameter block.
void EXPAND_DPB(std::string* block, char tag, const char* text);
}
