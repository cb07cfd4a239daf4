#pragma once

#include "AddIn/Interface/Function.h"

#include <QString>

class TUDAC_Database;

/// The properties of a connection, which both kinds of database link offer under the same names: declared in the
/// namespace of the link, for its `kClass`.
#define VX_CONNECTION_FUNCTIONS()                                                                                      \
    VX_HOST_FUNCTION(QString, GetProviderName);                                                                        \
    VX_HOST_FUNCTION(int, GetSqlDialectTag);                                                                           \
    VX_HOST_FUNCTION(QString, GetSqlDialectName);                                                                      \
    VX_HOST_FUNCTION(QString, GetServer);                                                                              \
    VX_HOST_FUNCTION(int, GetPort);                                                                                    \
    VX_HOST_FUNCTION(QString, GetDatabase);                                                                            \
    VX_HOST_FUNCTION(QString, GetPath);                                                                                \
    VX_HOST_FUNCTION(int, GetProtocol);                                                                                \
    /* 0 by the operating system's login, 1 by the server's. */                                                        \
    VX_HOST_FUNCTION(int, GetAuthentication);                                                                          \
    VX_HOST_FUNCTION(QString, GetPassword);                                                                            \
    VX_HOST_FUNCTION(QString, GetUsername);                                                                            \
    VX_HOST_FUNCTION(QString, GetSQLRole);                                                                             \
    VX_HOST_FUNCTION(TUDAC_Database*, GetDBHandle);                                                                    \
    VX_HOST_FUNCTION(int, GetDefNo);                                                                                   \
    VX_HOST_FUNCTION(int, GetCustomDefNo)
