#pragma once

#include "common/BuiltOnShow.h"
#include "common/DialogQuestions.h"
#include "common/report/ReportLayout.h"

#include <QMap>
#include <QWidget>

#include <functional>

class BoundLineEdit;
class QGridLayout;
class QHBoxLayout;
class QPushButton;
class ReportEngine;
class TDataModule1;

namespace MunicipalWindows {

// "Geração de dados para Dorsk-Kavel": the summary record, every field an
// editable box of the current `Kavel` row; it writes the summary file and
// prints the record.
class TFormKavel : public QWidget
{
    Q_OBJECT

public:
    // `headerParams` gives the municipality, state and period shown in the work window's header.
    TFormKavel(TDataModule1 &dm, ReportEngine &reports, std::function<ReportParams()> headerParams,
               QWidget *parent = nullptr);
    // Builds the window's contents before it first shows.
    void setVisible(bool visible) override;

    // Shows the window and generates the summary record, each value appearing
    // as it is computed; once stored, the boxes show the stored row.
    void generate();

    // The texts the boxes show, in the order of the record's columns.
    QStringList shownTexts() const;

private:
    void buildContents();
    void SpeedButton1Click(); // "Gerar": writes the summary file
    void SpeedButton2Click(); // "Imprimir": Report6
    void SpBtnFecharClick();

    QWidget *municipalityPanel();
    QWidget *indicesPanel();
    QWidget *strataPanel();
    QWidget *containersPanel();
    QHBoxLayout *buttonRow();
    BoundLineEdit *box(const QString &field);
    void addLabelledBox(QGridLayout *grid, int row, int column, const QString &caption, const QString &field);

    TDataModule1 &m_dm;
    ReportEngine &m_reports;
    std::function<ReportParams()> m_headerParams;
    QMap<QString, BoundLineEdit *> m_boxes;
    DialogQuestions m_questions{this};
    mutable BuiltOnShow m_contents; // the last member: builds with every other in place
};

} // namespace MunicipalWindows
