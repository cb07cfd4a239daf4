#include "tools/dorvik/Wrapper/Wrapper.h"

#include <cstring>

ISC_STATUS ATTACH_DATABASE(ISC_STATUS* status, short length, const char* path, isc_db_handle* database,
                           short blockLength, const char* block) {
    return isc_attach_database(status, length, path, database, blockLength, block);
}

ISC_STATUS DETACH_DATABASE(ISC_STATUS* status, isc_db_handle* database) {
    return isc_detach_database(status, database);
}

ISC_STATUS DROP_DATABASE(ISC_STATUS* status, isc_db_handle* database) {
    return isc_drop_database(status, database);
}

ISC_STATUS DATABASE_INFO(ISC_STATUS* status, isc_db_handle* database, short itemsLength, const char* items,
                         short bufferLength, char* buffer) {
    return isc_database_info(status, database, itemsLength, items, bufferLength, buffer);
}

ISC_STATUS SERVICE_ATTACH(ISC_STATUS* status, unsigned short length, const char* name, isc_svc_handle* service,
                          unsigned short blockLength, const char* block) {
    return isc_service_attach(status, length, name, service, blockLength, block);
}

ISC_STATUS SERVICE_DETACH(ISC_STATUS* status, isc_svc_handle* service) {
    return isc_service_detach(status, service);
}

ISC_STATUS SERVICESTART(ISC_STATUS* status, isc_svc_handle* service, isc_resv_handle* reserved,
                        unsigned short blockLength, const char* block) {
    return isc_service_start(status, service, reserved, blockLength, block);
}

ISC_STATUS SERVICE_QUERY(ISC_STATUS* status, isc_svc_handle* service, isc_resv_handle* reserved,
                         unsigned short sendLength, const char* send, unsigned short itemsLength, const char* items,
                         unsigned short bufferLength, char* buffer) {
    return isc_service_query(status, service, reserved, sendLength, send, itemsLength, items, bufferLength, buffer);
}

ISC_LONG INTERPRETE(char* buffer, unsigned size, const ISC_STATUS** status) {
    return fb_interpret(buffer, size, status);
}

ISC_LONG VAX_INTEGER(const char* bytes, short length) {
    return isc_vax_integer(bytes, length);
}

void EXPAND_DPB(std::string* block, char tag, const char* text) {
    *block += tag;
    *block += static_cast<char>(std::strlen(text));
    *block += text;
}
