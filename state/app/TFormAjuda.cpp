/*
 * Shows the state module's instructions as a help window. The text is held in the source and
 * handed to HelpWindow together with a resource path and a 640×560 size.
 */
#include "state/app/TFormAjuda.h"

#include <QTextBrowser>

namespace StateWindows {

namespace {

// The text, in Portuguese, covers these topics in order. It explains where the program and its
// database must be kept, and that the program does not create a database on its own except through
// its --init option. It covers importing municipal files, one or many, and what happens with bad
// values or duplicate imports. Then it describes the navigator buttons, the IIP ranges of the
// classification tab and how they limit the other actions, and exporting to a spreadsheet and
// printing. It ends with free SQL queries, of which only plain selects on Kavel stay editable, and
// with deleting every record of the current query.
const char *const help = R"(Instruções

Situações obrigatórias
- O programa Nubrel2012Estados e o banco de dados Nubrel2012Estados.db devem ficar na mesma pasta. O programa procura o banco de dados na pasta em que é iniciado e não cria um banco novo por conta própria. Aberto pelo menu (ou com "nubrel estados" ou "./run.sh estados"), o programa trabalha na pasta ~/Nubrel (ou na indicada em NUBREL_DIR), onde o banco de dados vazio é criado na primeira vez, com "Nubrel2012Estados --init", que nunca toca em um banco existente.
- A planilha não precisa de modelo: o programa grava a pasta de trabalho (.xlsx) com seus próprios cabeçalhos na pasta de documentos do usuário e a abre no aplicativo de planilhas padrão do computador.

Procedimentos

Importar dados
Os municípios enviam seus dados, por e-mail, em arquivos com o nome "Município-UF.nubrel", por exemplo "Rio de Janeiro-RJ.nubrel". Salve os arquivos recebidos em uma pasta, clique em "Importar dados" e escolha um ou vários arquivos: cada arquivo vira um registro novo no banco de dados, automaticamente. Um duplo clique num arquivo .nubrel também o importa, nesta janela se ela já estiver aberta. Importar o mesmo arquivo duas vezes gera dois registros iguais; apague o que sobrar.
Os números podem vir com vírgula ou com ponto decimal. Com um só arquivo, um valor que não combina com o seu campo (por exemplo um texto onde deveria haver um número) é informado e o registro fica pendente na aba "Dados consolidados do município": corrija o campo e grave, ou cancele. Com vários arquivos, cada um é importado inteiro ou não é importado, e uma mensagem final lista o resultado de cada arquivo.

Navegador
Os botões do navegador, da esquerda para a direita: primeiro registro, registro anterior, próximo registro, último registro, excluir registro (pede confirmação), editar registro, gravar registro, cancelar edição e atualizar dados. "Registro n°  3  de  12" mostra a posição do registro atual e o número de registros da consulta atual.

Classificação
Na aba "Classificação", escolha uma faixa de IIP em "Classificar municípios por faixa de IIP :": "Todos", "IIP<=0,9", "1<=IIP<=3,9" ou "IIP>=4". A grade, o registro, a exportação, o relatório e "Apagar todo o BD" passam a tratar só dos municípios dessa faixa.

Exportar para o Excel e Imprimir
"Exportar para o Excel" grava os registros da consulta atual em uma planilha chamada "<Município>-<UF>-Consolidado Estados.xlsx" (o município e a UF do último registro), na pasta de documentos; se já houver um arquivo com esse nome, o programa pergunta antes de substituí-lo. "Imprimir" produz o relatório dos mesmos registros na impressora, na tela ou em um arquivo PDF.

Consultas SQL
Para outras combinações de dados, digite um comando na caixa ao lado de "Consultas SQL" e clique em "Consultas SQL", por exemplo: Select * from Kavel Where UF = 'RJ'. Um só comando por vez. Só o resultado de "Select * from Kavel" (com Where, Order by ou Limit) pode ser alterado; outros resultados apenas são mostrados.

Apagar todo o BD
Apaga todos os registros da consulta atual, depois de confirmar o número de registros. Depois de uma classificação, apaga só os registros daquela faixa.
)";

} // namespace

TFormAjuda::TFormAjuda(QWidget *parent)
    : HelpWindow(QString::fromUtf8(help), QStringLiteral(":/guia/estadual"), QSize(640, 560), parent)
{
    // Keeping the vertical scrollbar always shown stops the text from reflowing when its length
    // crosses the window height.
    textBox()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

} // namespace StateWindows
