/*
 * Builds its warnings list lazily: m_contents.ensure() runs buildContents the first time the page
 * is shown or checked. check runs KavelChecks over the current result set and adds one item per
 * finding, with the finding's zero-based row kept under Qt::UserRole. Activating such an item
 * moves the query to that row and emits rowChosen. keepNewest deletes through KavelChecks, reopens
 * the query, emits rowsDeleted and lists the warnings again.
 */
#include "state/app/ValidationPage.h"

#include "common/DataSet.h"
#include "common/Dialogs.h"
#include "state/KavelChecks.h"
#include "state/StateData.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace StateWindows {

// The list and its buttons are built the first time the page shows or checks.
ValidationPage::ValidationPage(StateData &data, QWidget *parent) : QWidget(parent), m_data(data)
{}

void ValidationPage::setVisible(bool visible)
{
    // The contents are built before QWidget::setVisible, so the layout and list exist when the
    // page first appears.
    if (visible)
        m_contents.ensure();
    QWidget::setVisible(visible);
}

void ValidationPage::buildContents()
{
    auto *layout = new QVBoxLayout(this);
    auto *caption = new QLabel(QStringLiteral("Avisos dos registros da consulta atual :"), this);
    m_list = new QListWidget(this);
    m_list->setAccessibleName(QStringLiteral("Avisos"));
    caption->setBuddy(m_list);
    layout->addWidget(caption);
    layout->addWidget(m_list, 1);
    auto *buttons = new QHBoxLayout;
    auto *verify = new QPushButton(QStringLiteral("Verificar"), this);
    auto *newest = new QPushButton(QStringLiteral("Manter só o mais novo"), this);
    buttons->addWidget(verify);
    buttons->addWidget(newest);
    buttons->addStretch();
    layout->addLayout(buttons);
    Dialogs::connectStep(verify, &QPushButton::clicked, this, &ValidationPage::check);
    Dialogs::connectStep(newest, &QPushButton::clicked, this, &ValidationPage::keepNewest);
    connect(m_list, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        // The "no warnings" line carries no UserRole data, so activating it does nothing.
        if (!item->data(Qt::UserRole).isValid())
            return;
        Dialogs::runStep(this, [this, item] {
            // moveTo is given the stored row plus one, the same number the item shows: a finding
            // on row 4 reads "Registro n° 5" and calls moveTo(5).
            m_data.ADOQueryKavel->moveTo(item->data(Qt::UserRole).toInt() + 1);
            emit rowChosen();
        });
    });
}

void ValidationPage::check()
{
    // check can be called on a page that was never shown, so the list is built here too.
    m_contents.ensure();
    m_list->clear();
    const QVector<KavelChecks::Finding> findings = KavelChecks::checkResult(*m_data.ADOQueryKavel);
    for (const KavelChecks::Finding &f : findings) {
        auto *item = new QListWidgetItem(QStringLiteral("Registro n° %1 - %2").arg(f.row + 1).arg(f.text), m_list);
        item->setData(Qt::UserRole, f.row);
    }
    if (findings.isEmpty())
        new QListWidgetItem(
            QStringLiteral("Nenhum aviso nos %1 registros da consulta atual.").arg(m_data.ADOQueryKavel->recordCount()),
            m_list);
}

void ValidationPage::keepNewest()
{
    // A result of zero leaves the result set and the list as they were.
    if (KavelChecks::keepNewest(m_data.ADOConnection1, m_questions) == 0)
        return;
    DataSet &kavel = *m_data.ADOQueryKavel;
    // Closing and reopening rereads the rows, so the deleted ones are gone before listeners and
    // check see the set.
    kavel.close();
    kavel.open();
    emit rowsDeleted();
    check();
}

} // namespace StateWindows
