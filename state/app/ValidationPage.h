#pragma once

#include "common/BuiltOnShow.h"
#include "common/DialogQuestions.h"

#include <QWidget>

class QListWidget;
class StateData;

namespace StateWindows {

// The page "Validação": the warnings of the current result set, one line
// each; a double click makes the warned row the current one.
class ValidationPage : public QWidget
{
    Q_OBJECT

public:
    ValidationPage(StateData &data, QWidget *parent = nullptr);
    void setVisible(bool visible) override;
    // Checks the current rows again.
    void check();
    // Offers to keep only the newest row of each code and period.
    void keepNewest();

signals:
    void rowChosen();
    void rowsDeleted();

private:
    void buildContents();

    StateData &m_data;
    QListWidget *m_list = nullptr;
    DialogQuestions m_questions{this};
    BuiltOnShow m_contents{[this] { buildContents(); }}; // the last member: builds with every other in place
};

} // namespace StateWindows
