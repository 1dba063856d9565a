#pragma once

#include "common/HelpWindow.h"

namespace MunicipalWindows {

// The instructions for using the municipality module.
class TFormAjuda : public HelpWindow
{
    Q_OBJECT

public:
    explicit TFormAjuda(QWidget *parent = nullptr);
};

} // namespace MunicipalWindows
