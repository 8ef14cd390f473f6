/*
 * Prints stored label layouts from a test database and compares the exact bytes that reach the
 * port. The port is usually a plain file in a temporary folder, so a label can be read back and a
 * missing file shows that nothing was sent. A fixture inserts the layouts once, and the tests then
 * print them as record layouts, as labels of a weighing and as ZPL templates, along with their
 * refusals and failures. Database rows stay from one test to the next, so ids must not clash and a
 * changed shared row has to be put back.
 */
#include "ajudantes.h"
#include "labels/etiquetaestacao.h"
#include "labels/geraetiqueta.h"
#include "labels/impressoraetiqueta.h"
#include "labels/portaimpressao.h"
#include "modal.h"
#include "plugin/utilities.h"
#include "testdb.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Two rows; the first product name has a letter outside ASCII.
const char *kSqlBase = "SELECT v.peso, v.data, v.nome FROM (VALUES (1, 12.5, DATE ''2024-03-05'', ''Acém''), "
                       "(2, 1234.5, DATE ''2024-03-06'', ''Picanha'')) v(n, peso, data, nome) "
                       "WHERE v.n <= :ID_ORDEM_PRODUCAO ORDER BY v.n";

// Each test gets its own folder and port path, while the layouts 901 to 903 are shared through the
// database by all tests of this fixture.
class Layouts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_TEST_DB();
        TestDb &db = TestDb::instance();
        // Set before the early return below, so it is in place for each test. The template tests
        // store a printer resolution under this same station name.
        qputenv("ClientName", "ETQTESTE01");
        // gtest calls SetUp before each test, but the rows have fixed ids, so a second insert
        // would clash with or double the first.
        static bool criado = false;
        if (criado)
            return;
        // Set before the inserts run, so an insert that fails is not tried again by the next test.
        criado = true;
        const QString sql = QString::fromUtf8(kSqlBase);
        // The query goes inside a quoted SQL value, which is why its own quotes are already
        // doubled in kSqlBase; the stored text has single ones. One arg() call fills all three
        // places marked %1.
        db.admin(QStringLiteral(
                     "INSERT INTO vordo_ven.layout_exp (id_layout_exp, descricao, ativo, novo_layout, sql) VALUES "
                     "(901, 'TESTE REGISTROS', 1, 0, '%1'), (902, 'TESTE SEM CAMPOS', 1, 0, '%1'), "
                     "(903, 'TESTE COLUNA INEXISTENTE', 1, 0, '%1')")
                     .arg(sql));
        // Record 1 fixed: a constant, a number and a date; record 2 free: a constant with a
        // quote and a text column; record 3 fixed: the number alone, last on its line.
        db.admin(QStringLiteral(
            "INSERT INTO vordo_ven.layout_exp_registro (id_layout_exp_registro, id_layout_exp, ordem, fixo) "
            "VALUES (901, 901, 1, 1), (902, 901, 2, 0), (903, 901, 3, 1), (904, 903, 1, 0);"
            "INSERT INTO vordo_ven.layout_exp_campo (id_layout_exp_registro, ordem, tipo, formato, tamanho, conteudo) "
            "VALUES (901, 1, 'C', NULL, 4, 'CX'), (901, 2, 'V', '999G990D00', 10, 'PESO'), "
            "(901, 3, 'V', 'DD/MM/YYYY', 10, 'DATA'), (902, 1, 'C', NULL, NULL, 'D''AGUA '), "
            "(902, 2, 'V', NULL, NULL, 'NOME'), (903, 1, 'V', '999G990D00', 10, 'PESO'), "
            "(904, 1, 'V', NULL, NULL, 'NAO_EXISTE')"));
    }

    // The layout query keeps the rows whose n is at most this id, so ordem(1) gives one row and
    // ordem(2) gives both.
    static QVariantMap ordem(double id) { return {{QStringLiteral("ID_ORDEM_PRODUCAO"), id}}; }
    // gtest builds a new fixture object per test, so the folder starts empty and is deleted with
    // its files when the test ends.
    QTemporaryDir pasta;
    // The file does not exist until something is printed to it, which lets a test prove by its
    // absence that no output was opened.
    QString porta() const { return pasta.filePath(QStringLiteral("lp0")); }
};

} // namespace

