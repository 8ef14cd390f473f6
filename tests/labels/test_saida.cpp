/*
 * Checks how label text becomes bytes at a port, how the choice of port is kept in ini files, and
 * how layout fields turn into SQL expressions and filled templates. A port can be a file path, a
 * tcp address or the name of a print queue, and each route has its own encoding, line ends and way
 * to report failure. The tests work with a temporary folder, a local listener or plain values,
 * except the last, which sends jobs through a real CUPS scheduler and skips itself where none can
 * be used.
 */
#include "ajudantes.h"
#include "labels/impressoraetiqueta.h"
#include "labels/layoutetiqueta.h"
#include "labels/portaimpressao.h"
#include "qtprint.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlField>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Creates or replaces the file and returns its path, so a call can stand directly as an argument.
// The file is not opened in text mode, so line ends and Latin-1 bytes stay as the test wrote them.
// It is closed when f goes out of scope, before the caller uses the path.
QString escrever(const QString &caminho, const QByteArray &dados)
{
    QFile f(caminho);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(dados);
    return caminho;
}

} // namespace

TEST(TextoPorta, WritesUtf8WithLineEndAndSkipsBlankText)
{
    QTemporaryDir pasta;
    const QString porta = pasta.filePath(QStringLiteral("impressora"));
    // Blanks and line ends alone count as blank text.
    enviarTextoPorta(QStringLiteral("   \r\n "), porta);
    EXPECT_FALSE(QFile::exists(porta)) << "a blank text opens nothing";

    enviarTextoPorta(QStringLiteral("^XA^FDAção^FS^XZ"), porta);
    // The text had no line end of its own, so the \r\n comes from the output. The letters ç and ã
    // take two bytes each in UTF-8.
    EXPECT_EQ(lerArquivo(porta), QByteArray("^XA^FDA\xc3\xa7\xc3\xa3o^FS^XZ\r\n"));
    // "PRN" is a device name like any other for this output.
    enviarTextoPorta(QStringLiteral("x"), pasta.filePath(QStringLiteral("PRN")));
    EXPECT_EQ(lerArquivo(pasta.filePath(QStringLiteral("PRN"))), QByteArray("x\r\n"));
}

TEST(TextoPorta, PortThatCannotBeOpenedRaisesOneMessage)
{
    // One port fails on a missing folder and the other on a connection to a local port where
    // nothing is expected to listen, yet both must raise the same sentence with the port's name in
    // it.
    for (const QString &porta : {QStringLiteral("/nao/existe/lp0"), QStringLiteral("tcp://127.0.0.1:1")}) {
        try {
            enviarTextoPorta(QStringLiteral("^XA^XZ"), porta);
            ADD_FAILURE() << "no error for " << porta.toStdString();
        } catch (const ErroImpressao &e) {
            EXPECT_EQ(e.message(), QStringLiteral("Problemas ao abrir conexão com a porta ") + porta +
                                       QStringLiteral(" da impressora !"));
        }
    }
}

