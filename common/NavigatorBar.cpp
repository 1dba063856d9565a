/*
 * Keeps a row of ten tool buttons in step with the data set behind a DataSource. Each click runs
 * the matching data set call through Dialogs::runStep, and updateButtons works out which buttons
 * are enabled from the data set's active, editing, empty, bof and eof states. Until bind is
 * called, and whenever the source is gone or has no data set, every button is disabled.
 */
#include "common/NavigatorBar.h"

#include "common/Accessibility.h"
#include "common/DataSet.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/Glyphs.h"

#include <QHBoxLayout>
#include <QToolButton>

NavigatorBar::NavigatorBar(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    // These calls set the left-to-right order of the buttons; each pointer is kept so that
    // updateButtons can enable it.
    m_first = addButton(Glyphs::Glyph::First, QStringLiteral("Primeiro registro"), &NavigatorBar::first);
    m_prior = addButton(Glyphs::Glyph::Prior, QStringLiteral("Registro anterior"), &NavigatorBar::prior);
    m_next = addButton(Glyphs::Glyph::Next, QStringLiteral("Próximo registro"), &NavigatorBar::next);
    m_last = addButton(Glyphs::Glyph::Last, QStringLiteral("Último registro"), &NavigatorBar::last);
    m_insert = addButton(Glyphs::Glyph::Insert, QStringLiteral("Inserir registro"), &NavigatorBar::insert);
    m_delete = addButton(Glyphs::Glyph::Delete, QStringLiteral("Excluir registro"), &NavigatorBar::remove);
    m_edit = addButton(Glyphs::Glyph::Edit, QStringLiteral("Editar registro"), &NavigatorBar::edit);
    m_post = addButton(Glyphs::Glyph::Post, QStringLiteral("Gravar registro"), &NavigatorBar::post);
    m_cancel = addButton(Glyphs::Glyph::Cancel, QStringLiteral("Cancelar edição"), &NavigatorBar::cancel);
    m_refresh = addButton(Glyphs::Glyph::Refresh, QStringLiteral("Atualizar dados"), &NavigatorBar::refresh);
    layout->addStretch();
    updateButtons();
}

QToolButton *NavigatorBar::addButton(Glyphs::Glyph glyph, const QString &hint, void (NavigatorBar::*action)())
{
    auto *button = new QToolButton(this);
    button->setIcon(Glyphs::icon(glyph, this));
    Accessibility::hint(button, hint);
    // The member pointer is captured, so one lambda shape serves all ten buttons.
    connect(button, &QToolButton::clicked, this,
            [this, action] { Dialogs::runStep(this, [this, action] { (this->*action)(); }); });
    layout()->addWidget(button);
    return button;
}

void NavigatorBar::bind(DataSource *source)
{
    m_source = source;
    // This runs now and again each time the source switches data sets. Qt::UniqueConnection stops
    // a data set that is attached twice from calling updateButtons twice per signal.
    const auto attach = [this] {
        if (DataSet *ds = m_source ? m_source->dataSet() : nullptr) {
            connect(ds, &DataSet::recordChanged, this, &NavigatorBar::updateButtons, Qt::UniqueConnection);
            connect(ds, &DataSet::stateChanged, this, &NavigatorBar::updateButtons, Qt::UniqueConnection);
            connect(ds, &DataSet::rowsChanged, this, &NavigatorBar::updateButtons, Qt::UniqueConnection);
        }
        updateButtons();
    };
    connect(source, &DataSource::dataSetChanged, this, attach);
    attach();
}

void NavigatorBar::updateButtons()
{
    DataSet *ds = dataSet();
    const bool active = ds && ds->isActive();
    const bool editing = active && ds->isEditing();
    const bool any = active && !ds->isEmpty();
    // Example: on the first of three rows, outside editing, bof is true, so First and Prior are
    // off while Next, Last, Delete and Edit are on. An empty data set leaves only Insert and
    // Refresh.
    m_first->setEnabled(any && !ds->bof());
    m_prior->setEnabled(any && !ds->bof());
    m_next->setEnabled(any && !ds->eof());
    m_last->setEnabled(any && !ds->eof());
    m_insert->setEnabled(active);
    m_delete->setEnabled(any);
    m_edit->setEnabled(any && !editing);
    m_post->setEnabled(editing);
    m_cancel->setEnabled(editing);
    m_refresh->setEnabled(active);
}

void NavigatorBar::hideInsert()
{
    m_insert->hide();
}

DataSet *NavigatorBar::dataSet() const
{
    return m_source ? m_source->dataSet() : nullptr;
}

// The four moves refresh the buttons themselves. Insert, edit, post, cancel and refresh do not
// call updateButtons; they rely on the data set signals connected in bind.
void NavigatorBar::first()
{
    if (DataSet *ds = dataSet())
        ds->first();
    updateButtons();
}
void NavigatorBar::prior()
{
    if (DataSet *ds = dataSet())
        ds->prior();
    updateButtons();
}
void NavigatorBar::next()
{
    if (DataSet *ds = dataSet())
        ds->next();
    updateButtons();
}
void NavigatorBar::last()
{
    if (DataSet *ds = dataSet())
        ds->last();
    updateButtons();
}
void NavigatorBar::insert()
{
    if (DataSet *ds = dataSet())
        ds->insert();
}
void NavigatorBar::edit()
{
    if (DataSet *ds = dataSet())
        ds->edit();
}
void NavigatorBar::post()
{
    if (DataSet *ds = dataSet())
        ds->post();
}
void NavigatorBar::cancel()
{
    if (DataSet *ds = dataSet())
        ds->cancel();
}
void NavigatorBar::refresh()
{
    if (DataSet *ds = dataSet())
        ds->postAndReread();
}

void NavigatorBar::remove()
{
    DataSet *ds = dataSet();
    // Delete runs only after the user confirms; a refusal, or no data set, changes nothing.
    if (ds && Dialogs::question(this, QStringLiteral("Confirmação"), QStringLiteral("Deletar este registro?")))
        ds->remove();
}