TEST_F(Layouts, RecordLayoutPrintsEachRowsRecordsInOrder)
{
    // Both rows are printed, and for each row records 1, 2 and 3 in turn. In a fixed record the
    // fields are padded to their size: CX with size 4 gains two blanks, and 12,50 with size 10
    // gains five before the date. Record 3 prints the same padded number as its last field, and
    // there the blanks at the end of the line are dropped.
    imprimirLayoutEstacao(dataBase(), 901, ordem(2), porta());
    // The é arrives as the single byte e9, so record layouts at the station go out in Latin-1.
    EXPECT_EQ(lerArquivo(porta()), QByteArray("CX  12,50     05/03/2024\r\n"
                                              "D'AGUA Ac\xe9m\r\n"
                                              "12,50\r\n"
                                              "CX  1.234,50  06/03/2024\r\n"
                                              "D'AGUA Picanha\r\n"
                                              "1.234,50\r\n"));

    // Without fields: one empty line per row of the layout's query.
    imprimirLayoutEstacao(dataBase(), 902, ordem(2), porta());
    // The first label went to the same path, so this also shows that a new job replaces what the
    // file held.
    EXPECT_EQ(lerArquivo(porta()), QByteArray("\r\n\r\n"));
}

TEST_F(Layouts, FailuresRaiseTheirOwnText)
{
    struct Caso
    {
        double layout;
        QString porta, mensagem;
    };
    // Layout 903 fails while its field is being resolved, because its query returns no such
    // column. Layout 901 is sound and fails on the port, whose folder does not exist.
    const QList<Caso> casos{
        {903, porta(), QStringLiteral("Campo não encontrado: NAO_EXISTE")},
        {901, QStringLiteral("/nao/existe/lp0"),
         QStringLiteral("Problemas ao abrir a porta /nao/existe/lp0 da impressora !")},
    };
    for (const Caso &c : casos) {
        try {
            imprimirLayoutEstacao(dataBase(), c.layout, ordem(1), c.porta);
            // Reached when nothing was thrown. The text is compared in the catch block, so without
            // this line a print that succeeds would pass unnoticed.
            ADD_FAILURE() << "no error for layout " << c.layout;
        } catch (const ErroImpressao &e) {
            EXPECT_EQ(e.message(), c.mensagem);
        }
    }
    // The layout's SQL keeps its own parameters: a missing value fails, nothing is spliced in.
    EXPECT_THROW(imprimirLayoutEstacao(dataBase(), 901, {}, porta()), ErroImpressao);
}

TEST_F(Layouts, KeptQueriesPrintTheSameLabelsUntilTheLayoutsAreLoadedAgain)
{
    TestDb &db = TestDb::instance();
    // Read without kept queries, as the reference for the calls that use them.
    const QStringList lidas = linhasLayoutEstacao(dataBase(), 901, ordem(2));
    ConsultasLayoutEstacao consultas;
    EXPECT_EQ(linhasLayoutEstacao(dataBase(), 901, ordem(2), &consultas), lidas);
    // The kept query runs again with another id: one row with three records gives the first three
    // of the six lines.
    EXPECT_EQ(linhasLayoutEstacao(dataBase(), 901, ordem(1), &consultas), lidas.mid(0, 3));

    // A layout edited while the station is open prints as it was loaded, then as edited.
    db.admin(QStringLiteral("UPDATE vordo_ven.layout_exp_campo SET conteudo = 'CY' "
                            "WHERE id_layout_exp_registro = 901 AND ordem = 1"));
    EXPECT_EQ(linhasLayoutEstacao(dataBase(), 901, ordem(2), &consultas), lidas);
    // Until this call the kept layout is used as loaded, so the edited constant shows up in the
    // next read and not before.
    consultas.esquecerTodas();
    const QStringList editadas = linhasLayoutEstacao(dataBase(), 901, ordem(2), &consultas);
    // Put back before the assertions, because ASSERT_EQ leaves the test at once when it fails and
    // the other tests expect layout 901 to begin with CX.
    db.admin(QStringLiteral("UPDATE vordo_ven.layout_exp_campo SET conteudo = 'CX' "
                            "WHERE id_layout_exp_registro = 901 AND ordem = 1"));
    // Checked first because the next line reads element 0, which an empty list does not have.
    ASSERT_EQ(editadas.size(), lidas.size());
    EXPECT_TRUE(editadas[0].startsWith(QStringLiteral("CY  12,50"))) << editadas[0].toStdString();
}

