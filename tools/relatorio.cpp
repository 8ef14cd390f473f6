// Writes the weighing report of a production order to a PDF file without a screen, the same
// report the order list's "&Imprime" shows and prints.
//   vordo_relatorio --ordem 4 --pdf resumo.pdf [--sintetico] [--sem-quebra] [--data 2026-12-15] [--empresa 1]
// Without --data the order's own date is taken. The connection comes from VORDO_DB_SERVER
// (host[:port]/database), VORDO_DB_USER and VORDO_DB_PASSWORD, as for the host program.
#include "framework/numeditlogic.h"
#include "framework/printform5.h"
#include "plugin/database.h"
#include "plugin/utilities.h"
#include "report/desenhorelatoriopesagem.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QTextStream>

namespace {

// Prints the reason and hands the exit code back, so main can leave with one return statement.
// Code 2 stands for unusable arguments, 1 for an order, report or database that failed.
int falhar(const QString &texto, int codigo)
{
    QTextStream(stderr) << "vordo_relatorio: " << texto << Qt::endl;
    return codigo;
}

// A variable that is set but empty counts as unset and gives `padrao`. The password is read
// without this helper, so a missing one stays empty instead of taking a default.
QString ambiente(const char *nome, const QString &padrao)
{
    const QString valor = qEnvironmentVariable(nome);
    return valor.isEmpty() ? padrao : valor;
}

} // namespace

int main(int argc, char **argv)
{
    // Fonts need a GUI application; without a display it runs on the offscreen platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser opcoes;
    opcoes.addHelpOption();
    opcoes.addOptions({
        {QStringLiteral("ordem"), QStringLiteral("ID_ORDEM_PRODUCAO of the order"), QStringLiteral("id")},
        {QStringLiteral("pdf"), QStringLiteral("the PDF file to write"), QStringLiteral("file")},
        {QStringLiteral("data"), QStringLiteral("the list's date (default: the order's date)"),
         QStringLiteral("yyyy-mm-dd")},
        {QStringLiteral("empresa"), QStringLiteral("the order's company (default: the order's)"), QStringLiteral("n")},
        {QStringLiteral("sintetico"), QStringLiteral("totals only instead of every weight")},
        {QStringLiteral("sem-quebra"), QStringLiteral("without the break by carcass quality")},
    });
    // On --help or an unknown option process() ends the program itself, so the code below works on
    // options that were parsed.
    opcoes.process(app);
    bool numero = false;
    const double ordem = opcoes.value(QStringLiteral("ordem")).toDouble(&numero);
    if (!numero)
        return falhar(QStringLiteral("--ordem must be an order number"), 2);
    if (opcoes.value(QStringLiteral("pdf")).isEmpty())
        return falhar(QStringLiteral("--pdf must name the file to write"), 2);

    Database db(QStringLiteral("relatorio"));
    db.setParams({QStringLiteral("SERVER NAME=") + ambiente("VORDO_DB_SERVER", QStringLiteral("127.0.0.1:5432/vordo")),
                  QStringLiteral("USER NAME=") + ambiente("VORDO_DB_USER", QStringLiteral("operador")),
                  QStringLiteral("PASSWORD=") + qEnvironmentVariable("VORDO_DB_PASSWORD")});
    setDataBase(&db);
    // The station's number format: "." for decimals, "," for thousands.
    definirFormatoNumerico({QLatin1Char('.'), QLatin1Char(',')});
    try {
        db.open();
        Query q(db, QStringLiteral(
                        "SELECT DATA, CODIGO_EMPRESA FROM VORDO_PCP.ORDEM_PRODUCAO WHERE ID_ORDEM_PRODUCAO = :ORDEM"));
        q.bind(QStringLiteral("ORDEM"), ordem);
        // The order's row supplies the defaults for company and date below, so an unknown order
        // ends here with code 1.
        if (!q.first())
            return falhar(QStringLiteral("order %1 does not exist").arg(ordem), 1);
        ParametrosRelatorioPesagem p;
        p.ordemProducao = ordem;
        p.codigoEmpresa = opcoes.isSet(QStringLiteral("empresa")) ? opcoes.value(QStringLiteral("empresa")).toInt()
                                                                  : q.integer(QStringLiteral("CODIGO_EMPRESA"));
        // --data has to be in ISO form, such as 2026-12-15; without the option the DATA column of
        // the order is used.
        p.dataDesossa = opcoes.isSet(QStringLiteral("data"))
                            ? QDate::fromString(opcoes.value(QStringLiteral("data")), Qt::ISODate)
                            : q.value(QStringLiteral("DATA")).toDate();
        // The break by quality is on unless the option turns it off, hence the negation.
        p.quebraQualidade = !opcoes.isSet(QStringLiteral("sem-quebra"));
        QElapsedTimer tempo;
        tempo.start();
        RelatorioPesagemDados dados = carregarRelatorioPesagem(p, opcoes.isSet(QStringLiteral("sintetico")), db);
        // Tested before the drawing object takes the data and before salvarRelatorioPdf is called,
        // so an order without weighings ends with code 1 and no report is written.
        if (dados.vazio())
            return falhar(QStringLiteral("Não há nada a ser impresso!!!"), 1);
        // Taken before the drawing starts, so this figure holds the reading alone.
        const qint64 leitura = tempo.elapsed();
        // The data is moved into the report: `dados` must not be used below this line.
        DesenhoRelatorioPesagem relatorio(std::move(dados));
        salvarRelatorioPdf(relatorio, opcoes.value(QStringLiteral("pdf")));
        QTextStream(stdout) << relatorio.paginas() << " page(s), read in " << leitura << " ms, written in "
                            << tempo.elapsed() << " ms" << Qt::endl;
    } catch (const DbError &e) {
        // Opening, querying and drawing share this handler; a DbError from one of them becomes a
        // message and exit code 1.
        return falhar(e.message(), 1);
    }
    setDataBase(nullptr);
    return 0;
}
