/*
 * Provides the state module's credits dialog: a 96-pixel logo and a title passed to CreditsDialog,
 * then lines grouped under role headings, a right-aligned emphasised word, and an OK button, added
 * by fill().
 */
#include "state/app/TAboutBox.h"

#include "common/Looks.h"
#include "state/app/StateArtwork.h"

#include <QLabel>
#include <QLayout>

namespace StateWindows {

TAboutBox::TAboutBox(QWidget *parent)
    : CreditsDialog([] { return StateArtwork::logo(96); }, QStringLiteral("Nubrel 2012"), parent)
{
    // The dialog is modal, so it blocks the other windows while open.
    setModal(true);
}

void TAboutBox::fill()
{
    addLine(QStringLiteral("Versão 1.00"));
    addHeading(QStringLiteral("Organização :"));
    addLine(QStringLiteral("Coordenação estadual de vigilância ambiental"));
    addHeading(QStringLiteral("Colaboradores :"));
    addLine(QStringLiteral("Equipes de entomologia e de estatística"));
    addLine(QStringLiteral("Equipes municipais de controle de vetores"));
    addHeading(QStringLiteral("Desenvolvimento :"));
    addLine(QStringLiteral("Equipe Nubrel"));
    auto *word = new QLabel(QStringLiteral("Estados"), this);
    Looks::emphasise(word, Looks::Emphasis::Bold, 16);
    Looks::colour(word, Qt::darkCyan);
    addWidget(word, Qt::AlignRight);

    addOkButton();
    // A fixed size constraint sizes the dialog to its contents and stops the user from resizing
    // it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace StateWindows