TEST_F(Layouts, DemoLineLabelIsZplOfItsOwnWeighing)
{
    // The weighing the label is bound to, then a later one of the same order (another station's).
    Query pesagem(QStringLiteral(
        "INSERT INTO vordo_pec.pesagem_desossa (id_ordem_producao, sequencial_produto, numero, peso, data_movimento) "
        "VALUES (1, 1, 7, 23.456, TIMESTAMP '2024-03-05 14:30:00') RETURNING id_pesagem_desossa"));
    // RETURNING hands back the generated key, which is bound to the label further down.
    ASSERT_TRUE(pesagem.first());
    const double id = pesagem.value(0).toDouble();
    TestDb::instance().admin(QStringLiteral(
        "INSERT INTO vordo_pec.pesagem_desossa (id_ordem_producao, sequencial_produto, numero, peso, data_movimento) "
        "VALUES (1, 1, 8, 31.000, TIMESTAMP '2024-03-05 14:31:00')"));
    // Taken from the order row, so the expected label does not depend on which slaughter date the
    // test data holds.
    Query abate(QStringLiteral("SELECT to_char(data_abate, 'DD/MM/YYYY') FROM vordo_pcp.ordem_producao "
                               "WHERE id_ordem_producao = 1"));
    ASSERT_TRUE(abate.first());
    EtiquetasPesagem etiquetas;
    etiquetas.imprimeLinha = true;
    etiquetas.linha = {1, 1, QStringLiteral("ETIQUETA ENTRADA DESOSSA"), ordem(1)};
    // The order now has at least two weighings, so its id alone cannot tell number 7 from number
    // 8. This parameter ties the label to the first one.
    etiquetas.linha.parametros.insert(QStringLiteral("ID_PESAGEM_DESOSSA"), id);
    // No answer is queued, because a label that prints should open no dialog; the count checked
    // below confirms it.
    ModalAnswerer respostas;
    // The result is true when a label was refused, so false is the good outcome here.
    EXPECT_FALSE(imprimirEtiquetasPesagem(nullptr, etiquetas, porta()));
    EXPECT_EQ(respostas.unexpected, 0);
    // The weight 23.456 appears with a decimal comma and the barcode data ends in the weighing's
    // number, 7. Had the later weighing been picked, the number, weight and time would all differ.
    const QByteArray esperado = "^XA^CI27^PW812^LL406\r\n"
                                "^FO30,30^A0N,36,36^FD1001 - DIANTEIRO BOVINO^FS\r\n"
                                "^FO30,80^A0N,30,30^FDPeso: 23,456 kg^FS\r\n"
                                "^FO30,120^A0N,30,30^FDPesagem: 05/03/2024 14:30  Abate: " +
                                abate.value(0).toString().toLatin1() +
                                "^FS\r\n"
                                "^FO30,170^BY3^BCN,100,Y,N,N^FD0000010007^FS\r\n"
                                "^XZ\r\n";
    // Latin-1 turns each byte into one character, so the comparison is still exact byte by byte.
    EXPECT_EQ(QString::fromLatin1(lerArquivo(porta())), QString::fromLatin1(esperado));
}

