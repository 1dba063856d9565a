#pragma once

#include "common/CreditsDialog.h"

namespace MunicipalWindows {

// Who made the system, by role.
class TCreditos : public CreditsDialog
{
    Q_OBJECT

public:
    explicit TCreditos(QWidget *parent = nullptr);

protected:
    void fill() override;
};

} // namespace MunicipalWindows
