#pragma once

#include "common/BuiltOnShow.h"

#include <QWidget>

#include <functional>

// A tab page whose contents `build` puts in place the first time the page is
// shown, or earlier through ensureBuilt().
class DeferredPage : public QWidget
{
public:
    explicit DeferredPage(std::function<void(QWidget *page)> build, QWidget *parent = nullptr)
        : QWidget(parent), m_contents([this, build = std::move(build)] { build(this); })
    {}

    void ensureBuilt() { m_contents.ensure(); }

    void setVisible(bool visible) override
    {
        if (visible)
            m_contents.ensure();
        QWidget::setVisible(visible);
    }

private:
    BuiltOnShow m_contents;
};
