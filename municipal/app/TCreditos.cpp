/*
 * Fills the credits dialog. The constructor gives the base a factory for a 96-pixel logo and the
 * title. fill, an override of the base, adds lines in display order: version lines, then each
 * heading followed by its lines, and last the OK button.
 */
#include "municipal/app/TCreditos.h"

#include "municipal/app/Artwork.h"

#include <QStringList>

namespace MunicipalWindows {

TCreditos::TCreditos(QWidget *parent)
    : CreditsDialog([] { return Artwork::logo(96); }, QStringLiteral("Nubrel"), parent)
{}

void TCreditos::fill()
{
    addLine(QStringLiteral("Versão 1.2"));
    addLine(QStringLiteral("Kavel - Pelvane"));

    addHeading(QStringLiteral("Tecnologia elaborada por :"));
    const QStringList contributors = {
        QStringLiteral("Equipe de entomologia — laboratório de referência em vetores"),
        QStringLiteral("Equipe de estatística — núcleo de amostragem em saúde"),
        QStringLiteral("Equipe de vigilância ambiental — coordenação estadual"),
        QStringLiteral("Equipe de controle de vetores — secretarias municipais de saúde"),
    };
    // Each contributor gets a line of its own under the heading just added.
    for (const QString &c : contributors)
        addLine(c);

    addHeading(QStringLiteral("Coordenação do Programa Nacional de Controle :"));
    addLine(QStringLiteral("Coordenação nacional do programa de controle de vetores"));

    addHeading(QStringLiteral("Desenvolvimento do Sistema"));
    addLine(QStringLiteral("Equipe Nubrel"));

    // The button comes last, after every line.
    addOkButton();
}

} // namespace MunicipalWindows
