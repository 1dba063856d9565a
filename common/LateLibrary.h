#pragma once

#include <QString>

#include <dlfcn.h>

// A shared library opened when one of its calls is first needed instead of
// linked, so that the loader does not map it and bind its symbols at every
// start. Never closed: the functions found in it stay in use. A library or a
// call that cannot be found throws `Error`, its text made by `missing` from
// the reason.
template <typename Error>
class LateLibrary
{
public:
    using Missing = QString (*)(const QString &reason);

    LateLibrary(const char *soname, Missing missing)
        : m_library(dlopen(soname, RTLD_NOW | RTLD_LOCAL)), m_missing(missing)
    {
        if (!m_library)
            throw Error(m_missing(QString::fromLocal8Bit(dlerror())));
    }

    template <typename Function>
    void bind(Function &function, const char *name) const
    {
        function = reinterpret_cast<Function>(dlsym(m_library, name));
        if (!function)
            throw Error(m_missing(QString::fromLatin1(name)));
    }

private:
    void *m_library;
    Missing m_missing;
};

// Inside a struct of one library's calls: a pointer per call named in `LIST`
// (an X-macro list of the library's function names), the library's file name,
// the error its failures throw, and the binding lateCalls() uses. The struct's
// source defines `missing`, the text of a failure from its reason.
#define NUBREL_LATE_CALLS(LIST, SONAME, ERROR)                                                                         \
    LIST(NUBREL_LATE_MEMBER)                                                                                           \
    static constexpr const char *soname = SONAME;                                                                      \
    using Error = ERROR;                                                                                               \
    static QString missing(const QString &reason);                                                                     \
    template <typename Library>                                                                                        \
    void bindAll(const Library &library)                                                                               \
    {                                                                                                                  \
        LIST(NUBREL_LATE_BIND)                                                                                         \
    }
#define NUBREL_LATE_MEMBER(name) decltype(&::name) name = nullptr;
#define NUBREL_LATE_BIND(name) library.bind(name, #name);

// The calls of a struct declared with NUBREL_LATE_CALLS, its
// library opened and the calls found the first time they are asked for; a
// failure throws, and the next call tries again.
template <typename Calls>
const Calls &lateCalls()
{
    static const Calls calls = [] {
        const LateLibrary<typename Calls::Error> library(Calls::soname, Calls::missing);
        Calls found;
        found.bindAll(library);
        return found;
    }();
    return calls;
}
