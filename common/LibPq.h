/*
 * Declares the libpq entry points the programs call, one member pointer per name, which libpq()
 * fills from libpq.so.5 through dlopen and dlsym on its first request. libpq-fe.h is still
 * included for the types and signatures: each member's type is decltype of the real function, so a
 * call through it is checked as a direct call would be. Callers reach the functions as
 * libpq().PQexec(...) and not by their plain names.
 */
#pragma once

#include "common/LateLibrary.h"

#include <libpq-fe.h>

// Only declared: the macro's `using Error` needs no complete type, and the throw that does need
// one is compiled in LibPq.cpp, where libpq() instantiates lateCalls.
class ConnectionError;

// The PostgreSQL client library's calls, looked up when a server is first
// used rather than linked: the library and the twenty it needs (Kerberos,
// LDAP, TLS) would otherwise be loaded, and their symbols bound, at every
// start of both programs, which mostly work on a local file. The server
// driver has already loaded it by the time a connection exists.
struct LibPq
{
// Every name here must be a function declared in libpq-fe.h and exported by the library under
// exactly that spelling, because it becomes a member of type decltype(&::name) and is looked up by
// dlsym with the same string. A function that is not listed has no member. A listed function that
// the installed library lacks makes libpq() throw on its first request, and again on every later
// request.
#define NUBREL_LIBPQ_CALLS(X)                                                                                          \
    X(PQclear)                                                                                                         \
    X(PQcmdStatus)                                                                                                     \
    X(PQcmdTuples)                                                                                                     \
    X(PQconnectdbParams)                                                                                               \
    X(PQconnectionNeedsPassword)                                                                                       \
    X(PQconnectionUsedPassword)                                                                                        \
    X(PQdb)                                                                                                            \
    X(PQerrorMessage)                                                                                                  \
    X(PQexec)                                                                                                          \
    X(PQexecParams)                                                                                                    \
    X(PQexecPrepared)                                                                                                  \
    X(PQfinish)                                                                                                        \
    X(PQfmod)                                                                                                          \
    X(PQfname)                                                                                                         \
    X(PQfreemem)                                                                                                       \
    X(PQftype)                                                                                                         \
    X(PQgetCopyData)                                                                                                   \
    X(PQgetResult)                                                                                                     \
    X(PQgetisnull)                                                                                                     \
    X(PQgetlength)                                                                                                     \
    X(PQgetvalue)                                                                                                      \
    X(PQhost)                                                                                                          \
    X(PQnfields)                                                                                                       \
    X(PQntuples)                                                                                                       \
    X(PQpingParams)                                                                                                    \
    X(PQport)                                                                                                          \
    X(PQprepare)                                                                                                       \
    X(PQputCopyEnd)                                                                                                    \
    X(PQresultErrorField)                                                                                              \
    X(PQresultStatus)                                                                                                  \
    X(PQstatus)                                                                                                        \
    X(PQtransactionStatus)                                                                                             \
    X(PQuser)

    // Adds the pointers, the library's file name, ConnectionError as the failure type, the
    // declaration of missing(), and bindAll(), which binds the list in order. dlopen runs with
    // RTLD_NOW, so an install with unresolved symbols fails when the library is opened and not at
    // a later call.
    NUBREL_LATE_CALLS(NUBREL_LIBPQ_CALLS, "libpq.so.5", ConnectionError)
};

// The calls, loading the library the first time. Throws ConnectionError
// naming the missing package when it cannot be loaded.
const LibPq &libpq();