TEST_F(Layouts, StationRefusesMissingOrInactiveLayoutsWithoutPrinting)
{
    EtiquetasPesagem etiquetas;
    etiquetas.imprimeDestino = true;
    // A destination with no layout id leads to the message that asks for one to be configured.
    etiquetas.destino = {QVariant(), 0, {}, {}};
    etiquetas.imprimeLinha = true;
    // The values are the layout id, its active flag, the name used in messages and the query
    // parameters. A flag of 0 makes the layout inactive.
    etiquetas.linha = {2, 0, QStringLiteral("ETIQUETA ENTRADA INDUSTRIALIZADOS"), ordem(1)};
    QList<int> tamanhos;
    // The font size is read before the click, because the click answers the dialog and ends it.
    auto ok = [&](QWidget *d) {
        tamanhos << d->findChild<QLabel *>(QStringLiteral("Panel1"))->font().pointSize();
        ModalAnswerer::clickButton(d, QStringLiteral("SpeedButton1"));
    };
    ModalAnswerer respostas;
    // The first call opens two dialogs, since a refused destination label does not stop the line
    // label from being tried. The second call opens the third.
    respostas.then(ok).then(ok).then(ok);
    EXPECT_TRUE(imprimirEtiquetasPesagem(nullptr, etiquetas, porta()));
    etiquetas.imprimeLinha = false;
    // With no name given, the message falls back to the id and says O Layout (15).
    etiquetas.destino = {15, 0, {}, {}};
    EXPECT_TRUE(imprimirEtiquetasPesagem(nullptr, etiquetas, porta()));

    EXPECT_TRUE(respostas.shown.contains(
        QStringLiteral("É necessário configurar o Layout de Etiqueta no cadastro Destino do Abate!!!")));
    EXPECT_TRUE(respostas.shown.contains(
        QStringLiteral("O Layout (ETIQUETA ENTRADA INDUSTRIALIZADOS) encontra-se inativo! Por favor, verifique! ")));
    EXPECT_TRUE(respostas.shown.contains(QStringLiteral("O Layout (15) encontra-se inativo! Por favor, verifique! ")));
    EXPECT_EQ(tamanhos, (QList<int>{15, 15, 15}));
    EXPECT_EQ(respostas.unexpected, 0);
    EXPECT_FALSE(QFile::exists(porta()));
}

TEST_F(Layouts, PrinterFailureAfterAWeighingRaises)
{
    EtiquetasPesagem etiquetas;
    etiquetas.imprimeLinha = true;
    etiquetas.linha = {901, 1, {}, ordem(1)};
    // A refused layout is told in a dialog and in the return value, but a port that cannot be
    // opened raises an exception, so a caller has to handle both.
    EXPECT_THROW(imprimirEtiquetasPesagem(nullptr, etiquetas, QStringLiteral("/nao/existe/lp0")), ErroImpressao);
}

