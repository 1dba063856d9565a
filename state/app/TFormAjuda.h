#pragma once

#include "common/HelpWindow.h"

namespace StateWindows {

// The instructions for using the state module.
class TFormAjuda : public HelpWindow
{
    Q_OBJECT

public:
    explicit TFormAjuda(QWidget *parent = nullptr);
};

} // namespace StateWindows