TEST(ArquivoEtiqueta, LinesJoinedAndSentOnceWithLineEnd)
{
    QTemporaryDir pasta;
    // The literal is split after \xe7 because a hex escape takes in all hex digits that follow,
    // and the next letter is an a.
    const QString arquivo = escrever(pasta.filePath(QStringLiteral("etiqueta_1")), QByteArray("^XA\r\n^FO10,10^FDPe\xe7"
                                                                                              "a 1^FS\r\n^XZ\r\n"));
    const QString porta = pasta.filePath(QStringLiteral("lp0"));
    AvisosRegistrados avisos;
    // The result is true when there was a problem, so false means the file was handled.
    EXPECT_FALSE(imprimirArquivoEtiqueta(arquivo, porta, avisos.coletor()));
    // The three lines are joined with nothing between them and a single \r\n follows the last. The
    // byte e7 goes out as it was read, not as UTF-8.
    EXPECT_EQ(lerArquivo(porta), QByteArray("^XA^FO10,10^FDPe\xe7"
                                            "a 1^FS^XZ\r\n"));
    EXPECT_TRUE(avisos.lista.isEmpty());

    // A missing file is a problem without a message; an empty file prints nothing.
    EXPECT_TRUE(imprimirArquivoEtiqueta(pasta.filePath(QStringLiteral("nenhum")), porta, avisos.coletor()));
    // The earlier label is still at this path, so it has to go before the absence of the file can
    // show that an empty label file opens nothing.
    QFile::remove(porta);
    EXPECT_FALSE(
        imprimirArquivoEtiqueta(escrever(pasta.filePath(QStringLiteral("vazio")), {}), porta, avisos.coletor()));
    EXPECT_FALSE(QFile::exists(porta));
    EXPECT_TRUE(avisos.lista.isEmpty());

    const QString fechada = QStringLiteral("/nao/existe/lp0");
    // Unlike a missing file, a port that cannot be opened gives both the true result and a notice
    // for the operator.
    EXPECT_TRUE(imprimirArquivoEtiqueta(arquivo, fechada, avisos.coletor()));
    ASSERT_EQ(avisos.lista.size(), 1);
    EXPECT_EQ(avisos.lista[0].texto, QStringLiteral("Problemas ao abrir a porta /nao/existe/lp0 da impressora !"));
    EXPECT_EQ(avisos.lista[0].tamanho, 20);
    EXPECT_TRUE(avisos.lista[0].alarme);
}

TEST(ImpressoraRedeTcp, StationLinesAndTextReachTheListener)
{
    ImpressoraRede impressora;
    {
        // The block closes and destroys this output before the text is sent, so the listener sees
        // two separate jobs in a known order.
        SaidaLinhasEstacao saida(impressora.porta());
        saida.escreverLinha(QStringLiteral("^XA"));
        saida.escreverLinha(QStringLiteral("^FDAcém^FS"));
        saida.escreverLinha(QStringLiteral("^XZ"));
        saida.fechar();
    }
    enviarTextoPorta(QStringLiteral("^XA^FDAcém^FS^XZ"), impressora.porta());
    ASSERT_TRUE(impressora.esperarTrabalhos(2));
    EXPECT_EQ(impressora.trabalhos[0].dados, QByteArray("^XA\r\n^FDAc\xe9m^FS\r\n^XZ\r\n")) << "station: Latin-1 lines";
    EXPECT_EQ(impressora.trabalhos[1].dados, QByteArray("^XA^FDAc\xc3\xa9m^FS^XZ\r\n")) << "text output: UTF-8";

    // The default port of a network label printer is 9100.
    EXPECT_TRUE(portaTcp(QStringLiteral("TCP://impressora")));
    // The connection is made in the constructor, so the error comes before a line can be written.
    EXPECT_THROW(SaidaLinhasEstacao{QStringLiteral("tcp://127.0.0.1:1")}, ErroImpressao);
}