TEST_F(Layouts, TemplateLayoutFillsEveryRowAndRecordsItsUse)
{
    TEtiqueta e;
    e.numeroCaixa = QStringLiteral("00001234");
    e.codigoProduto = QStringLiteral("1001");
    e.pesoLiquido = 23.456;
    e.pesoBruto = 25.1;
    e.dataProducao = QDateTime(QDate(2024, 3, 5), QTime(8, 0));
    e.dataValidade = QDateTime(QDate(2024, 3, 12), QTime(0, 0));
    // Layout 3 is not inserted by this fixture; it has to be in the test database already.
    Query layout(QStringLiteral("SELECT sql FROM vordo_ven.layout_exp WHERE id_layout_exp = 3"));
    ASSERT_TRUE(layout.first());
    // The parameters are chosen from those named in the layout's own SQL, which is why that text
    // is read first. The callback answers each name it is asked for with a null value.
    const TParametrosEtiquetaList lista =
        parametrosEtiqueta(e, layout.text(QStringLiteral("sql")), true, [](const QString &) { return QVariant(); });
    EXPECT_EQ(lista.count(), 6);
    EXPECT_TRUE(lista.imprimirEtiquetaTemplate(dataBase(), porta(), 3));
    // The template is sent in UTF-8 with its inner line breaks as bare \n, and \r\n is added at
    // the end. Weights get three decimals, so 25.1 becomes 25,100. The product name is not in the
    // label data; it is found through code 1001.
    const QByteArray esperado = "^XA^CI28^PW812^LL406\n"
                                "^FO30,30^A0N,40,40^FDDIANTEIRO BOVINO^FS\n"
                                "^FO30,80^A0N,28,28^FDProduto: 1001^FS\n"
                                "^FO30,115^A0N,28,28^FDPeso l\xc3\xadquido: 23,456 kg   Peso bruto: 25,100 kg^FS\n"
                                "^FO30,150^A0N,28,28^FDProdu\xc3\xa7\xc3\xa3o: 05/03/2024   Validade: 12/03/2024^FS\n"
                                "^FO30,200^BY3^BCN,120,Y,N,N^FD00001234^FS\n"
                                "^XZ\r\n";
    EXPECT_EQ(lerArquivo(porta()), esperado);
    Query uso(QStringLiteral("SELECT data_utilizacao IS NOT NULL FROM vordo_ven.layout_exp WHERE id_layout_exp = 3"));
    ASSERT_TRUE(uso.first());
    EXPECT_TRUE(uso.value(0).toBool());
}

TEST_F(Layouts, TemplateRefusalsAndResolutions)
{
    TestDb &db = TestDb::instance();
    // Layout 905 asks for a parameter that the label data does not offer, and the SQL of 906 is
    // two blanks, which count as empty. Id 777 is left out on purpose, as the layout that cannot
    // be found.
    db.admin(QStringLiteral(
        "INSERT INTO vordo_ven.layout_exp (id_layout_exp, descricao, novo_layout, sql, layout_etiqueta) VALUES "
        "(905, 'TESTE PARAMETRO', 1, 'SELECT CAST(:OUTRO AS text) AS x', '^XA^XZ'), "
        "(906, 'TESTE SEM SQL', 1, '  ', '^XA^XZ');"
        "INSERT INTO vordo_pcp.parametro_balanca (codigo_empresa, estacao) VALUES (1, 'ETQTESTE01')"));
    TEtiqueta e;
    e.numeroCaixa = QStringLiteral("1");
    e.codigoProduto = QStringLiteral("1001");
    struct Caso
    {
        int resolucao;
        double layout;
        QString erro; // empty: printed
    };
    // Resolution 2 looks for the 300 dpi text and 3 for the 600 dpi text. Layout 3 has neither, so
    // each case names its own empty field.
    const QList<Caso> casos{
        {1, 777, QStringLiteral("Layout Etiqueta (777) não localizado. Por favor verifique.")},
        {1, 906, QStringLiteral("O campo Comando SQL do Layout Etiqueta (906) está vazio. Por favor verifique.")},
        {1, 905,
         QStringLiteral("Parâmetro (OUTRO) informado no SQL do Layout de Etiqueta (905) não previsto na Rotina de "
                        "Impressão")},
        {2, 3, QStringLiteral("O campo Código ZPL 300 dpi do Layout Etiqueta (3) está vazio. Por favor verifique.")},
        {3, 3, QStringLiteral("O campo Código ZPL 600 dpi do Layout Etiqueta (3) está vazio. Por favor verifique.")},
        {9, 3, {}},
    };
    for (const Caso &c : casos) {
        db.admin(QStringLiteral("UPDATE vordo_pcp.parametro_balanca SET resolucao_impressora_zebra = %1 "
                                "WHERE estacao = 'ETQTESTE01'")
                     .arg(c.resolucao));
        Query sql(QStringLiteral("SELECT sql FROM vordo_ven.layout_exp WHERE id_layout_exp = :id"));
        sql.bind(QStringLiteral("id"), c.layout);
        // Layout 777 has no row, so its SQL is empty here, and the print call must find out by
        // itself that the layout is missing.
        const QString texto = sql.first() ? sql.text(QStringLiteral("sql")) : QString();
        const auto lista = parametrosEtiqueta(e, texto, true, [](const QString &) { return QVariant(); });
        QFile::remove(porta());
        // Both outcomes are checked against the same field: a print that succeeds needs an empty
        // text, and an exception needs exactly the given one.
        try {
            EXPECT_TRUE(lista.imprimirEtiquetaTemplate(dataBase(), porta(), c.layout));
            EXPECT_TRUE(c.erro.isEmpty()) << c.erro.toStdString();
        } catch (const ErroImpressao &erro) {
            EXPECT_EQ(erro.message(), c.erro);
        }
        // An unknown resolution gives an empty template: each row sends an empty text, which
        // opens nothing.
        EXPECT_FALSE(QFile::exists(porta())) << c.layout;
    }
}

