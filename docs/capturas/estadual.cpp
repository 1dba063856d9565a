// Takes the state module's pictures for the user guide: starts its real
// window offscreen on imported summaries, chooses a class as a user does and
// saves the window as a PNG.
//   nubrel_guide_pictures_estadual OUTPUT_FOLDER
#include "docs/capturas/Capturas.h"
#include "state/StateSchema.h"
#include "state/app/StateApp.h"
#include "state/app/TFormPrincipal.h"

#include <QComboBox>

using namespace Capturas;
using namespace StateWindows;

namespace {

// Summaries already imported by the state: municipalities of three states.
const char *const stateRows = R"(
insert into Kavel (Municipio, UF, IIP, IB, Periodo, CodMun, IIPalb, IBalb) values
  ('Recife', 'PE', 2.3, 2.9, 'Jan/2026', 2611606, 0.5, 0.5),
  ('Olinda', 'PE', 4.6, 5.8, 'Jan/2026', 2609600, 0.9, 1.1),
  ('Caruaru', 'PE', 0.7, 0.8, 'Jan/2026', 2604106, 0, 0),
  ('Petrolina', 'PE', 1.4, 1.6, 'Jan/2026', 2611101, 0.2, 0.2),
  ('São Gonçalo', 'RJ', 3.1, 3.8, 'Jan/2026', 3304904, 0.4, 0.5),
  ('Niterói', 'RJ', 0.5, 0.6, 'Jan/2026', 3303302, 0, 0),
  ('Campinas', 'SP', 1.1, 1.3, 'Jan/2026', 3509502, 0.3, 0.3),
  ('Santos', 'SP', 5.2, 6.4, 'Jan/2026', 3548500, 1.2, 1.4);
)";

void statePictures()
{
    TestSupport::WorkFolder folder;
    StateSchema::create(StateSchema::fileName);
    TestSupport::sqlite(folder.file(StateSchema::fileName), QString::fromUtf8(stateRows));
    StateApp app;
    TFormPrincipal *window = app.FormPrincipal();
    window->resize(1100, 680);
    save(window, QStringLiteral("estadual-registro"));
    QTabWidget *tabs = tabsWith(window, QStringLiteral("Classificação"));
    if (!tabs) {
        std::fprintf(stderr, "Aba \"Classificação\" não encontrada\n");
        Capturas::state().failed = true;
        return;
    }
    showTab(tabs, QStringLiteral("Classificação"));
    save(window, QStringLiteral("estadual-tabela"));
    auto *classes = qobject_cast<QComboBox *>(
        TestSupport::findByCaption(window, QStringLiteral("Classificar municípios por faixa de IIP :")));
    if (classes) {
        // The last class, "IIP>=4", chosen with the keyboard.
        classes->setFocus();
        QTest::keyClick(classes, Qt::Key_End);
        save(window, QStringLiteral("estadual-classificacao"));
    } else {
        std::fprintf(stderr, "Lista de classes não encontrada\n");
        Capturas::state().failed = true;
    }
}

} // namespace

int main(int argc, char *argv[])
{
    return Capturas::run(argc, argv, statePictures);
}
