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
