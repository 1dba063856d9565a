#pragma once

#include "common/BuiltOnShow.h"

#include <QWidget>

class BoundLineEdit;
class BoundLookupCombo;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QPushButton;
class TDataModule1;

namespace MunicipalWindows {

// Registration of the municipality and the survey period: the one row of Cadastro.
class TFormCadastro : public QWidget
{
    Q_OBJECT

public:
    TFormCadastro(TDataModule1 &dm, QWidget *parent = nullptr);
    // Builds the window's contents before it first shows.
    void setVisible(bool visible) override;
    // The years offered: from 2010 to the year after `currentYear`.
    static QStringList years(int currentYear);
    // Shows the window with the registration row in edit ("Editar Cadastro").
    void showForEditing();

signals:
    // "Gravar" saved the row: the main window shows this label.
    void municipalityLabelChanged(const QString &label);
    // "Fechar" saved the row: the work window comes next.
    void workWindowRequested();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildContents();
    QGridLayout *registrationBoxes();
    QHBoxLayout *buttonRow();
    void FormShow();
    void DBLookupComboBoxUFClick();
    void DBLookupComboBoxMunicipioClick();
    void ComboBoxAnoChange(int index);
    void BtnGravarClick();
    void BtnFecharClick();
    void BtnLimparClick();
    void showYear();
    bool saveIfEditing();

    TDataModule1 &m_dm;
    BoundLookupCombo *m_uf = nullptr;
    BoundLookupCombo *m_municipio = nullptr;
    BoundLineEdit *m_total = nullptr;
    BoundLineEdit *m_periodo = nullptr;
    BoundLineEdit *m_codigo = nullptr;
    BoundLineEdit *m_nome = nullptr;
    QComboBox *m_ano = nullptr;
    mutable BuiltOnShow m_contents; // the last member: builds with every other in place
};

} // namespace MunicipalWindows
