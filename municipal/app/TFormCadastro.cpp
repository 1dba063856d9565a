/*
 * Edits the Cadastro row through widgets bound to the data module's sources, plus a year combo box
 * that is kept in step with the row by hand. The contents are built by BuiltOnShow the first time
 * the window becomes visible. Choosing a municipality copies its code into the row. "Gravar" and
 * "Fechar" post the row only while it is in edit and has state, municipality and code, then emit a
 * signal: relabel the main window or open the work window. "Limpar" empties the boxes and the
 * row's fields without creating a row.
 */
#include "municipal/app/TFormCadastro.h"

#include "common/Accessibility.h"
#include "common/BoundLineEdit.h"
#include "common/BoundLookupCombo.h"
#include "common/DataSet.h"
#include "common/Dialogs.h"
#include "common/StepError.h"
#include "municipal/data/MunicipalFields.h"
#include "municipal/data/TDataModule1.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace MunicipalWindows {

TFormCadastro::TFormCadastro(TDataModule1 &dm, QWidget *parent)
    : QWidget(parent, Qt::Window), m_dm(dm), m_contents([this] { buildContents(); })
{
    setWindowTitle(QStringLiteral("Cadastro de Municípios"));
}

void TFormCadastro::setVisible(bool visible)
{
    // Building comes before QWidget::setVisible. The show event then runs FormShow, which
    // dereferences m_uf and m_municipio.
    if (visible)
        m_contents.ensure();
    QWidget::setVisible(visible);
}

void TFormCadastro::buildContents()
{
    TDataModule1 &dm = m_dm;
    auto *layout = new QVBoxLayout(this);
    auto *heading = new QLabel(QStringLiteral("Cadastro"), this);
    heading->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold;"));
    layout->addWidget(heading);
    layout->addLayout(registrationBoxes());
    layout->addLayout(buttonRow());

    // Tab runs UF, municipality, dwellings, period, name, year. The code box is left out and takes
    // focus only by click.
    setTabOrder(m_uf, m_municipio);
    setTabOrder(m_municipio, m_total);
    setTabOrder(m_total, m_periodo);
    setTabOrder(m_periodo, m_nome);
    setTabOrder(m_nome, m_ano);

    Dialogs::connectStep(m_uf, &BoundLookupCombo::chosen, this, &TFormCadastro::DBLookupComboBoxUFClick);
    Dialogs::connectStep(m_municipio, &BoundLookupCombo::chosen, this, &TFormCadastro::DBLookupComboBoxMunicipioClick);
    // activated fires only on a user's choice, not on setCurrentIndex, so showYear never writes
    // the year back into the row.
    connect(m_ano, &QComboBox::activated, this,
            [this](int i) { Dialogs::runStep(this, [this, i] { ComboBoxAnoChange(i); }); });
    DataSet *cadastro = dm.ADOTableCadastro;
    Dialogs::connectStep(cadastro, &DataSet::recordChanged, this, &TFormCadastro::showYear);
    Dialogs::connectStep(cadastro, &DataSet::rowsChanged, this, &TFormCadastro::showYear);
    // Shows the row's year once now; the two connections above keep it current after that.
    showYear();
}

