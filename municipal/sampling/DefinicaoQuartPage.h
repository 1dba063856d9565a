/*
 * Declares the block-definition page widget. It takes the data module and the shared working
 * values by reference, plus a callback that supplies the print header at print time.
 */
#pragma once

#include "common/DialogQuestions.h"
#include "municipal/sampling/BlockListPrinting.h"

#include <QWidget>

#include <functional>

class BoundLineEdit;
class BoundTextEdit;
class MoveButtons;
class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class TDataModule1;
class WorkingValues;

// Page "Definição de quarteirões": the neighbourhoods of the current stratum
// and the blocks to work in each, with the documents for the field teams.
class DefinicaoQuartPage : public QWidget
{
    Q_OBJECT

public:
    DefinicaoQuartPage(TDataModule1 &dm, WorkingValues &values, std::function<BlockListPrinting::Header()> header,
                       QWidget *parent = nullptr);

signals:
    // Emitted by the "Visualizar total de bairros" button; the page itself shows nothing for it.
    void neighbourhoodViewRequested();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QGridLayout *itemBoxes();
    QHBoxLayout *itemButtons();
    QHBoxLayout *printChoices();
    void TabSheetDefQuartShow();
    void DBEditQuarteiraoChange();
    void SpBtnCalculoQuartClick();
    void SpBtnNovoItemClick();
    void SpBtnExcluirItemClick();
    void CheckBoxClick(QCheckBox *clicked);
    void BtnImprimirClick();
    void showValues();

    TDataModule1 &m_dm;
    WorkingValues &m_values;
    // Called at each print, so the header carries the values current at that moment.
    std::function<BlockListPrinting::Header()> m_header;
    // Passed to each BlockSelection step that asks the user something.
    DialogQuestions m_questions{this};
    // Receives the focus after "Novo item" opens a new row.
    BoundLineEdit *m_item;
    QLineEdit *m_stratumTotal;
    QCheckBox *m_allNeighbourhoods;
    QCheckBox *m_currentNeighbourhood;
    // Enabled only between a check-box click and the next print.
    QPushButton *m_print;
};