TEST(PortaIni, StationChoiceKeepsTheGraphicsLineFirst)
{
    QTemporaryDir pasta;
    // The ini files are named without a folder, so the test moves into its own one and goes back
    // at the end. It uses EXPECT checks throughout, because a failing ASSERT would return before
    // the old folder is restored.
    const QString atual = QDir::currentPath();
    QDir::setCurrent(pasta.path());

    EXPECT_FALSE(portaGraficosDefinida());
    EXPECT_EQ(lerIni(QString::fromLatin1(kArquivoPortaImpressoraIni), QStringLiteral("F_PesagemDesossaDetalhe"),
                     QStringLiteral("PORTIMPRESSORA"), QStringLiteral("PRN")),
              QStringLiteral("PRN"));

    // Created by the station choice: the first line is the section header, which the graphics
    // dialog reads from its eighth character on.
    gravarIni(QString::fromLatin1(kArquivoPortaIni), QStringLiteral("F_PesagemQuarteioImpressora"),
              QStringLiteral("PORT"), QStringLiteral("LPT1"));
    // The first seven characters, [F_Pesa, are skipped and the rest of the header is taken for the
    // port.
    EXPECT_EQ(lerPortaGraficos(), QStringLiteral("gemQuarteioImpressora]"));

    gravarPortaGraficos(QStringLiteral("tcp://10.0.0.5"));
    // [PORTA] is exactly seven characters long, so from the eighth on the line holds a blank and
    // the port, and the read drops the blank. Storing the graphics port also rewrites the file:
    // the section made above is gone.
    EXPECT_EQ(lerArquivo(QString::fromLatin1(kArquivoPortaIni)), QByteArray("[PORTA] tcp://10.0.0.5"));
    gravarIni(QString::fromLatin1(kArquivoPortaIni), QStringLiteral("F_PesagemQuarteioImpressora"),
              QStringLiteral("PORT"), QStringLiteral("COM2"));
    gravarIni(QString::fromLatin1(kArquivoPortaIni), QStringLiteral("F_PesagemQuarteioImpressora"),
              QStringLiteral("PORT"), QStringLiteral("/dev/usb/lp0"));
    // The section is added below the graphics line, which stays first, and the second write
    // replaces COM2 instead of adding another PORT line.
    EXPECT_EQ(lerArquivo(QString::fromLatin1(kArquivoPortaIni)),
              QByteArray("[PORTA] tcp://10.0.0.5\r\n[F_PesagemQuarteioImpressora]\r\nPORT=/dev/usb/lp0\r\n"));
    EXPECT_EQ(lerPortaGraficos(), QStringLiteral("tcp://10.0.0.5"));
    EXPECT_EQ(lerIni(QString::fromLatin1(kArquivoPortaIni), QStringLiteral("F_PesagemQuarteioImpressora"),
                     QStringLiteral("PORT"), {}),
              QStringLiteral("/dev/usb/lp0"));
    QDir::setCurrent(atual);
}

TEST(CamposGerados, PicturesAndQuoting)
{
    struct Caso
    {
        QString oracle, pg;
        bool troca;
    };
    // G and D become the comma and the point in either letter case. The flag says that the
    // formatted number still needs its comma and point swapped; pictures without separators leave
    // it false.
    const QList<Caso> casos{{QStringLiteral("999G990D00"), QStringLiteral("999,990.00"), true},
                            {QStringLiteral("FM990d000"), QStringLiteral("FM990.000"), true},
                            {QStringLiteral("FM000000"), QStringLiteral("FM000000"), false},
                            {QString(), QString(), false}};
    for (const Caso &c : casos) {
        // Starts as the opposite of the expected value, so a function that leaves the flag
        // untouched fails.
        bool troca = !c.troca;
        EXPECT_EQ(pictureNumeroPg(c.oracle, &troca), c.pg) << c.oracle.toStdString();
        EXPECT_EQ(troca, c.troca) << c.oracle.toStdString();
    }
    // A quote inside the text is doubled, and so is a double quote inside an identifier on the
    // next line.
    EXPECT_EQ(literalSql(QStringLiteral("D'AGUA")), QStringLiteral("'D''AGUA'"));
    EXPECT_EQ(identificadorSql(QStringLiteral("a\"b")), QStringLiteral("\"a\"\"b\""));

    // Column names and types are enough to build an expression; no row of data is needed. The
    // field PESO finds the column peso despite the letter case.
    QSqlRecord colunas;
    colunas.append(QSqlField(QStringLiteral("peso"), QMetaType(QMetaType::Double)));
    CampoLayout campo;
    campo.ordemRegistro = 3;
    campo.tipo = QStringLiteral("V");
    campo.conteudo = QStringLiteral("PESO");
    campo.formato = QStringLiteral("999G990D00");
    campo.fixo = 1;
    campo.tamanho = 10;
    // Read from the inside out for 12.5: TO_CHAR gives 12.50 with blanks in front, TRANSLATE makes
    // it 12,50, TRIM drops the blanks, NULLIF turns an empty text into NULL and RPAD fills up to
    // 10 characters. The alias X3 comes from ordemRegistro.
    EXPECT_EQ(
        expressaoCampo(campo, colunas, VarianteCampos::Estacao),
        QStringLiteral("RPAD(NULLIF(TRIM(TRANSLATE(TO_CHAR(\"peso\", '999,990.00'), ',.', '.,')), ''), 10) AS \"X3\""));
    // With blanks removed in the job's variant the padding is gone, although fixo and tamanho are
    // still set.
    campo.eliminaEspacoVazio = 1;
    EXPECT_EQ(expressaoCampo(campo, colunas, VarianteCampos::Tarefa),
              QStringLiteral("TRIM(TRANSLATE(TO_CHAR(\"peso\", '999,990.00'), ',.', '.,')) AS \"X3\""));
    // In the job's variant a U field gets the suffix UNICODE in its alias and sets the flag, which
    // tells the caller that the column needs decoding.
    campo.tipo = QStringLiteral("U");
    bool unicode = false;
    EXPECT_TRUE(
        expressaoCampo(campo, colunas, VarianteCampos::Tarefa, &unicode).endsWith(QStringLiteral("\"X3UNICODE\"")));
    EXPECT_TRUE(unicode);
    // At the station a "U" field is a constant.
    EXPECT_EQ(expressaoCampo(campo, colunas, VarianteCampos::Estacao),
              QStringLiteral("RPAD(NULLIF('PESO', ''), 10) AS \"X3\""));
    campo.tipo = QStringLiteral("V");
    campo.conteudo = QStringLiteral("NAO_EXISTE");
    // The unknown column is found while the expression is built, before any SQL is sent.
    EXPECT_THROW(expressaoCampo(campo, colunas, VarianteCampos::Estacao), DbError);
}

