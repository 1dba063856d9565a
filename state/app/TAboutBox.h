#pragma once

#include "common/CreditsDialog.h"

namespace StateWindows {

// The credits of the state module, by role.
class TAboutBox : public CreditsDialog
{
    Q_OBJECT

public:
    explicit TAboutBox(QWidget *parent = nullptr);

protected:
    void fill() override;
};

} // namespace StateWindows