// The registration's boxes, each with its caption: state, municipality, dwellings, period, code and year.
QGridLayout *TFormCadastro::registrationBoxes()
{
    TDataModule1 &dm = m_dm;
    auto *grid = new QGridLayout;
    // Puts the caption in column 0 and the control in column 1, and ties the two for
    // accessibility.
    const auto row = [&](int r, const QString &caption, QWidget *control) {
        auto *label = new QLabel(caption, this);
        Accessibility::label(label, control);
        grid->addWidget(label, r, 0);
        grid->addWidget(control, r, 1);
    };

    m_uf = new BoundLookupCombo(this);
    m_uf->bind(dm.DataSourceCadastro, MunicipalFields::UF, dm.DataSourceEstados, MunicipalFields::Estado,
               MunicipalFields::Estado);
    row(0, QStringLiteral("UF :"), m_uf);

    m_municipio = new BoundLookupCombo(this);
    m_municipio->bind(dm.DataSourceCadastro, MunicipalFields::Municipio, dm.DataSourceMunicipios,
                      MunicipalFields::Municipio, MunicipalFields::Municipio);
    m_municipio->setMinimumWidth(260);
    row(1, QStringLiteral("Município :"), m_municipio);
    m_nome = new BoundLineEdit(this);
    m_nome->bind(dm.DataSourceCadastro, MunicipalFields::Municipio);
    m_nome->setReadOnly(true);
    m_nome->setAccessibleName(QStringLiteral("Município escolhido"));
    // The read-only name sits in column 2 of the municipality's row, with no caption of its own.
    grid->addWidget(m_nome, 1, 2);

    m_total = new BoundLineEdit(this);
    m_total->bind(dm.DataSourceCadastro, MunicipalFields::TotalDeImoveisNoMunicipio);
    row(2, QStringLiteral("Total de imóveis no Município :"), m_total);

    m_periodo = new BoundLineEdit(this);
    m_periodo->bind(dm.DataSourceCadastro, MunicipalFields::PeriodoDeExecucao);
    m_periodo->setMaxLength(25);
    row(3, QStringLiteral("Período de execução :"), m_periodo);

    m_codigo = new BoundLineEdit(this);
    m_codigo->bind(dm.DataSourceCadastro, MunicipalFields::CodigoMunicipio);
    m_codigo->setReadOnly(true);
    m_codigo->setFocusPolicy(Qt::ClickFocus);
    row(4, QStringLiteral("Código do Município :"), m_codigo);

    m_ano = new QComboBox(this);
    m_ano->addItems(years(QDate::currentDate().year()));
    row(5, QStringLiteral("Ano :"), m_ano);
    return grid;
}

// "Gravar", "Fechar" and "Limpar".
QHBoxLayout *TFormCadastro::buttonRow()
{
    auto *buttons = new QHBoxLayout;
    auto *gravar = new QPushButton(QStringLiteral("Gravar"), this);
    auto *fechar = new QPushButton(QStringLiteral("Fechar"), this);
    auto *limpar = new QPushButton(QStringLiteral("Limpar"), this);
    buttons->addStretch();
    buttons->addWidget(gravar);
    buttons->addWidget(fechar);
    buttons->addWidget(limpar);
    Dialogs::connectStep(gravar, &QPushButton::clicked, this, &TFormCadastro::BtnGravarClick);
    Dialogs::connectStep(fechar, &QPushButton::clicked, this, &TFormCadastro::BtnFecharClick);
    Dialogs::connectStep(limpar, &QPushButton::clicked, this, &TFormCadastro::BtnLimparClick);

    return buttons;
}

QStringList TFormCadastro::years(int currentYear)
{
    QStringList list;
    // The list holds currentYear - 2008 entries, and it is empty when currentYear is below 2009.
    for (int y = 2010; y <= currentYear + 1; ++y)
        list << QString::number(y);
    return list;
}

void TFormCadastro::showForEditing()
{
    show();
    raise();
    // The row goes into edit after the window is shown, so its contents are already built.
    Dialogs::runStep(this, [this] { m_dm.ADOTableCadastro->edit(); });
}

void TFormCadastro::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    Dialogs::runStep(this, [this] { FormShow(); });
}

void TFormCadastro::FormShow()
{
    // The municipality list offers the registered state's municipalities.
    const QString uf = m_dm.ADOTableCadastro->asText(MunicipalFields::UF);
    // locate runs only when the states table is not already on the registered state, so a matching
    // position is left alone.
    if (!uf.isEmpty() && m_dm.ADOTableEstados->asText(MunicipalFields::Estado) != uf)
        m_dm.ADOTableEstados->locate(MunicipalFields::Estado, uf);
    // The municipality lookup stays disabled until the state lookup shows a choice.
    m_municipio->setEnabled(m_uf->showsChoice());
}