TEST_F(Layouts, TemplateLayoutPrintsOneLabelPerRow)
{
    TestDb &db = TestDb::instance();
    // The test above can leave this station with resolution 9, which gives an empty template.
    // Without the row the ZPL in layout_etiqueta is used.
    db.admin(QStringLiteral(
        "DELETE FROM vordo_pcp.parametro_balanca WHERE estacao = 'ETQTESTE01';"
        "INSERT INTO vordo_ven.layout_exp (id_layout_exp, descricao, novo_layout, sql, layout_etiqueta) VALUES "
        "(907, 'TESTE TRES LINHAS', 1, 'SELECT g AS n FROM generate_series(1, 3) g ORDER BY g', '^XA^FD<<N>>^FS^XZ')"));
    // A listener keeps the jobs apart, so three rows can be counted as three labels.
    ImpressoraRede impressora;
    EXPECT_TRUE(TParametrosEtiquetaList().imprimirEtiquetaTemplate(dataBase(), impressora.porta(), 907));
    ASSERT_TRUE(impressora.esperarTrabalhos(3));
    // The wait above asks for three jobs; this check also fails when more have arrived.
    ASSERT_EQ(impressora.trabalhos.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(impressora.trabalhos[i].dados, QStringLiteral("^XA^FD%1^FS^XZ\r\n").arg(i + 1).toLatin1());
}

// What the operator is told to remove names a label by the data of its barcode.
TEST(CodigoBarras, TheFirstBarcodeFieldOfAZplLabel)
{
    struct Caso
    {
        const char *nome;
        QStringList linhas;
        QString codigo;
    };
    // The first label splits ^FD from its data, so the lines must be read as one text. The second
    // has ^FH before the data, whose underscore is returned as written, and a later barcode that
    // must not win. The third has ^BY3, which begins like a barcode command but just sets bar
    // defaults, so the result is empty.
    const Caso casos[] = {
        {"code 128 after the bar defaults",
         {QStringLiteral("^XA^FO30,30^A0N,36,36^FD1001 - ACEM^FS"), QStringLiteral("^FO30,170^BY3^BCN,100,Y,N,N^FD"),
          QStringLiteral("0000010004^FS"), QStringLiteral("^XZ")},
         QStringLiteral("0000010004")},
        {"a command between the barcode and its data",
         {QStringLiteral("^XA^FO10,10^B3N,N,80,Y,N^FH^FD12_3445^FS^FO10,200^BCN^FD999^FS^XZ")},
         QStringLiteral("12_3445")},
        {"text only", {QStringLiteral("^XA^FO30,30^A0N,36,36^FDProdução: 15/12/2026^FS^BY3^XZ")}, QString()},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(codigoBarrasZpl(c.linhas), c.codigo) << c.nome;
}