TEST(CamposGerados, TemplatePlaceholdersNeedTheUpperCaseForm)
{
    QSqlRecord linha;
    QSqlField peso(QStringLiteral("peso"), QMetaType(QMetaType::Double));
    peso.setValue(12.5);
    linha.append(peso);
    QSqlField nome(QStringLiteral("nome"), QMetaType(QMetaType::QString));
    nome.setValue(QStringLiteral("4100E700E3006F00")); // "Ação" in UTF-16 hexadecimal
    linha.append(nome);
    struct Caso
    {
        QString modelo, esperado;
    };
    // The search for a placeholder needs the upper case form, but once that is found the lower
    // case ones are replaced too. So <<peso>> alone stays, while beside <<PESO>> both become 12.5.
    // The UNICODE form follows the same rule and decodes the column first.
    const QList<Caso> casos{
        {QStringLiteral("A<<PESO>>B<<PESO>>"), QStringLiteral("A12.5B12.5")},
        {QStringLiteral("A<<peso>>"), QStringLiteral("A<<peso>>")},
        {QStringLiteral("A<<PESO>>B<<peso>>"), QStringLiteral("A12.5B12.5")},
        {QStringLiteral("<<UNICODE NOME>>|<<unicode nome>>"), QStringLiteral("Ação|Ação")},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(preencherTemplate(c.modelo, linha), c.esperado) << c.modelo.toStdString();
}

// The RAW job through the spooler, against a real CUPS scheduler and a raw queue whose device
// is a local socket. Runs only where a scheduler is running or can be started here.
TEST(ImpressaoRaw, GenericQueueGetsTheRawBytesAndStaysCurrent)
{
    if (!QFile::exists(QStringLiteral("/usr/sbin/lpadmin")))
        GTEST_SKIP() << "CUPS is not installed";
    // With no output the search gives false, so an lpstat that is missing or does not answer
    // within five seconds counts as no scheduler.
    auto agendadorAtivo = [] {
        QProcess lpstat;
        lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-r")});
        lpstat.waitForFinished(5000);
        return lpstat.readAllStandardOutput().contains("is running");
    };
    // Declared outside the block below because a QProcess kills its program when it is destroyed,
    // and the scheduler is needed to the end of the test.
    QProcess cupsd;
    if (!agendadorAtivo()) {
        if (geteuid() != 0 || !QFile::exists(QStringLiteral("/usr/sbin/cupsd")))
            GTEST_SKIP() << "no CUPS scheduler and none can be started";
        // -f keeps cupsd in the foreground, so this object holds the real process and can end it
        // later.
        cupsd.start(QStringLiteral("/usr/sbin/cupsd"), {QStringLiteral("-f")});
        // A started process does not yet take jobs, so the scheduler is polled for up to 15
        // seconds.
        if (!cupsd.waitForStarted(5000) || !esperar(agendadorAtivo, 15000))
            GTEST_SKIP() << "the CUPS scheduler did not start";
    }
    ImpressoraRede impressora;
    const QString fila = QStringLiteral("GENERIC_TEST");
    const QString dispositivo = impressora.porta().replace(QStringLiteral("tcp://"), QStringLiteral("socket://"));
    QProcess lpadmin;
    // After -p, the option -E enables the queue and lets it accept jobs.
    lpadmin.start(QStringLiteral("/usr/sbin/lpadmin"),
                  {QStringLiteral("-p"), fila, QStringLiteral("-E"), QStringLiteral("-v"), dispositivo});
    lpadmin.waitForFinished(15000);
    ASSERT_EQ(lpadmin.exitCode(), 0) << lpadmin.readAllStandardError().toStdString();

    QTemporaryDir pasta;
    const QString arquivo = escrever(pasta.filePath(QStringLiteral("etiqueta_7")), "^XA\r\n^FDA\xe7o^FS\r\n^XZ\r\n");
    AvisosRegistrados avisos;
    // The name generic finds GENERIC_TEST, so part of a queue's name in another letter case is
    // enough. That queue then becomes the current printer, which the next two jobs depend on.
    EXPECT_FALSE(imprimirArquivoEtiqueta(arquivo, QStringLiteral("generic"), avisos.coletor()));
    EXPECT_EQ(impressoraAtual(), fila);
    // No queue matches: the job goes to the current printer.
    imprimirRaw(QStringLiteral("SEM-FILA-ASSIM"), QStringLiteral("^XA^XZ"));
    // The station's "TSPRN" draws its lines as a document on the current printer.
    instalarCanalTexto();
    // An exception here must not leave the test, or the queue would stay behind. The flag lowers
    // the number of jobs waited for from three to two.
    bool textoImpresso = true;
    try {
        SaidaLinhasEstacao texto(QStringLiteral("TSPRN"));
        texto.escreverLinha(QStringLiteral("Etiqueta de teste"));
        texto.fechar();
    } catch (const ErroImpressao &e) {
        textoImpresso = false;
        ADD_FAILURE() << e.message().toStdString();
    }
    // The result is kept and asserted after the clean-up, since an ASSERT here would skip the
    // removal of the queue.
    const bool chegaram = impressora.esperarTrabalhos(textoImpresso ? 3 : 2, 60000);

    QProcess::execute(QStringLiteral("/usr/sbin/lpadmin"), {QStringLiteral("-x"), fila});
    // The current printer outlives this test, so it is reset now that its queue is gone.
    definirImpressoraAtual({});
    // True just when this test started the scheduler; one that was already running is left alone.
    if (cupsd.state() == QProcess::Running) {
        cupsd.terminate();
        cupsd.waitForFinished(10000);
    }
    ASSERT_TRUE(chegaram) << "jobs received: " << impressora.trabalhos.size();
    // The same kind of file keeps its Latin-1 bytes when sent to a port, but through the spooler
    // it is converted.
    EXPECT_EQ(impressora.trabalhos[0].dados, QByteArray("^XA^FDA\xc3\xa7o^FS^XZ")) << "UTF-8, no line end";
    EXPECT_EQ(impressora.trabalhos[1].dados, QByteArray("^XA^XZ"));
    if (textoImpresso) {
        ASSERT_EQ(impressora.trabalhos.size(), 3);
        EXPECT_TRUE(impressora.trabalhos[2].dados.startsWith("%PDF"))
            << impressora.trabalhos[2].dados.left(40).toStdString();
    }
    EXPECT_TRUE(avisos.lista.isEmpty());
}
