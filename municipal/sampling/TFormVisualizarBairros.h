#pragma once

#include "common/BuiltOnShow.h"

#include <QWidget>

class BoundLineEdit;
class DataGrid;
class QComboBox;
class TDataModule1;

namespace MunicipalWindows {

// Every neighbourhood of a stratum with its blocks to work.
class TFormVisualizarBairros : public QWidget
{
    Q_OBJECT

public:
    explicit TFormVisualizarBairros(TDataModule1 &dm, QWidget *parent = nullptr);
    // Builds the window's contents before it first shows.
    void setVisible(bool visible) override;
    DataGrid *grid() const
    {
        m_contents.ensure();
        return m_grid;
    }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildContents();
    void ComboBoxEstratoSelect(int index);
    void fillStrata();
    void fitRows();
    // The block definitions follow the current stratum of the plan again.
    void linkToPlan();

    TDataModule1 &m_dm;
    QComboBox *m_strata = nullptr;
    DataGrid *m_grid = nullptr;
    bool m_linked = true;
    mutable BuiltOnShow m_contents; // the last member: builds with every other in place
};

} // namespace MunicipalWindows
