// Takes the state module's pictures for the user guide: starts its real
// windows offscreen on a year of imported summaries, goes through the tabs,
// the map and the trend as a user does and saves each window as a PNG.
//   nubrel_guide_pictures_estadual OUTPUT_FOLDER
#include "common/ContainerClasses.h"
#include "common/DataSet.h"
#include "common/Database.h"
#include "common/KavelFields.h"
#include "common/RiskBands.h"
#include "docs/capturas/Capturas.h"
#include "state/MunicipalityTable.h"
#include "state/StateData.h"
#include "state/StateSchema.h"
#include "state/app/ReportingPage.h"
#include "state/app/StateApp.h"
#include "state/app/TFormEvolucao.h"
#include "state/app/TFormMapaRisco.h"
#include "state/app/TFormPrincipal.h"

#include <QComboBox>
#include <QSqlError>
#include <QSqlQuery>

#include <cmath>

using namespace Capturas;
using namespace StateWindows;

namespace {

// The cycles of the sample, in the order they were imported, with how high
// the indices run in each season and the share of municipalities that sent
// their file: the last cycle is still arriving.
struct Cycle
{
    const char *period;
    double season;
    double received;
};
const Cycle cycles[] = {{"Jan/2025", 1.3, 0.93},
                        {"Abr/2025", 1.1, 0.90},
                        {"Jul/2025", 0.6, 0.88},
                        {"Out/2025", 0.8, 0.91},
                        {"Jan/2026", 1.35, 0.72}};
const QString lastCycle = QStringLiteral("Jan/2026");

// Numbers that look random and are the same on every run.
class Dice
{
public:
    explicit Dice(quint64 seed) : m_state(seed) {}
    double next()
    {
        m_state += 0x9E3779B97F4A7C15ULL;
        quint64 z = m_state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return double((z ^ (z >> 31)) >> 11) / double(1ULL << 53);
    }
    int below(int n) { return int(next() * n); }

private:
    quint64 m_state;
};

double oneDecimal(double v)
{
    return std::round(v * 10) / 10;
}

using Row = QHash<QString, QVariant>;

// A summary as a municipality module writes it: strata per risk class and
// containers per class with their shares, consistent with the IIP.
Row summary(const MunicipalityTable::Municipality &m, const QString &period, double iip, Dice &dice)
{
    using namespace KavelFields;
    Row row{{Municipio, m.name}, {UF, m.uf}, {CodMun, m.code}, {Periodo, period}, {IIP, iip}};
    row[IB] = oneDecimal(iip * (1.1 + 0.3 * dice.next()));
    row[IIPalb] = oneDecimal(iip * 0.2 * dice.next());
    row[IBalb] = oneDecimal(row[IIPalb].toDouble() * 1.2);
    const int strata = 2 + dice.below(6);
    const int high = int(std::lround(strata * std::clamp((iip - 2.5) / 5, 0.0, 1.0)));
    const int low = std::min(strata - high, int(std::lround(strata * std::clamp((2.0 - iip) / 2, 0.0, 1.0))));
    const int perBand[] = {low, strata - low - high, high};
    for (size_t b = 0; b < riskBands.size(); ++b) {
        const QString group = QString::fromUtf8(riskBands[b].kavelGroup);
        row[count(group)] = perBand[b];
        row[share(group)] = oneDecimal(100.0 * perBand[b] / strata);
    }
    // Some container classes are found far more often than others.
    const double weights[] = {0.4, 0.8, 1.5, 0.3, 1.6, 1.2, 0.3};
    int containers[containerClasses.size()];
    int total = 0;
    for (size_t c = 0; c < containerClasses.size(); ++c)
        total += containers[c] = int(weights[c] * dice.next() * (2 + iip * 4));
    if (total == 0)
        total += containers[2] = 1;
    for (size_t c = 0; c < containerClasses.size(); ++c) {
        row[count(containerClasses[c])] = containers[c];
        row[share(containerClasses[c])] = oneDecimal(100.0 * containers[c] / total);
    }
    return row;
}

// Recife's own summary of the last cycle, as the municipality module's sample survey gives it.
Row recife(const MunicipalityTable::Municipality &m)
{
    using namespace KavelFields;
    Row row{{Municipio, m.name}, {UF, m.uf}, {CodMun, m.code}, {Periodo, lastCycle},
            {IIP, 3.4},          {IB, 4.3},  {IIPalb, 0.5},    {IBalb, 0.0}};
    const int perBand[] = {0, 1, 1};
    for (size_t b = 0; b < riskBands.size(); ++b) {
        const QString group = QString::fromUtf8(riskBands[b].kavelGroup);
        row[count(group)] = perBand[b];
        row[share(group)] = 50.0 * perBand[b];
    }
    const int containers[] = {5, 3, 9, 1, 13, 3, 1};
    for (size_t c = 0; c < containerClasses.size(); ++c) {
        row[count(containerClasses[c])] = containers[c];
        row[share(containerClasses[c])] = oneDecimal(100.0 * containers[c] / 35);
    }
    return row;
}

// A year of cycles of Pernambuco, a few municipalities of two other states,
// and the slips a state team meets: a file sent twice, a code with two digits
// swapped, a name read in the wrong encoding, class shares that do not add up.
QVector<Row> sampleRows()
{
    using namespace KavelFields;
    const MunicipalityTable &table = MunicipalityTable::builtIn();
    const QVector<MunicipalityTable::Municipality> pe = table.ofState(QStringLiteral("PE"));
    // The municipalities the text speaks of sent every file.
    const QStringList named{QStringLiteral("Recife"), QStringLiteral("Olinda"), QStringLiteral("Caruaru"),
                            QStringLiteral("Petrolina"), QStringLiteral("São Lourenço da Mata")};
    QVector<Row> rows;
    for (const Cycle &cycle : cycles) {
        const QString period = QString::fromLatin1(cycle.period);
        for (const MunicipalityTable::Municipality &m : pe) {
            Dice own(quint64(m.code));
            const double level = 0.3 + 4.5 * std::pow(own.next(), 2);
            Dice dice(quint64(m.code) * 131 + quint64(qHash(period)));
            if (m.name == QLatin1String("Recife") && period == lastCycle) {
                rows << recife(m);
                continue;
            }
            if (dice.next() > cycle.received && !named.contains(m.name))
                continue;
            rows << summary(m, period, oneDecimal(level * cycle.season * (0.8 + 0.4 * dice.next())), dice);
        }
    }
    const struct
    {
        int code;
        double iip;
    } others[] = {{3304904, 3.1}, {3303302, 0.5}, {3509502, 1.1}, {3548500, 5.2}};
    for (const auto &o : others) {
        Dice dice(quint64(o.code));
        rows << summary(*table.byCode(o.code), lastCycle, o.iip, dice);
    }

    const auto last = [&](const QString &name) -> Row & {
        for (auto it = rows.rbegin(); it != rows.rend(); ++it)
            if ((*it)[Municipio] == name && (*it)[Periodo] == lastCycle)
                return *it;
        std::fprintf(stderr, "Amostra sem %s\n", qPrintable(name));
        std::exit(1);
    };
    // The second file of Olinda corrects the first one.
    Row olinda = last(QStringLiteral("Olinda"));
    olinda[IIP] = oneDecimal(olinda[IIP].toDouble() * 0.8);
    rows << olinda;
    last(QStringLiteral("Caruaru"))[CodMun] = 2604016; // two digits swapped
    last(QStringLiteral("São Lourenço da Mata"))[Municipio] = QStringLiteral("SÃ£o Lourenço da Mata");
    Row &petrolina = last(QStringLiteral("Petrolina"));
    petrolina[share(QString::fromUtf8(riskBands[0].kavelGroup))] = 80.0;
    return rows;
}

void storeSample(const QString &fileName)
{
    const QString connection = QStringLiteral("amostra");
    {
        QSqlDatabase db = Database::openExisting(fileName, connection);
        db.transaction();
        QStringList columns;
        QStringList marks;
        for (const QString &name : KavelFields::names()) {
            columns << Database::quoted(name);
            marks << QStringLiteral("?");
        }
        QSqlQuery insert(db);
        insert.prepare(
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(KavelFields::table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));
        for (const Row &row : sampleRows()) {
            for (const QString &name : KavelFields::names())
                insert.addBindValue(row.value(name));
            if (!insert.exec()) {
                std::fprintf(stderr, "%s\n", qPrintable(insert.lastError().text()));
                std::exit(1);
            }
        }
        db.commit();
    }
    QSqlDatabase::removeDatabase(connection);
}

// Makes the row of a municipality and period the current one, as a click on it in the grid does.
void goTo(DataSet &rows, const QString &municipio, const QString &period)
{
    for (int r = 1; r <= rows.recordCount(); ++r) {
        rows.moveTo(r);
        if (rows.asText(KavelFields::Municipio) == municipio && rows.asText(KavelFields::Periodo) == period)
            return;
    }
    fail(QStringLiteral("Registro de %1 em %2 não encontrado").arg(municipio, period));
}

QComboBox *chooser(QWidget *root, const QString &caption)
{
    auto *combo = qobject_cast<QComboBox *>(TestSupport::findByCaption(root, caption));
    if (!combo)
        fail(QStringLiteral("Lista \"%1\" não encontrada").arg(caption));
    return combo;
}

void statePictures()
{
    TestSupport::WorkFolder folder;
    StateSchema::create(StateSchema::fileName);
    storeSample(StateSchema::fileName);
    StateApp app;
    TFormPrincipal *window = app.FormPrincipal();
    DataSet &rows = *app.Data()->ADOQueryKavel;
    window->resize(1100, 680);
    window->show();
    QTabWidget *tabs = tabsWith(window, QStringLiteral("Classificação"));
    if (!tabs)
        return fail(QStringLiteral("Aba \"Classificação\" não encontrada"));
    showTab(tabs, QStringLiteral("Classificação"));
    save(window, QStringLiteral("estadual-tabela"));
    if (QComboBox *classes = chooser(window, QStringLiteral("Classificar municípios por faixa de IIP :"))) {
        // The last class, "IIP>=4", chosen with the keyboard, then "Todos" again.
        classes->setFocus();
        QTest::keyClick(classes, Qt::Key_End);
        save(window, QStringLiteral("estadual-classificacao"));
        QTest::keyClick(classes, Qt::Key_Home);
    }

    goTo(rows, QStringLiteral("Recife"), lastCycle);
    window->showRecordView();
    save(window, QStringLiteral("estadual-registro"));

    showTab(tabs, QStringLiteral("Validação"));
    save(window, QStringLiteral("estadual-validacao"));

    showTab(tabs, QStringLiteral("Pendências"));
    if (auto *pending = window->findChild<ReportingPage *>())
        pending->show(QStringLiteral("PE"), lastCycle); // as choosing them in the lists does
    save(window, QStringLiteral("estadual-pendencias"));

    goTo(rows, QStringLiteral("Recife"), lastCycle);
    window->showRecordView();
    click(window, QStringLiteral("Mapa de risco"));
    TFormMapaRisco *map = app.FormMapaRisco();
    map->resize(1100, 640);
    map->show();
    QApplication::processEvents();
    // Fernando de Noronha lies far out at sea: the mainland is brought
    // closer with the keyboard, "+" once, then moved to the middle.
    QWidget *view = TestSupport::findByCaption(map, QStringLiteral("Mapa"));
    if (!view)
        return fail(QStringLiteral("Mapa não encontrado"));
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Plus);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(view, Qt::Key_Left);
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(view, Qt::Key_Down);
    save(map, QStringLiteral("estadual-mapa"));
    map->close();

    click(window, QStringLiteral("Evolução"));
    TFormEvolucao *trend = app.FormEvolucao();
    trend->resize(1100, 800);
    save(trend, QStringLiteral("estadual-evolucao"));
}

} // namespace

int main(int argc, char *argv[])
{
    return Capturas::run(argc, argv, statePictures);
}