void TFormCadastro::showYear()
{
    // Blocks the combo's own signals while the index is set from the row.
    const QSignalBlocker blocker(m_ano);
    const QString year = m_dm.ADOTableCadastro->asText(MunicipalFields::Ano);
    // An empty year, or one missing from the list (findText gives -1), leaves the combo with no
    // selection.
    m_ano->setCurrentIndex(year.isEmpty() ? -1 : m_ano->findText(year));
}

void TFormCadastro::DBLookupComboBoxUFClick()
{
    m_municipio->setEnabled(m_uf->showsChoice());
}

void TFormCadastro::DBLookupComboBoxMunicipioClick()
{
    if (!m_municipio->showsChoice())
        return;
    DataSet &cadastro = *m_dm.ADOTableCadastro;
    // The code comes from the current row of the municipalities table and goes into the row as
    // text.
    cadastro.setText(MunicipalFields::CodigoMunicipio,
                     m_dm.ADOTableMunicipios->asText(MunicipalFields::CodigoMunicipio));
}

void TFormCadastro::ComboBoxAnoChange(int index)
{
    DataSet &cadastro = *m_dm.ADOTableCadastro;
    // Choosing a year alone puts the row into edit, so "Gravar" will then post it.
    if (!cadastro.isEditing())
        cadastro.edit();
    cadastro.setText(MunicipalFields::Ano, m_ano->itemText(index));
}

bool TFormCadastro::saveIfEditing()
{
    DataSet &cadastro = *m_dm.ADOTableCadastro;
    // Outside edit, or with no row, nothing is checked or posted, and both buttons treat it as not
    // saved.
    if (!cadastro.isEditing() || cadastro.isEmpty())
        return false;
    cadastro.updateRecord();
    // The plan hangs on the municipality's code: a row without it is no registration.
    for (const QString &field : {MunicipalFields::UF, MunicipalFields::Municipio, MunicipalFields::CodigoMunicipio})
        if (cadastro.asText(field).trimmed().isEmpty())
            throw StepError(QStringLiteral("Escolha o estado e o município. Verifique!"));
    // post is reached only when all three fields hold non-blank text. A failed check throws and
    // leaves the row in edit.
    cadastro.post();
    return true;
}

void TFormCadastro::BtnGravarClick()
{
    if (!saveIfEditing())
        return;
    DataSet &cadastro = *m_dm.ADOTableCadastro;
    // Closing and reopening the table reloads the posted row.
    cadastro.close();
    cadastro.open();
    // The label is the name box's text, a dash and the state, e.g. "Recife - PE".
    emit municipalityLabelChanged(m_nome->text() + QStringLiteral(" - ") + m_uf->currentText());
}

void TFormCadastro::BtnFecharClick()
{
    const bool saved = saveIfEditing();
    // If the check throws, close is never reached and the window stays open. workWindowRequested
    // is emitted only after a real save.
    close();
    if (saved)
        emit workWindowRequested();
}

void TFormCadastro::BtnLimparClick()
{
    m_uf->clearChoice();
    m_municipio->clearChoice();
    m_municipio->setEnabled(false);
    // The boxes show empty text also when they held a value the row refused.
    for (BoundLineEdit *box : {m_nome, m_codigo, m_total, m_periodo})
        box->clear();
    DataSet &cadastro = *m_dm.ADOTableCadastro;
    // Clearing shows empty boxes; it never creates a registration row of its own.
    if (!cadastro.isEmpty() || cadastro.isEditing()) {
        cadastro.edit();
        for (const QString &field : {MunicipalFields::Municipio, MunicipalFields::CodigoMunicipio,
                                     MunicipalFields::TotalDeImoveisNoMunicipio, MunicipalFields::PeriodoDeExecucao})
            cadastro.clear(field);
    }
    // Focus returns to the first box in the tab order.
    m_uf->setFocus();
}

} // namespace MunicipalWindows
