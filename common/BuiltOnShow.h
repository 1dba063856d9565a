#pragma once

#include <functional>
#include <utility>

// The contents of a window that is created hidden at start-up and built the
// first time it is shown, or earlier when something asks for them: start-up
// pays only for the window it shows.
class BuiltOnShow
{
public:
    explicit BuiltOnShow(std::function<void()> build) : m_build(std::move(build)) {}

    // Builds the contents, once.
    void ensure()
    {
        if (m_build)
            std::exchange(m_build, nullptr)();
    }

private:
    std::function<void()> m_build;
};
