#include "common/GuideText.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

void write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

// A program's section of the guide: its Markdown files in name order, the
// pictures it cannot show replaced by their captions.
class TestGuideText : public QObject
{
    Q_OBJECT

private slots:
    void joinsTheFilesAndKeepsOnlyThePicturesFound();
    void builtIntoTheProgram();
};

void TestGuideText::joinsTheFilesAndKeepsOnlyThePicturesFound()
{
    QTemporaryDir section;
    QTemporaryDir pictures;
    write(section.filePath(QStringLiteral("20-b.md")), "## B\n\n![Tabela](imagens/tabela.png)\n");
    write(section.filePath(QStringLiteral("10-a.md")), "# A\n\n![Registro](imagens/registro.png) fim\n");
    write(section.filePath(QStringLiteral("notas.txt")), "não faz parte");
    QVERIFY(QDir(pictures.path()).mkpath(QStringLiteral("imagens")));
    write(pictures.filePath(QStringLiteral("imagens/tabela.png")), "png");

    const QString text = GuideText::markdown(section.path(), {QStringLiteral("/nenhuma"), pictures.path()});
    QCOMPARE(text, QStringLiteral("# A\n\n*Registro* fim\n\n## B\n\n![Tabela](imagens/tabela.png)\n\n"));
    QCOMPARE(GuideText::markdown(section.path(), {}), QStringLiteral("# A\n\n*Registro* fim\n\n## B\n\n*Tabela*\n\n"));
    QCOMPARE(GuideText::markdown(QStringLiteral("/nenhuma/pasta"), {}), QString());
}

void TestGuideText::builtIntoTheProgram()
{
    // Each program carries its section; this test links the state module's.
    const QString text = GuideText::markdown(QStringLiteral(":/guia/estadual"), {});
    QVERIFY(text.startsWith(QStringLiteral("# Guia do Módulo Estadual")));
    // Its sections in the order of the state team's work, the command line last.
    qsizetype at = 0;
    for (const char *heading :
         {"## Importar os arquivos dos municípios", "## Pendências", "## Validação", "## Classificação e consultas",
          "## Mapa de risco", "## Evolução", "## Planilha e relatório", "## Linha de comando"}) {
        const qsizetype next = text.indexOf(QString::fromUtf8(heading), at);
        QVERIFY2(next > at, heading);
        at = next;
    }
}

QTEST_MAIN(TestGuideText)
#include "tst_guidetext.moc"
